#pragma once

#include "runtime/events/EventDispatcher.h"

namespace rt {

class App;

/// A repeating timer on the App's frame clock. Sends Event::TIMER every `delay` ms while running and
/// Event::TIMER_COMPLETE after the repeatCount-th tick (0: forever). Ticks that fall due within one
/// frame are all sent in that frame. Safe to stop, reset or destroy from its own listener.
class Timer : public EventDispatcher {
 public:
  /// `app` must outlive the timer. `delayMs` below 1 counts as 1.
  Timer(App& app, double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  /// Keeps the count; start() goes on from the time already waited in the current tick.
  void stop();
  /// Stops and sets the count to 0.
  void reset();
  bool running() const { return _running; }
  int currentCount() const { return _count; }
  double delay() const { return _delayMs; }
  void setDelay(double ms);
  int repeatCount() const { return _repeatCount; }
  void setRepeatCount(int n) { _repeatCount = n; }

  /// Called by the App each frame.
  void advance(double seconds);

 private:
  App& _app;
  double _delayMs;
  int _repeatCount;
  int _count = 0;
  double _waitedMs = 0;
  bool _running = false;
};

}  // namespace rt
