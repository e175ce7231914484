#pragma once
// Delayed calls of a stand-in, on the game's clock. The host hands in a way to schedule (the App's
// juggler); every call is dropped when its owner cancels or is destroyed, so a stand-in that goes away
// leaves nothing behind in the juggler that could call into it.

#include <functional>
#include <memory>

namespace rt {

/// Runs `fn` once after `seconds` of game time, from the frame loop (never from inside the call that
/// scheduled it, even for 0 seconds).
using DelayedCall = std::function<void(double seconds, std::function<void()> fn)>;

class StandInTimers {
 public:
  explicit StandInTimers(DelayedCall schedule) : _schedule(std::move(schedule)) {}
  ~StandInTimers() { *_generation = -1; }
  StandInTimers(const StandInTimers&) = delete;
  StandInTimers& operator=(const StandInTimers&) = delete;

  /// Schedules `fn`; it does not run if `cancelAll` or the destructor comes first.
  void after(double seconds, std::function<void()> fn);
  /// Drops every pending call.
  void cancelAll() { ++*_generation; }

 private:
  DelayedCall _schedule;
  std::shared_ptr<long> _generation = std::make_shared<long>(0);
};

}  // namespace rt
