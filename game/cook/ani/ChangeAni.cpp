/*
 * Toggles a black quad and leaves its hiding to one delayed call, keyed to this object so that a
 * restart or teardown can drop it.
 */
#include "game/cook/ani/ChangeAni.h"

#include "game/Platform.h"
#include "runtime/app/App.h"

namespace game {

ChangeAni::ChangeAni() {
  _cover = std::make_shared<rt::Quad>(WIDTH, HEIGHT, 0x000000);
  addChild(_cover);
  visible = false;
}

ChangeAni::~ChangeAni() {
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
}

void ChangeAni::init() {
  alpha = 1;
  visible = true;
  // Without an app no end is scheduled, so the cover stays until destroy().
  if (!platform().app) return;
  auto& juggler = platform().app->juggler();
  juggler.removeDelayedCalls(this);
  juggler.delayedCall(this, SHOW_SECONDS, [this] { visible = false; });
}

void ChangeAni::destroy() {
  visible = false;
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
}

}  // namespace game
