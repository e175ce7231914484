#pragma once
// The common frame of the cooking effect wrappers that show one armature of the cooking skeleton set:
// the armature is built when the wrapper is first added to a parent (then the wrapper hides itself),
// and the wrapper joins and leaves AniMgr's one clock with a per-frame handler that moves the clock
// to the current frame. Joining, leaving and the handler are idempotent, so a second start while
// running only restarts the clip.
//
// A cooking set without the armature leaves the wrapper empty: every operation then only shows or
// hides it.

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
class Event;
}  // namespace rt

namespace game {

class CookSkelAni : public rt::Sprite {
 public:
  ~CookSkelAni() override;

  /// The armature name this wrapper shows.
  const std::string& kind() const { return _kind; }
  /// Null until the wrapper is first added to a parent, or when the cooking set lacks the armature.
  const std::shared_ptr<rt::Armature>& armature() const { return _armature; }
  /// Whether the armature is on the clock and the per-frame handler is registered.
  bool isRunning() const { return _running; }

 protected:
  explicit CookSkelAni(std::string kind);

  /// Called once, after the armature (if any) has been added as the only child and before hiding.
  virtual void onBuilt() {}

  /// Puts the armature on the clock and registers the per-frame handler, once. The clock is first
  /// brought to the present, so the joining armature does not jump by the time the clock stood still.
  void joinClock();
  /// Takes the armature off the clock and the handler off; a no-op when not running.
  void leaveClock();
  /// Moves the clock to the current frame (a second call in one frame only re-poses).
  static void advanceClock();
  /// Plays `clip` of the armature from its start; false without an armature or such a clip.
  bool playClip(const std::string& clip);

  std::string _kind;
  std::shared_ptr<rt::Armature> _armature;

 private:
  void build() override;
  void onFrame();

  bool _running = false;
};

}  // namespace game
