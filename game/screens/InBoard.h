#pragma once
// The photo contest's board: ten entries a page in one of five orders (the player's entries on the
// server, the player's dish photos on the device, the newest, the most liked, past winners), likes of
// other players' entries, removal of the player's own, the page row, and the time left until the
// day's contest closes. Entered from the hub and after an upload; left only to the hub.
//
// Made once by the root. Its whole content is built at every entry and released, with the board's
// texture family, at every leave. Pages come from BoardMgr (setList), which this screen asks for them
// (getMoreList); every list after the first of a visit gives an interstitial its chance.

#include <array>
#include <memory>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/screens/Screen.h"

namespace rt {
class Button;
class Image;
class TextField;
class TouchEvent;
}  // namespace rt

namespace game {

class BoardObj;
class PagingObj;
class ScrollSprite;

class InBoard : public Screen {
 public:
  static constexpr int MAX_PAGE_OBJ = 10;
  static constexpr int PAGE_BUTTONS = 99;
  static constexpr float ENTRY_STEP = 440;
  static constexpr float PAGE_STEP = 34;
  static constexpr float LIST_X = 2, LIST_Y = 80, LIST_H = 550;
  static constexpr float PAGES_X = 115, PAGES_Y = 672, PAGES_W = 240, PAGES_H = 38;
  static constexpr float ORDER_X = 401, ORDER_Y = 77, ORDER_LIST_Y = 140, ORDER_STEP = 44;
  static constexpr float BACK_X = 3, BACK_Y = 625;

  explicit InBoard(Game& game);
  ~InBoard() override;

  void initialize() override;
  void disposeTemporarily() override;

  /// Shows one page of `order`: at most ten entries, `total` in the whole list.
  void setList(int order, const std::vector<std::shared_ptr<BoardData>>& entries, int total);
  /// The order shown next; sends and redraws nothing.
  void setNowType(int order) { _nowType = order; }
  int getNowType() const { return _nowType; }

  /// The last page's index for a list of `total` entries: 0 to 98.
  static int lastPageOf(int total);
  /// The deadline label's text for the time-left text `left`.
  static std::string deadlineText(const std::string& left);

  // State, for tests and scripts.
  int currentPage() const { return _page; }
  int lastPage() const { return _lastPage; }
  bool firstView() const { return _firstView; }
  bool built() const { return _built; }
  const std::array<std::shared_ptr<BoardObj>, MAX_PAGE_OBJ>& entries() const { return _entries; }
  const std::vector<std::shared_ptr<PagingObj>>& pages() const { return _pages; }
  const std::shared_ptr<rt::Button>& orderMainBtn() const { return _orderMain; }
  const std::array<std::shared_ptr<rt::Button>, 5>& orderBtns() const { return _orders; }
  const std::shared_ptr<rt::Button>& backBtn() const { return _backBtn; }
  const std::shared_ptr<rt::TextField>& deadline() const { return _deadline; }
  const std::shared_ptr<ScrollSprite>& entryList() const { return _list; }
  const std::shared_ptr<ScrollSprite>& pageRow() const { return _pageRow; }
  /// Whether the drop-down of orders is open.
  bool dropDownOpen() const;

  /// The main order button's frame name, and order button `n`'s, in the player's language.
  static std::string mainOrderPicture(int order);
  static std::string orderPicture(int order, bool selected);

 private:
  /// BoardMgr's side of the screen.
  struct View : BoardMgr::BoardView {
    explicit View(InBoard& b) : board(b) {}
    void setList(int order, const std::vector<std::shared_ptr<BoardData>>& page, int total) override {
      board.setList(order, page, total);
    }
    void setNowType(int order) override { board.setNowType(order); }
    bool visible() const override { return board.visible; }
    InBoard& board;
  };

  void build();
  void listen(bool on);
  void toggleDropDown();
  void onOrder(int order);
  void onPageTouch(rt::TouchEvent& e);
  void onBack();

  View _view;
  int _nowType = BoardMgr::ORDER_TIME;
  int _page = 0;
  int _lastPage = 0;
  bool _firstView = true;
  bool _built = false;
  bool _listening = false;

  std::shared_ptr<rt::Image> _bg, _timeBg;
  std::shared_ptr<ScrollSprite> _list, _pageRow;
  std::array<std::shared_ptr<BoardObj>, MAX_PAGE_OBJ> _entries;
  std::vector<std::shared_ptr<PagingObj>> _pages;
  std::shared_ptr<rt::Button> _orderMain, _backBtn;
  std::array<std::shared_ptr<rt::Button>, 5> _orders;
  std::shared_ptr<rt::TextField> _deadline;
};

}  // namespace game
