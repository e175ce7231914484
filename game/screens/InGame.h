#pragma once
// The hub: the kitchen the player reaches from the title and returns to after every activity. Five
// activity buttons along the bottom (cook, eat, decorate, contest board, dress-up; all but cook
// locked until the first cake), the friend-visit, mailbox, video-offer and kitchen-ranking buttons,
// the pile of dirty dishes, the nickname plate and the borrowed heroine over the borrowed kitchen
// background. drawGame builds the controls once (0.3 s after Play); initialize runs at every entry,
// with the arrival sequence on the first one (pending grants, new games, bonus, winner reward and
// notices) and the collection-reward check on each; disposeTemporarily at every leave. The hub owns
// its controls for the whole run.
//
// The root (not owned) outlives the hub. One thread; every call is safe from a listener.

#include <memory>
#include <optional>
#include <string>

#include "game/screens/Screen.h"

namespace rt {
class Button;
class Sprite;
class TouchEvent;
}  // namespace rt

namespace game {

class CharAni;
class Game;
class NickObj;
class NoticeData;
class WashDishAni;

class InGame : public Screen {
 public:
  static constexpr float CHAR_X = 240, CHAR_Y = 485;
  static constexpr float DISH_X = 419, DISH_Y = 245;
  static constexpr float NICK_X = 137, NICK_Y = 108;
  static constexpr float VIDEO_X = 2, VIDEO_Y = 151, VIDEO_LOW_Y = 221;
  static constexpr float ADTEZ_X = 400, ADTEZ_Y = 411;
  /// Seconds after an entry before the collection reward is asked for.
  static constexpr double COLLECTION_DELAY = 1;

  explicit InGame(Game& game);
  ~InGame() override;

  /// Builds the controls once (later calls do nothing) and leaves the hub hidden. Needs the CHAR
  /// and ETC sets in the game factory.
  void drawGame() override;
  void initialize() override;
  void disposeTemporarily() override;

  /// The text a notice shows to a player of `lang` on application version `version`: desc_k for
  /// Korean, desc_e for everyone else, when that text is not empty and ver_min <= version <= ver_max
  /// (compared part by part); otherwise none.
  static std::optional<std::string> noticeText(const NoticeData& notice, const std::string& lang,
                                               const std::string& version);

  // What tests and the root read back.
  bool isDraw() const { return _isDraw; }
  bool isFirst() const { return _isFirst; }
  /// Null before drawGame.
  const std::shared_ptr<rt::Button>& cookBtn() const { return _cookBtn; }
  const std::shared_ptr<rt::Button>& eatBtn() const { return _eatBtn; }
  const std::shared_ptr<rt::Button>& decoBtn() const { return _decoBtn; }
  const std::shared_ptr<rt::Button>& boardBtn() const { return _boardBtn; }
  const std::shared_ptr<rt::Button>& zeluBtn() const { return _zeluBtn; }
  const std::shared_ptr<rt::Button>& friBtn() const { return _friBtn; }
  const std::shared_ptr<rt::Button>& postBtn() const { return _postBtn; }
  const std::shared_ptr<rt::Button>& rankBtn() const { return _rankBtn; }
  const std::shared_ptr<rt::Button>& videoBtn() const { return _videoBtn; }
  const std::shared_ptr<WashDishAni>& washDishAni() const { return _washDishAni; }
  const std::shared_ptr<NickObj>& nickObj() const { return _nickObj; }
  /// The install-offer holder (Android only; null elsewhere and before drawGame).
  const std::shared_ptr<rt::Sprite>& adtezHolder() const { return _adtezHolder; }

 private:
  void applyLocks();
  void listenButtons(bool on);
  void firstArrival();
  void collectionCheck();
  void changeScreen(const char* id);
  void onCook();
  void onEat();
  void onDeco();
  void onBoard();
  void onZelu();
  void onDishTouch(rt::TouchEvent& e);
  void onPost();
  void onFriend();
  void onRank();
  void onVideo();

  bool _isDraw = false;
  bool _isFirst = true;
  bool _postListening = false;
  std::shared_ptr<CharAni> _char;
  std::shared_ptr<rt::Button> _cookBtn, _eatBtn, _decoBtn, _boardBtn, _zeluBtn;
  std::shared_ptr<rt::Button> _friBtn, _postBtn, _rankBtn, _videoBtn;
  std::shared_ptr<WashDishAni> _washDishAni;
  std::shared_ptr<NickObj> _nickObj;
  std::shared_ptr<rt::Sprite> _adtezHolder;
};

}  // namespace game
