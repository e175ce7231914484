/*
 * Runs a scene's queued acts and timed work, and fits the cutting step into the same form. nextAct
 * hands one act at a time to onAct and, once the queue is empty, schedules the controller's
 * clearScene. Timed calls and tweens are filed under the scene, so that destroy() can drop them
 * together.
 */
#include "game/cook/CookScene.h"

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/cook/cut/ActCut.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/trace/Trace.h"

namespace game {

CookScene::~CookScene() {
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
}

void CookScene::destroy() {
  visible = false;
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
}

void CookScene::nextAct() {
  if (!takeAct()) {
    later(clearDelay(), [this] { _cookObj.clearScene(); });
    return;
  }
  onAct();
}

rt::JuggleId CookScene::nextActLater(double seconds) {
  return later(seconds, [this] { nextAct(); });
}

rt::JuggleId CookScene::later(double seconds, std::function<void()> fn) {
  if (!platform().app) return 0;
  return platform().app->juggler().delayedCall(this, seconds, std::move(fn));
}

rt::JuggleId CookScene::tweenOf(rt::EventDispatcher& target, double seconds,
                                std::initializer_list<std::pair<std::string_view, float>> props,
                                rt::TweenOptions options) {
  if (!platform().app) return 0;
  // Overwrites any owner the caller set, to tie the tween to this scene.
  options.owner = this;
  return platform().app->juggler().tween(target, seconds, props, std::move(options));
}

// The id is zeroed in every case, so cancelling twice does nothing more.
void CookScene::cancel(rt::JuggleId& id) {
  if (id && platform().app) platform().app->juggler().cancel(id);
  id = 0;
}

CutStep::CutStep(CookObj& cookObj) : CookScene(cookObj), _cut(std::make_shared<ActCut>(&cookObj)) {
  addChild(_cut);
}

void CutStep::init(int dish) {
  visible = true;
  _cookObj.showBubble(ActCut::bubbleText(Lang::current()));
  _cut->init(dish);
}

// The base cancels only what is filed under this wrapper; the inner step needs its own destroy().
void CutStep::destroy() {
  CookScene::destroy();
  _cut->destroy();
}

}  // namespace game
