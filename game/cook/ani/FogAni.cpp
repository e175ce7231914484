#include "game/cook/ani/FogAni.h"

#include "game/Platform.h"
#include "runtime/app/App.h"

namespace game {

FogAni::FogAni(std::string kind) : CookSkelAni(std::move(kind)) {
  blendMode = rt::BlendMode::SCREEN;
}

void FogAni::init() {
  joinClock();
  playClip("a1");
  visible = true;
  alpha = 0;
  if (platform().app) platform().app->juggler().tween(*this, 1.0, {{"alpha", 1.0f}});
}

void FogAni::destroy() {
  visible = false;
  // A fade still running would otherwise finish on the hidden steam and show it at full strength
  // the moment it is started again.
  if (platform().app) platform().app->juggler().removeTweens(this);
  leaveClock();
}

}  // namespace game
