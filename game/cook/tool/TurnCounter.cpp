/*
 * Turns finger movements into a counter that goes one up when the movement's angle in degrees
 * rises and one down when it falls, stopping at the limit either way.
 */
#include "game/cook/tool/TurnCounter.h"

#include <cmath>
#include <numbers>

namespace game {

double TurnCounter::angleOf(double dx, double dy) {
  return std::atan2(-dy, -dx) * 180 / std::numbers::pi;
}

int TurnCounter::feed(double dx, double dy) {
  const double angle = angleOf(dx, dy);
  if (angle > _previous) {
    if (_counter < _limit) ++_counter;
  } else if (angle < _previous) {
    if (_counter > -_limit) --_counter;
  }
  _previous = angle;
  return _counter;
}

}  // namespace game
