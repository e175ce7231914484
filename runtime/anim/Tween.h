#pragma once
// Moves named float properties of one object over time. Build it, then hand it to a Juggler (or call
// Juggler::tween). A tween never touches its target after the target is destroyed or disposed: it
// holds the target's life token weakly and stops quietly.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/anim/Transitions.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class Juggler;

class Tween : public Animatable {
 public:
  /// `target` must be alive now; afterwards the tween notices on its own when it is gone.
  Tween(EventDispatcher& target, double seconds, Transition transition = Transitions::linear);

  /// Tweens `property` from its value at the start (after the delay) to `end`. Unknown names are ignored.
  Tween& animate(std::string_view property, float end);
  /// Sets `property` to `start` now and tweens it back to its present value.
  Tween& from(std::string_view property, float start);
  Tween& moveTo(float x, float y) { return animate("x", x).animate("y", y); }
  Tween& scaleTo(float s) { return animate("scaleX", s).animate("scaleY", s); }
  Tween& fadeTo(float alpha) { return animate("alpha", alpha); }
  Tween& rotateTo(float radians) { return animate("rotation", radians); }
  /// Tweens the "color" property (Image, Quad) to 0xRRGGBB, each channel on its own.
  Tween& tint(std::uint32_t color);

  /// Seconds before the tween starts.
  Tween& setDelay(double seconds);
  /// Runs this many times; 0 repeats forever.
  Tween& setRepeatCount(int count);
  /// Seconds between runs.
  Tween& setRepeatDelay(double seconds);
  /// Every second run goes backwards.
  Tween& setReverse(bool on);
  Tween& setTransition(Transition t);
  /// Called when the delay is over, before the first update.
  Tween& onStart(std::function<void()> fn);
  /// Called after each update of the properties.
  Tween& onUpdate(std::function<void()> fn);
  /// Called at the start of each run after the first.
  Tween& onRepeat(std::function<void()> fn);
  /// Called once after the last update. The tween is already out of its juggler then.
  Tween& onComplete(std::function<void()> fn);

  void advanceTime(double seconds) override;

  EventDispatcher* target() const { return _target; }
  bool isTargetAlive() const { return !_life.expired(); }
  bool isComplete() const { return _complete; }
  bool hasStarted() const { return _started; }
  double totalTime() const { return _total; }
  /// Seconds into the current run (without the delay).
  double currentTime() const { return _current; }
  double delay() const { return _delay; }
  /// Seconds from now to the end of the last run (infinite when repeating forever).
  double remainingTime() const;
  /// Whether this tween still drives `property` of its target.
  bool drives(std::string_view property) const;
  /// Stops driving `property` (another tween took it over). The tween keeps running while it drives
  /// anything; once every property it had is taken, it ends silently: no further onUpdate, onRepeat
  /// or onComplete (a fading-out popup whose alpha a reopening tween took must not close it). A tween
  /// built without properties (a timer with callbacks) is never ended this way.
  void release(std::string_view property);
  /// Whether every property this tween had was taken over (see release).
  bool isOverwritten() const { return _overwritten; }
  /// The names this tween drives.
  std::vector<std::string> properties() const;

 private:
  friend class Juggler;
  struct Prop {
    std::string name;
    FloatProperty access;
    float start = 0, end = 0;
    bool fromStart = false;  // a `from` tween: start given, end read at creation
    bool color = false;
    bool active = true;
  };
  void begin();
  void apply(float ratio);

  EventDispatcher* _target;
  std::weak_ptr<void> _life;
  double _total, _current = 0, _delay = 0, _repeatDelay = 0;
  Transition _transition;
  int _repeatCount = 1;
  bool _reverse = false, _reversed = false;
  bool _started = false, _complete = false;
  bool _stopped = false;  // taken out of its juggler before the end
  bool _overwritten = false;
  std::vector<Prop> _props;
  std::function<void()> _onStart, _onUpdate, _onRepeat, _onComplete;
  Juggler* _juggler = nullptr;
};

}  // namespace rt
