#pragma once
// A burner flame of the gas range, drawn additively.

#include <string>

#include "game/cook/ani/CookSkelAni.h"

namespace game {

class FireAni : public CookSkelAni {
 public:
  static constexpr const char* QUADRANGLE = "fireQ";
  static constexpr const char* CIRCLE = "fireC";
  static constexpr const char* GRIDIRON = "fireG";
  static constexpr const char* CIRCLE2 = "fireC2";

  explicit FireAni(std::string kind);

  /// Shows the flame and plays "a1" on the clock.
  void init();
  /// Only when shown: hides and leaves the clock.
  void destroy();
};

}  // namespace game
