#pragma once

#include "runtime/events/Event.h"

namespace rt {

/// Sent once a frame to every object on the stage that listens for Event::ENTER_FRAME. The data also
/// holds passedTime as a double, for listeners that take a plain Event.
class EnterFrameEvent : public Event {
 public:
  explicit EnterFrameEvent(double passedTime)
      : Event(ENTER_FRAME, false, passedTime), _passedTime(passedTime) {}
  /// Seconds since the previous frame (after the frame loop's clamping).
  double passedTime() const { return _passedTime; }

 private:
  double _passedTime;
};

}  // namespace rt
