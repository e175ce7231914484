#pragma once
// Any named armature of the cooking set, played on demand (the cream dabs of the decorating step).

#include <string>

#include "game/cook/ani/CookSkelAni.h"

namespace game {

class CustomAni : public CookSkelAni {
 public:
  /// `armatureName`: the armature of the cooking set to show.
  explicit CustomAni(std::string armatureName);

  /// Shows it, joins the clock, brings the clock to the present and plays "a1".
  void init();
  /// Plays clip "a<n>" from its start.
  void ani(int n = 1);
  /// Hides it and leaves the clock.
  void destroy();
};

}  // namespace game
