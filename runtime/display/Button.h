#pragma once

#include <memory>
#include <string>

#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class TouchEvent;

/// A pressable picture with an optional label. Sends Event::TRIGGERED (bubbling) when a touch that
/// began on it ends without having moved more than MAX_DRAG_DIST outside it; a cancelled touch or one
/// that strays that far releases the press without triggering. While pressed it shows downState, or,
/// without one, its content scaled to scaleWhenDown about its centre. Touches hit the button itself.
class Button : public Sprite {
 public:
  static constexpr float MAX_DRAG_DIST = 50;

  explicit Button(std::shared_ptr<Texture> upState, std::string text = {},
                  std::shared_ptr<Texture> downState = nullptr);

  const std::shared_ptr<Texture>& upState() const { return _up; }
  void setUpState(std::shared_ptr<Texture> t);
  const std::shared_ptr<Texture>& downState() const { return _down; }
  void setDownState(std::shared_ptr<Texture> t);
  /// A disabled button ignores touches and is drawn at disabledAlpha.
  bool enabled() const { return _enabled; }
  void setEnabled(bool on);
  bool isPressed() const { return _pressed; }
  float scaleWhenDown = 0.9f;
  float disabledAlpha = 0.5f;

  /// The label; created on first use.
  TextField& textField();
  const std::string& text() const;
  void setText(std::string text);

  Rect localBounds() const override;
  DisplayObject* hitTest(Point local) override;

 private:
  void onTouch(TouchEvent& e);
  void release();
  void refresh();

  std::shared_ptr<Texture> _up, _down;
  std::shared_ptr<Sprite> _contents;
  std::shared_ptr<Image> _background;
  std::shared_ptr<TextField> _label;
  bool _enabled = true;
  bool _pressed = false;
};

}  // namespace rt
