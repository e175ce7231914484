#pragma once
// Steam over a pan or pot, drawn with screen blending; it fades in when started.

#include <string>

#include "game/cook/ani/CookSkelAni.h"

namespace game {

class FogAni : public CookSkelAni {
 public:
  static constexpr const char* DEFAULT = "fog";
  static constexpr const char* RICEPOT = "smoke";

  explicit FogAni(std::string kind = DEFAULT);

  /// Shows the steam, plays "a1" on the clock and fades it in from transparent over 1 s.
  void init();
  /// Hides, cancels the fade and leaves the clock.
  void destroy();
};

}  // namespace game
