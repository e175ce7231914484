#pragma once
// The contest upload button of the photo popup: ready (its "on" picture with the uploads left today
// and the daily maximum) or used (its "off" picture). One upload per opening of the popup: the first
// tap uses the button up, whether it sends the photo or, with no upload left, only tells the player.
// The 10 hearts of an upload are given at the tap, whatever the server answers later.
//
// Made by the photo popup with the popup (which outlives it); builds when first added to the stage.

#include <memory>

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class TouchEvent;
}  // namespace rt

namespace game {

class CustomNumObj;
class PopPhoto;

class UploadBtn : public rt::Sprite {
 public:
  static constexpr float LEFT_X = 15, MAX_X = 55, NUM_Y = 70;
  static constexpr float PRESSED_SCALE = 0.95f;

  explicit UploadBtn(PopPhoto& popup);

  /// Ready: the on picture, the uploads left and the daily maximum shown; not pressed.
  void init1();
  /// Starts listening for touches.
  void init2();
  /// Stops listening.
  void hide();

  bool ready() const { return _ready; }
  bool pressed() const { return _pressed; }
  const std::shared_ptr<CustomNumObj>& leftNum() const { return _leftNum; }
  const std::shared_ptr<CustomNumObj>& maxNum() const { return _maxNum; }
  const std::shared_ptr<rt::Image>& onPicture() const { return _on; }

 private:
  void build() override;
  void onTouch(rt::TouchEvent& e);
  void act();

  PopPhoto& _popup;
  std::shared_ptr<rt::Image> _on, _off;
  std::shared_ptr<CustomNumObj> _leftNum, _maxNum;
  bool _pressed = false;
  bool _ready = false;
};

}  // namespace game
