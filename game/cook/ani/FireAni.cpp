/*
 * Starts and ends one additive clip; hide it through destroy(), which returns early on an
 * invisible flame.
 */
#include "game/cook/ani/FireAni.h"

namespace game {

FireAni::FireAni(std::string kind) : CookSkelAni(std::move(kind)) {
  blendMode = rt::BlendMode::ADD;
}

void FireAni::init() {
  joinClock();
  playClip("a1");
  visible = true;
}

void FireAni::destroy() {
  if (!visible) return;
  visible = false;
  leaveClock();
}

}  // namespace game
