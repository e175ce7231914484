#pragma once
// What an armature reports about its animations. Sent on the armature itself, not bubbling, after
// the advance that caused it has posed every bone, so a listener may start another animation, swap
// displays, or take the armature off its clock.

#include <string>

#include "runtime/events/Event.h"

namespace rt {

/// The payload of every armature event, also reachable through Event::dataAs<ArmatureEventData>().
struct ArmatureEventData {
  std::string animationName;  // the animation the notice is about
  std::string eventName;      // FRAME_EVENT: the frame event's name
  std::string label;          // FRAME_EVENT: its text label, empty when the key has none
};

class ArmatureEvent : public Event {
 public:
  /// An animation started playing (sent at the first advance after gotoAndPlay).
  static constexpr const char* START = "start";
  /// The last loop of an animation ended.
  static constexpr const char* COMPLETE = "complete";
  /// One loop ended and another begins.
  static constexpr const char* LOOP_COMPLETE = "loopComplete";
  /// The playhead passed a frame event.
  static constexpr const char* FRAME_EVENT = "frameEvent";

  ArmatureEvent(std::string type, ArmatureEventData data)
      : Event(std::move(type), false, data), _payload(std::move(data)) {}

  const std::string& animationName() const { return _payload.animationName; }
  const std::string& eventName() const { return _payload.eventName; }
  const std::string& label() const { return _payload.label; }

 private:
  ArmatureEventData _payload;
};

}  // namespace rt
