#pragma once
// A visit to another player's kitchen: that player's room and look (from FriendData, checked entry by
// entry), nickname and like count; one like (2 hearts), up to five dirty dishes to wash (2 gold
// each), a gift box opened once per visit, the next random kitchen and the kitchen ranking.
//
// Made once by the root; its children are built at the first visit and serve every later one. A
// visit ends with the back button (the root then calls disposeTemporarily, which gives the player's
// own room and look back) or when another kitchen replaces it in place (the next kitchen, a ranking
// row, the gift box's next button). Whichever way it ends, the server hears of it once, before the
// record is replaced: see InFriendVisit.

#include <memory>
#include <optional>

#include "game/manager/FriendData.h"
#include "game/objects/PopBox.h"
#include "game/screens/InFriendVisit.h"
#include "game/screens/Screen.h"

namespace rt {
class Button;
class Image;
class ParticleSystem;
class TouchEvent;
}  // namespace rt

namespace game {

class Game;
class NickObj;
class NumObj;
class WashDishAni;

class InFriend : public game::Screen, public PopBox::Screen {
 public:
  static constexpr float CHAR_X = 240, CHAR_Y = 485;
  static constexpr float PILE_X = 419, PILE_Y = 255;
  static constexpr float WASH_X = 419, WASH_Y = 243;
  static constexpr float LIKE_X = 360, LIKE_Y = 649;

  explicit InFriend(Game& game);
  ~InFriend() override;

  /// The kitchen to show next. A visit on screen is reported first: its record is about to go.
  void setFriendData(const FriendData& data, bool fromRanking);
  /// Opens a visit of the kitchen last set.
  void initialize() override;
  /// Gives the player's own room and look back and stops listening.
  void disposeTemporarily() override;

  bool likeFlag() const override { return _visit.likeFlag(); }
  /// Gives the like with the hearts flying from (x, y); true when it was given now.
  bool actLike(float atX, float atY) override;
  /// Reports the visit, then asks FriendMgr for the next kitchen.
  void nextRandFriend() override;
  /// A touch on the dish pile: one dish washed for 2 gold, while dishes are left.
  void washDish();
  /// Sends what the server has not heard of this visit yet (nothing from the ranking).
  void reportVisit();

  // State, for tests and the trace.
  const std::optional<FriendData>& friendData() const { return _data; }
  bool fromRanking() const { return _fromRanking; }
  const InFriendVisit& visit() const { return _visit; }
  bool boxOpened() const { return _boxOpened; }
  bool built() const { return _built; }
  const std::shared_ptr<rt::Button>& backBtn() const { return _backBtn; }
  const std::shared_ptr<rt::Button>& nextBtn() const { return _friBtn; }
  const std::shared_ptr<rt::Button>& rankBtn() const { return _rankBtn; }
  const std::shared_ptr<rt::Button>& likeBtn() const { return _likeBtn; }
  const std::shared_ptr<rt::Button>& boxBtn() const { return _boxBtn; }
  const std::shared_ptr<NumObj>& likeNum() const { return _likeNum; }
  const std::shared_ptr<PopBox>& popBox() const { return _popBox; }
  const std::shared_ptr<WashDishAni>& dishes() const { return _dish; }
  /// Whether the like button shows its done picture.
  bool likeDone() const { return _likeDone; }

 private:
  void build();
  void listen(bool on);
  void setLike(bool done);
  void onBack();
  void onBox();
  void onPile(rt::TouchEvent& e);

  std::optional<FriendData> _data;
  bool _fromRanking = false;
  InFriendVisit _visit;
  bool _visitOpen = false;
  bool _boxOpened = false;
  bool _built = false;
  bool _listening = false;
  bool _likeDone = false;

  std::shared_ptr<WashDishAni> _dish;
  std::shared_ptr<rt::Button> _boxBtn, _backBtn, _friBtn, _rankBtn, _likeBtn;
  std::shared_ptr<rt::ParticleSystem> _boxPs, _washPs;
  std::shared_ptr<rt::Image> _likeBg;
  std::shared_ptr<NumObj> _likeNum;
  std::shared_ptr<NickObj> _nick;
  std::shared_ptr<PopBox> _popBox;
};

}  // namespace game
