#pragma once
// What the containers the player tips share: a body that turns about its pivot by one degree per
// pixel the finger moves up, from its rest angle to its end angle, where the container pours (or the
// chocolate drops) for as long as the finger stays; a hint arrow; the slide-in when armed and the
// fade when done. Moves are taken since the previous touch event, in the object's own coordinates,
// and the tilt is gathered in whole degrees.
//
// Children are made (makeParts()) when the object is first added to a parent, then it hides itself.
// destroy() hides it and cancels everything it still has pending.

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class TouchEvent;
}  // namespace rt

namespace game {

class TiltObj : public rt::Sprite {
 public:
  static constexpr float SLIDE_DX = 300;
  static constexpr double SLIDE_SECONDS = 0.3;
  static constexpr double TOUCH_DELAY = 0.3;
  static constexpr double RETURN_SECONDS = 0.1;
  static constexpr double FADE_SECONDS = 0.5;

  ~TiltObj() override;

  /// Hides it, makes it untouchable, ends its touch and per-frame handling and cancels what it has
  /// pending (reports, stream changes, fades).
  virtual void destroy();
  /// Shows the hint arrow.
  void showGuide();

  int restAngle() const { return _sRot; }
  int endAngle() const { return _eRot; }
  /// The tilt gathered by the current touch, 0 down to end - rest.
  int distance() const { return _distance; }
  bool isPouring() const { return _pourFlag; }
  /// Null until built.
  const std::shared_ptr<rt::DisplayObject>& body() const { return _body; }
  const std::shared_ptr<rt::Image>& arrow() const { return _arrow; }

 protected:
  TiltObj(int restAngle, int endAngle);

  /// Makes the children; must set _body and _arrow.
  virtual void makeParts() = 0;
  /// The tilt reached the end angle.
  virtual void onTiltEnd() = 0;
  /// The finger was lifted while pouring.
  virtual void onRelease() {}
  /// Each frame while the per-frame handler runs.
  virtual void onFrame() {}

  /// The common part of arming: shown, touchable, not pouring, arrow hidden, body at rest and opaque
  /// sliding in; arrow and touch 0.3 s later; the per-frame handler at once when `frames`.
  void arm(bool frames);
  /// Done: untouchable, the body fades out, destroy() `destroyAfter` s later. Anything that must
  /// still happen at that moment is scheduled before this call, so it runs before the destroy.
  void hideAndDestroy(double destroyAfter);
  /// Ends the touch handling (a release no longer turns the body back).
  void endTouch();
  /// Runs `fn` after `seconds` unless destroy() comes first.
  std::uint64_t later(double seconds, std::function<void()> fn);
  void cancel(std::uint64_t& id);

  static constexpr double DEG = 3.14159265358979323846 / 180.0;

  int _sRot, _eRot;
  int _distance = 0;
  bool _pourFlag = false;
  bool _psFlag = false;
  std::shared_ptr<rt::DisplayObject> _body;
  std::shared_ptr<rt::Image> _arrow;

 private:
  /// makeParts, then hidden and untouchable until armed.
  void build() final;
  void onTouch(rt::TouchEvent& e);
  void onEnterFrame();
  void setBodyAngle();
};

}  // namespace game
