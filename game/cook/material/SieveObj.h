#pragma once
// A sieve of powder: one sideways swipe sets it swinging and it dusts the cake by itself, reporting
// the swipe at once and the end 2 s later, gone at 3 s. It never touches the bar.

#include <memory>

#include "game/cook/material/MatStream.h"
#include "game/cook/material/MaterialCallBack.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class TouchEvent;
}  // namespace rt

namespace game {

class SieveObj : public rt::Sprite {
 public:
  static constexpr float SWIPE_DX = 3;       // px sideways that start the sifting
  static constexpr float AMPLITUDE = 60;     // px of the first swing
  static constexpr float DAMPING = 0.5f;     // px the swing loses a frame
  static constexpr double PHASE_STEP = 0.2;  // radians a frame
  static constexpr double REPORT_AFTER = 2, FADE_AFTER = 2, DESTROY_AFTER = 3;
  static constexpr double SIFT_SECONDS = 1;

  SieveObj();
  ~SieveObj() override;

  /// Arms it with the step's function and the powder picture's frame.
  void init(MaterialCallBack callBack, int powderFrame = 0);
  /// Hides it, takes the stream off the clock and ends touch, frames and what is pending.
  void destroy();

  double phase() const { return _ang; }
  double amplitude() const { return _distant; }
  /// Null until built.
  const std::shared_ptr<rt::Sprite>& group() const { return _group; }
  const std::shared_ptr<rt::MovieClip>& powder() const { return _powder; }
  const std::shared_ptr<rt::Image>& arrow() const { return _arrow; }
  const MatStream& stream() const { return _stream; }

 private:
  void build() override;
  void onTouch(rt::TouchEvent& e);
  void onFrame();
  void sift();

  MaterialCallBack _callBack;
  double _ang = 0;
  double _distant = 0;
  std::shared_ptr<rt::Sprite> _group;
  std::shared_ptr<rt::MovieClip> _powder;
  std::shared_ptr<rt::Image> _arrow;
  MatStream _stream;
};

}  // namespace game
