#pragma once
// One finger on the stage, played on the virtual clock: every touch event is followed by one frame,
// as the headless host plays a script's gesture lines.

#include <functional>
#include <utility>

#include "runtime/app/App.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/TouchProcessor.h"

namespace game::testing {

class Finger {
 public:
  /// A finger on `app`'s stage. `frame` runs one frame (a test that draws every frame passes its own);
  /// by default one frame of 1/60 s of `app`.
  explicit Finger(rt::App& app, std::function<void()> frame = {}) : _app(app), _frame(std::move(frame)) {}

  /// `n` frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (_frame)
        _frame();
      else
        _app.advance(1.0 / 60);
    }
  }
  /// Touches the stage at (x, y), in stage pixels.
  void down(float x, float y) {
    fx = x, fy = y;
    _app.touches().touchBegan(1, x, y);
    frames(1);
  }
  void moveTo(float x, float y) {
    fx = x, fy = y;
    _app.touches().touchMoved(1, x, y);
    frames(1);
  }
  void moveBy(float dx, float dy) { moveTo(fx + dx, fy + dy); }
  /// Lifts the finger where it is.
  void up() {
    _app.touches().touchEnded(1, fx, fy);
    frames(1);
  }
  /// Lifts the finger at (x, y).
  void up(float x, float y) {
    fx = x, fy = y;
    up();
  }
  void tap(float x, float y) {
    down(x, y);
    up();
  }
  /// A tap on the centre of `target`'s bounds on the stage.
  void tapOn(const rt::DisplayObject& target) {
    const rt::Point c = centreOf(target);
    tap(c.x, c.y);
  }
  /// One move of (dx, dy) that ends on (x, y), then the finger lifted there.
  void swipeTo(float x, float y, float dx, float dy) {
    down(x - dx, y - dy);
    moveTo(x, y);
    up();
  }
  /// From (x, y), one move of (dx, dy), then the finger lifted there.
  void strokeFrom(float x, float y, float dx, float dy) {
    down(x, y);
    moveBy(dx, dy);
    up();
  }
  /// From (x0, y0) to (x1, y1) in `moves` equal moves, lifted there.
  void drag(float x0, float y0, float x1, float y1, int moves) {
    down(x0, y0);
    for (int i = 1; i <= moves; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(moves);
      moveTo(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
    }
    up();
  }

  /// The centre of `obj`'s bounds on the stage.
  static rt::Point centreOf(const rt::DisplayObject& obj) {
    const rt::Rect b = obj.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }

  float fx = 0, fy = 0;  // where the finger is (or was last), in stage pixels

 private:
  rt::App& _app;
  std::function<void()> _frame;
};

}  // namespace game::testing
