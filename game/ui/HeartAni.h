#pragma once
// The level popup's heart animation: one armature "heart_01" of the game's skeleton factory, built when
// first added to the stage, hidden until init. On the animation clock only while it plays.

#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Armature;
}

namespace game {

class HeartAni : public rt::Sprite {
 public:
  HeartAni();
  ~HeartAni() override;

  /// On the clock, stopped, then animation "a1" from its start; shown.
  void init();
  /// Hidden and off the clock.
  void destroy();
  /// Plays animation `name`.
  void ani(const std::string& animation);

  /// Null until built, or when the factory lacks the armature.
  const std::shared_ptr<rt::Armature>& armature() const { return _arm; }

 private:
  void build() override;

  std::shared_ptr<rt::Armature> _arm;
};

}  // namespace game
