#pragma once

namespace rt {

/// Anything the juggler advances each frame.
class Animatable {
 public:
  virtual ~Animatable() = default;
  /// Moves this object's time on by `seconds` (never negative).
  virtual void advanceTime(double seconds) = 0;
};

}  // namespace rt
