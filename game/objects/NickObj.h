#pragma once
// The nickname plate near the top of a screen. Own mode: the player's nickname, changed by tapping it
// (a native text input over the label, with the keyboard), stored in the player state and saved at
// once when the input loses the focus, plus a crown when this device is the day's contest winner.
// Friend mode: another player's nickname, read-only, on a different plate.
//
// The parts and the input are built when the plate is first added to the stage (or at the first
// init). The input lives in the overlay's content layer, hidden until editing starts; the plate owns
// it and takes it off the overlay in dispose() (and when destroyed). The overlay shares the stage's
// 480 x 800 coordinates; the input is put at the plate's position plus the label's offset, so the
// plate must sit on a container at the stage origin. The input holds the device's keyboard, so the
// plate is disposed (or destroyed) before the device goes.
//
// The player state never receives an empty nickname from the plate: an empty entry becomes the
// default of the language. One thread; safe to call from a listener.

#include <memory>
#include <optional>
#include <string>

#include "runtime/anim/Juggler.h"
#include "runtime/device/TextInput.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {
class TouchEvent;
}

namespace game {

class NickObj : public rt::Sprite {
 public:
  static constexpr int MAX_CHARS = 12;
  static constexpr const char* DEFAULT_NICK_KO = "보파젤루";
  static constexpr const char* DEFAULT_NICK = "ZELU";
  /// Seconds after editing ends before a tap can start it again.
  static constexpr double RELISTEN_SECONDS = 0.1;

  NickObj();
  ~NickObj() override;

  /// With a nickname: friend mode (that nickname, nothing tappable, no crown). Without: own mode
  /// (the player's nickname, tappable, the crown when the day's winner has this device's id).
  void init(std::optional<std::string> friendNick = std::nullopt);
  /// Hides the input and stops listening (focus loss, taps). Screens call it when they are left.
  void destroy();
  /// Releases the parts and takes the input off the overlay, then disposes as a container does.
  void dispose() override;

  /// Whether a tap on the label or the button would start editing now.
  bool listening() const { return _listening; }

  /// Null until built (and after dispose).
  const std::shared_ptr<rt::Image>& friNickBg() const { return _friNickBg; }
  const std::shared_ptr<rt::Image>& nickBg() const { return _nickBg; }
  const std::shared_ptr<rt::Image>& nickBtn() const { return _nickBtn; }
  const std::shared_ptr<rt::Image>& winMarkS() const { return _winMarkS; }
  const std::shared_ptr<rt::TextField>& nickTxt() const { return _nickTxt; }
  const std::shared_ptr<rt::TextInput>& nickInputTxt() const { return _nickInputTxt; }

 private:
  void build() override;
  void onTouch(rt::TouchEvent& event);
  void onFocusOut();
  void listenTouches();
  void stopTouches();
  void releaseInput();

  std::shared_ptr<rt::Image> _friNickBg, _nickBg, _nickBtn, _winMarkS;
  std::shared_ptr<rt::TextField> _nickTxt;
  std::shared_ptr<rt::TextInput> _nickInputTxt;
  bool _listening = false;
  rt::JuggleId _relisten = 0;
};

}  // namespace game
