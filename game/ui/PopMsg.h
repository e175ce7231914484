#pragma once
// The game's one modal message box. A caller names a message by its key and may hand two values;
// the message table (MsgTable) decides the text in the player's language, the buttons, the extras,
// the opening sound and what each button does. `init` replaces what is on show, `reinit` waits
// behind it; closing opens the next waiting message in the same instant. The box also forwards the
// loading spinner and the root's popups for managers that hold no reference to the root.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").
// Its parts are built once, when
// it is first added to the stage (or at the first message, whichever comes first), and it starts
// hidden. Every call is safe from a listener, a tween callback or a delayed call.
//
// Values: see PopMsgData.h. A value of the wrong kind for its key counts as not handed over: the
// action that needs it closes the box and calls nothing.

#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/MsgTable.h"
#include "game/ui/PopMsgRoot.h"
#include "game/util/Singleton.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Event;
class Image;
class Quad;
class TextField;
class Texture;
}  // namespace rt

namespace game {

class NumObj;

class PopMsg : public rt::Sprite, public Singleton<PopMsg> {
 public:
  PopMsg();
  ~PopMsg() override;

  /// The root; null until then (the forwarders do nothing). Not owned: it must outlive the box or
  /// be replaced by setGame(nullptr).
  void setGame(PopMsgRoot* game) { _game = game; }
  PopMsgRoot* getGame() const { return _game; }

  /// Opens message `key` now, whatever is on show; the queue stays as it is. Traced as
  /// "[message] <key>".
  void init(const std::string& key, std::any a = {}, std::any b = {});
  /// Opens `key` now when nothing shows, otherwise queues it with both values.
  void reinit(const std::string& key, std::any a = {}, std::any b = {});
  /// Hides the box and opens the first queued message, if any.
  void destroy();

  void showLoading();
  void hideLoading();
  void showCustomPopup(const std::string& key, const std::any& a = {}, const std::any& b = {});
  std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string& key);

  // What tests and the root read back.
  const std::string& type() const { return _type; }
  bool isShown() const { return visible; }
  std::size_t queued() const { return _nextPopData.size(); }
  const std::string& text() const;
  MsgButtons buttonMode() const { return _mode; }
  /// Texture names the catalogue lacked while building (the box falls back or draws nothing).
  const std::vector<std::string>& missingPictures() const { return _missing; }
  int tg = 0;  // gold the bonus or collection message paid as it opened, shown flying by its OK
  int th = 0;  // hearts the same message paid (none at the top level)

  /// Every button stands at this y; its x depends on the button mode.
  static constexpr float BUTTON_Y = 39;

  // Parts, for the root's layout checks and the tests.
  rt::Button& okBtn() { return *_okBtn; }
  rt::Button& yesBtn() { return *_yesBtn; }
  rt::Button& noBtn() { return *_noBtn; }
  rt::Button& yesBtn2() { return *_yesBtn2; }
  rt::Button& videoBtn() { return *_videoBtn; }
  /// The price on the gold-yes button.
  NumObj& goldNum() { return *_goldNum; }
  rt::TextField& msgTxt() { return *_msgTxt; }
  bool lightShown() const;
  float lightRotation() const;

 private:
  struct Queued {
    std::string key;
    std::any a, b;
  };

  void build() override;
  void setButton(MsgButtons mode);
  void onButton(rt::Event& e);
  void onEnterFrame();
  void runAction(MsgAction action);
  /// The shop cell handed with an item, as a display object (null when it is none).
  static std::shared_ptr<rt::DisplayObject> cellObject(const std::any& cell);
  void showLight(bool on);
  void openSound(const MsgEntry& entry);
  std::vector<MsgArg> fills(const MsgEntry& entry, const std::any& a, const std::any& b);
  int figureValue(MsgValue value, const std::any& b) const;
  /// Takes `amount` gold when the player has it; otherwise opens "not_enough_gold" in place.
  bool pay(int amount);
  /// The bonus message's reward, worked out and paid as it opens (tg, th). Returns whether hearts
  /// were due but not paid (the top level).
  bool payBonus();
  /// The collection reward, paid as its message opens (tg, th); returns as payBonus.
  bool payCollection();
  /// Shows what tg and th paid as pickups, and sets both back to 0.
  void showPaid();

  PopMsgRoot* _game = nullptr;
  std::string _type;
  std::any _data;
  std::any _data2;
  std::deque<Queued> _nextPopData;
  MsgButtons _mode = MsgButtons::NONE;
  int _bonusW = 0;  // dishes washed by friends, counted when the bonus opened
  std::vector<std::string> _missing;

  std::shared_ptr<rt::Quad> _backBox;
  std::shared_ptr<rt::Image> _bgEff;
  std::shared_ptr<rt::Image> _bg;
  std::shared_ptr<rt::Image> _addon;
  std::vector<std::shared_ptr<rt::Texture>> _addonFrames;
  std::shared_ptr<rt::Image> _goldBg;
  std::shared_ptr<NumObj> _numObj;
  std::shared_ptr<rt::Button> _okBtn, _yesBtn, _noBtn, _yesBtn2, _videoBtn;
  std::shared_ptr<NumObj> _goldNum;
  std::shared_ptr<rt::TextField> _msgTxt;
};

}  // namespace game
