#pragma once
// A game clock for stand-in tests that need no App: delayed calls run in time order (first scheduled
// first among equals) when the test advances time in fixed steps.

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

#include "runtime/device/standin/StandInTimers.h"

namespace devtest {

class TestClock {
 public:
  rt::DelayedCall delayedCall() {
    return [this](double seconds, std::function<void()> fn) {
      _due.emplace(std::make_pair(_now + seconds, _serial++), std::move(fn));
    };
  }
  /// Advances in steps of 1/60 s; a call scheduled during a step for 0 s runs in the next step.
  void advance(double seconds) {
    double end = _now + seconds;
    while (_now < end - 1e-9) step(std::min(1.0 / 60, end - _now));
  }
  double now() const { return _now; }
  /// Calls scheduled and not yet run.
  std::size_t pending() const { return _due.size(); }

 private:
  void step(double dt) {
    _now += dt;
    auto limit = std::make_pair(_now + 1e-9, _serial);
    std::map<std::pair<double, long>, std::function<void()>> ready;
    while (!_due.empty() && _due.begin()->first < limit) ready.insert(_due.extract(_due.begin()));
    for (auto& [when, fn] : ready) fn();
  }

  double _now = 0;
  long _serial = 0;
  std::map<std::pair<double, long>, std::function<void()>> _due;
};

}  // namespace devtest
