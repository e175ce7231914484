/*
 * Turns frame time into ticks: advance() adds to the waited time and sends one event per full
 * delay, while start(), stop() and reset() only change the state it reads.
 */
#include "runtime/app/Timer.h"

#include <algorithm>

#include "runtime/app/App.h"

namespace rt {

Timer::Timer(App& app, double delayMs, int repeatCount)
    : _app(app), _delayMs(std::max(1.0, delayMs)), _repeatCount(std::max(0, repeatCount)) {
  _app.addTimer(this);
}

Timer::~Timer() {
  _app.removeTimer(this);
}

void Timer::start() {
  _running = true;
}
void Timer::stop() {
  _running = false;
}

void Timer::reset() {
  _running = false;
  _count = 0;
  _waitedMs = 0;
}

void Timer::setDelay(double ms) {
  _delayMs = std::max(1.0, ms);
}

void Timer::advance(double seconds) {
  if (!_running) return;
  auto keep = weak_from_this().lock();
  _waitedMs += seconds * 1000;
  // A listener may stop, reset or re-time the timer between ticks.
  while (_running && _waitedMs >= _delayMs - 1e-6) {
    // Subtracting keeps the remainder: 250 ms waited at a 100 ms delay gives two ticks and leaves
    // 50.
    _waitedMs -= _delayMs;
    ++_count;
    dispatchEventWith(Event::TIMER);
    if (_running && _repeatCount > 0 && _count >= _repeatCount) {
      // Cleared before the event, so a listener can call start() again.
      _running = false;
      dispatchEventWith(Event::TIMER_COMPLETE);
    }
  }
}

}  // namespace rt
