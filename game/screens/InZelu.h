#pragma once
// The dress-up and house shop: the heroine in her seven fashion categories and the kitchen with its
// wall, floor, table and carpet, listed in 34 cells under six fashion tabs or four house tabs. A tap
// previews an item, a second tap on it offers it for gold (or, with a video ready, as a trial after
// the video); owned items are worn or placed at once. Ownership, the outfit and the room live in the
// player state (DataMgr); the heroine (CharAni) and the room (BgObj) are borrowed.
//
// Made once by the root; everything on it is built at each entry and disposed when it is left, which
// also releases the shop's atlas ("zelu"). Purchases and trials arrive from the message box and the
// video reward, possibly late: they name the item by (category, item), never by a cell, so a reward
// after the tab changed or the shop was left marks the right item or is dropped.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/objects/ItemObj.h"
#include "game/screens/InZeluItems.h"
#include "game/screens/Screen.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

namespace game {

class BgObj;
class CharAni;
class Game;
class NickObj;
class ScrollSprite;

class InZelu : public Screen, public ItemObj::Shop {
 public:
  static constexpr int CATE_WALL = 0;
  static constexpr int CATE_FLOOR = 1;
  static constexpr int CATE_TABLE = 2;
  static constexpr int CATE_CARPET = 3;
  static constexpr int MAX_ITEM_LEN = InZeluItems::MAX_ITEM_LEN;
  static constexpr int ITEM_DIST = InZeluItems::ITEM_DIST;
  static constexpr int MODE_FASHION = InZeluItems::MODE_FASHION;
  static constexpr int MODE_HOUSE = InZeluItems::MODE_HOUSE;

  explicit InZelu(Game& game);
  ~InZelu() override;

  /// Builds the screen, arms the heroine's shop scene, opens the face tab and shows the screen.
  void initialize() override;
  /// Disposes what initialize built and releases the shop's atlas; the heroine stays.
  void disposeTemporarily() override;

  /// A tap on a cell (the touch point is not used).
  void selectItem(int cate, int idx, float x, float y, ItemObj& cell) override;
  /// Ends a preview: the stored outfit or room shows again.
  void unselectedItem();
  /// Every listed cell refreshes its check mark.
  void chkAllSelect();
  /// Opens the tab of category `cate` in the current mode; nothing when it is open already.
  void openTab(int cate);
  /// Fashion or house mode, opening its first tab (as the mode buttons do).
  void setMode(int mode);

  /// The message box's yes, after it took the price: item `idx` of `cate` in `mode` is owned, worn or
  /// placed, saved and the look uploaded. When the shop was left meanwhile, it is only marked owned.
  void purchase(int cate, int idx, int mode);
  /// A watched video's reward: the item is worn or placed as a trial (marked tried for the run), and
  /// its cell marked when the listing shows it. Dropped when the shop is not open.
  void trial(int cate, int idx, int mode);

  /// The back and camera buttons' work (for the buttons and for tests).
  void goBack();
  void takePhoto();

  // State, for tests and the trace.
  bool isOpen() const { return _open; }
  int buyMode() const { return _buyMode; }
  int nowCate() const { return _nowCate; }
  /// The previewed cell, or null.
  ItemObj* selectedItem() const { return _selected; }
  int maxItemIdx() const { return _maxItemIdx; }
  /// The 34 cells while the shop is open (the first maxItemIdx() are listed); empty otherwise.
  const std::vector<std::shared_ptr<ItemObj>>& cells() const { return _cells; }
  /// The listed cell of item `idx` of `cate` in `mode`, or null.
  ItemObj* cellOf(int cate, int idx, int mode) const;
  const std::shared_ptr<ScrollSprite>& list() const { return _list; }
  const std::vector<std::shared_ptr<rt::Button>>& fashionTabs() const { return _fashionTabs; }
  const std::vector<std::shared_ptr<rt::Button>>& houseTabs() const { return _houseTabs; }
  const std::shared_ptr<rt::Button>& backBtn() const { return _backBtn; }
  const std::shared_ptr<rt::Button>& cameraBtn() const { return _cameraBtn; }
  const std::shared_ptr<rt::Button>& charModeBtn() const { return _charModeBtn; }
  const std::shared_ptr<rt::Button>& houseModeBtn() const { return _houseModeBtn; }
  /// The device path of the last photo saved ("" when none was, or the save failed).
  const std::string& lastPhoto() const { return _lastPhoto; }

 private:
  void build();
  void teardown();
  void listen(bool on);
  void drawTabs();
  void buyAnimation(int cate, int mode);
  void preview(int cate, int idx);
  void take(int cate, int idx, int mode, bool bought);
  /// After a purchase or a trial: the look's upload with a fresh thumbnail, then the buy animation.
  void lookTaken(int cate, int mode);
  void uploadLook();
  CharAni* heroine() const;
  BgObj& bg() const;

  bool _open = false;
  int _buyMode = MODE_FASHION;
  int _nowCate = -1;
  ItemObj* _selected = nullptr;
  int _maxItemIdx = 0;
  std::string _lastPhoto;

  std::shared_ptr<CharAni> _char;
  std::vector<std::shared_ptr<ItemObj>> _cells;
  std::shared_ptr<ScrollSprite> _list;
  std::vector<std::shared_ptr<rt::Button>> _fashionTabs, _houseTabs;
  std::shared_ptr<rt::Button> _backBtn, _cameraBtn, _charModeBtn, _houseModeBtn;
  std::shared_ptr<rt::Image> _lowBg;
  std::shared_ptr<NickObj> _nick;
};

}  // namespace game
