#include "app/FramePacer.h"

#include <algorithm>

#include "runtime/trace/Trace.h"

namespace app {

namespace {
// A present a tenth sooner than the period after the last is not waiting for a 60 Hz refresh.
constexpr double TOO_FAST = 0.9;
}  // namespace

FramePacer::FramePacer(double period, bool vsync) : _period(period), _vsync(vsync) {}

void FramePacer::presented(double now) {
  if (!_started) {
    _started = true;
    _last = now;
    _due = now + _period;
    return;
  }
  double interval = now - _last;
  _last = now;
  // The schedule keeps its phase; a frame that ran late does not make the next ones come sooner.
  _due = std::max(_due + _period, now);
  if (!_vsync) return;
  if (interval >= _period * TOO_FAST) {
    _fastInARow = 0;
    return;
  }
  if (++_fastInARow < FAST_FRAMES) return;
  _vsync = false;
  _due = now + _period;
  rt::trace("frame", "presents do not wait for a 60 Hz refresh: pacing by sleeping");
}

double FramePacer::nextFrameAt(double now) const {
  if (_vsync || !_started) return now;
  return std::max(now, _due);
}

void FramePacer::restart() {
  _started = false;
  _fastInARow = 0;
}

}  // namespace app
