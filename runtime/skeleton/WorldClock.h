#pragma once
// The one clock that moves the armatures of a game: owners add the armatures that play and take them
// off when done; whoever shows animations advances it each frame.
//
// Several objects may advance it in one frame. advanceTo() takes the frame's time (App::clock(), the
// same value for the whole frame) and moves the armatures by the time since the clock's
// previous advance, so a second call in the same frame moves nothing and only re-poses. That is the
// call for per-frame handlers; advanceTime() (for a juggler) moves by exactly what it is given.

#include <memory>
#include <optional>
#include <vector>

#include "runtime/anim/Animatable.h"

namespace rt {

class Armature;

class WorldClock : public Animatable {
 public:
  /// Adds `armature` once (a second add is a no-op). The clock holds it weakly: an armature that is
  /// destroyed leaves the clock by itself. Safe from an armature's listener.
  void add(const std::shared_ptr<Armature>& armature);
  /// Takes `armature` off; a no-op when it is not on. Safe from an armature's listener: a removed
  /// armature is not advanced again, even within the advance under way.
  void remove(const Armature* armature);
  bool contains(const Armature* armature) const;
  /// Armatures on the clock that are still alive.
  int numArmatures() const;

  /// Moves every armature on by `seconds` times timeScale (each also by its own speed).
  void advanceTime(double seconds) override;
  /// Moves every armature on by `frameTime` minus the frame time of the previous advanceTo (seconds);
  /// the first call, and a call with the same or an earlier time, moves by zero.
  void advanceTo(double frameTime);

  float timeScale = 1;

 private:
  struct Entry {
    const Armature* key;
    std::weak_ptr<Armature> armature;
  };
  std::vector<Entry> _entries;
  std::optional<double> _lastFrameTime;
};

}  // namespace rt
