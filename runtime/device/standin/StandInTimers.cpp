/*
 * A scheduled call remembers the generation it was made in and runs only while that number is
 * still current.
 */
#include "runtime/device/standin/StandInTimers.h"

namespace rt {

void StandInTimers::after(double seconds, std::function<void()> fn) {
  if (!_schedule) return;
  std::weak_ptr<long> weak = _generation;
  long generation = *_generation;
  _schedule(seconds, [weak, generation, fn = std::move(fn)] {
    auto g = weak.lock();
    if (g && *g == generation) fn();
  });
}

}  // namespace rt
