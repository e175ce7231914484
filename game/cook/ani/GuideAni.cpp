/*
 * Shows one hint clip on the shared clock; ani() does not join the clock itself, so even the EAT
 * kind needs init() first.
 */
#include "game/cook/ani/GuideAni.h"

#include <string_view>

namespace game {

GuideAni::GuideAni(std::string kind) : CookSkelAni(std::move(kind)) {}

void GuideAni::init(bool /*flag*/) {
  joinClock();
  if (_kind == std::string_view(EAT)) {
    visible = false;
    return;
  }
  playClip("a1");
  advanceClock();
  visible = true;
}

void GuideAni::ani(int n) {
  playClip("a" + std::to_string(n));
  advanceClock();
  visible = true;
}

void GuideAni::destroy() {
  leaveClock();
  visible = false;
}

}  // namespace game
