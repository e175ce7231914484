/*
 * Plays numbered clips of one armature; ani() neither shows it nor joins the clock, so init()
 * comes first.
 */
#include "game/cook/ani/CustomAni.h"

namespace game {

CustomAni::CustomAni(std::string armatureName) : CookSkelAni(std::move(armatureName)) {}

void CustomAni::init() {
  visible = true;
  joinClock();
  advanceClock();
  playClip("a1");
}

void CustomAni::ani(int n) {
  playClip("a" + std::to_string(n));
  advanceClock();
}

void CustomAni::destroy() {
  visible = false;
  leaveClock();
}

}  // namespace game
