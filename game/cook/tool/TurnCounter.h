#pragma once

namespace game {

/// The turning rule of the whisk, the paddle and the timer dial. A move's angle is atan2(-dy, -dx) in
/// degrees (-180 to 180); an angle above the previous one raises the counter, one below lowers it,
/// within +-limit; an equal one leaves it. The angle then becomes the previous one.
class TurnCounter {
 public:
  explicit TurnCounter(int limit) : _limit(limit) {}
  /// A new touch: previous angle 0, the counter at `start`.
  void begin(int start) {
    _counter = start;
    _previous = 0;
  }
  /// Feeds one move (stage pixels, y down); returns the counter after it.
  int feed(double dx, double dy);
  int counter() const { return _counter; }
  double previous() const { return _previous; }
  static double angleOf(double dx, double dy);

 private:
  int _limit;
  int _counter = 0;
  double _previous = 0;
};

}  // namespace game
