#pragma once
// What the squeeze containers and shakers share: picked up, the container turns upside down and
// follows the finger; a move of more than 5 px down arms a shake, and a move up or sideways within
// the next 14 frames lets one drop fall. Six drops fill the bar, report 1 and fade the container.
// The last move stays in force until the next one, so a finger held still after a move down keeps
// re-arming the shake.

#include <cstdint>
#include <memory>

#include "game/cook/material/MatStream.h"
#include "game/cook/material/MaterialCallBack.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class TouchEvent;
}  // namespace rt

namespace game {

class ShakeObj : public rt::Sprite {
 public:
  static constexpr int TOTAL = 6;
  static constexpr float ARM_DY = 5;  // px down that arm a shake
  static constexpr int WINDOW = 15;   // frames; the window closes when the timer reaches it
  static constexpr double TURN_SECONDS = 0.2;
  static constexpr double DROP_SECONDS = 0.1;
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr float SLIDE_DX = 300;
  static constexpr double SLIDE_SECONDS = 0.3;
  static constexpr double TOUCH_DELAY = 0.3;

  ~ShakeObj() override;

  /// Arms it: shown, touchable, the bar's initBar(6), count 0, the stream on the clock in its colour,
  /// the body upright and opaque at (0, 0) sliding in; arrow and touch 0.3 s later.
  void init();
  /// Hides it, stops its stream, takes it off the clock and ends touch, frames and what is pending.
  void destroy();
  /// Shows the hint arrow.
  void showGuide();

  int count() const { return _cnt; }
  /// 0 idle, 1 armed.
  int shakeState() const { return _pourFlag; }
  const rt::Point& lastMove() const { return _p; }
  const MatStream& stream() const { return _stream; }
  /// Null until built.
  const std::shared_ptr<rt::Image>& body() const { return _body; }
  const std::shared_ptr<rt::Image>& arrow() const { return _arrow; }

 protected:
  ShakeObj(MaterialCallBack callBack, float pivotYShare, float arrowY);

  /// The body's picture, the stream and its colour.
  virtual std::shared_ptr<rt::Texture> bodyTexture() const = 0;
  virtual MatStream makeStream() const = 0;
  virtual rt::ParticleColor colour() const = 0;
  /// Where a drop leaves the body, from the body's position.
  virtual rt::Point dropOffset() const = 0;
  /// The sounds of a drop, before and after it falls (null: none).
  virtual const char* soundBefore() const { return nullptr; }
  virtual const char* soundAfter() const { return nullptr; }

 private:
  void build() override;
  void onTouch(rt::TouchEvent& e);
  void onFrame();
  void drop();

  MaterialCallBack _callBack;
  float _pivotYShare, _arrowY;
  int _totalCnt = TOTAL;
  int _cnt = 0;
  int _pourFlag = 0;
  int _timer = 0;
  rt::Point _p{0, 0};
  std::shared_ptr<rt::Image> _body, _arrow;
  MatStream _stream;
};

}  // namespace game
