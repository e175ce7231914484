#pragma once
// The animated Play button of the title screen: the armature "play" of the title factory, with the
// labels "a1" (waiting), "a2" (pressed) and "a3" (going on). Built when first added to the stage,
// hidden. It does not advance AniMgr's clock itself: on the title screen the title does.

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
}

namespace game {

class PlayAni : public rt::Sprite {
 public:
  PlayAni();
  ~PlayAni() override;

  /// Puts the armature on the clock; stays hidden.
  void init();
  /// Shows the button and plays `label`.
  void ani(const std::string& label);
  /// Hides the button, takes the armature off the clock, removes and disposes it.
  void destroy();

  /// Null until built, and after destroy().
  const std::shared_ptr<rt::Armature>& armature() const { return _armature; }
  /// The label played last; empty before any.
  std::string label() const;

 private:
  void build() override;

  std::shared_ptr<rt::Armature> _armature;
};

}  // namespace game
