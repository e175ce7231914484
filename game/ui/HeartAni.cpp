/*
 * Shows one armature and keeps it on the shared animation clock between init and destroy. If build
 * finds no factory or no armature, _arm stays null: init and destroy then change visibility alone,
 * and ani does nothing.
 */
#include "game/ui/HeartAni.h"

#include "game/manager/AniMgr.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/trace/Trace.h"

namespace game {

HeartAni::HeartAni() {
  visible = false;
  buildOnce();
}

HeartAni::~HeartAni() {
  // init may have left the armature on the clock. The instance test keeps a late destruction from
  // calling on a manager that no longer exists.
  if (_arm && AniMgr::hasInstance()) AniMgr::getInstance().getClock().remove(_arm.get());
}

void HeartAni::build() {
  if (rt::SkeletonFactory* factory = AniMgr::getInstance().getFactory())
    _arm = factory->buildArmature("heart_01");
  if (!_arm) {
    rt::trace("asset", "no armature \"heart_01\" in the game's factory");
    return;
  }
  addChild(_arm);
}

void HeartAni::init() {
  ensureBuilt();
  visible = true;
  if (!_arm) return;
  AniMgr::getInstance().getClock().add(_arm);
  _arm->animation().stop();
  _arm->animation().gotoAndPlay("a1");
}

void HeartAni::destroy() {
  visible = false;
  if (_arm) AniMgr::getInstance().getClock().remove(_arm.get());
}

void HeartAni::ani(const std::string& animation) {
  if (_arm) _arm->animation().gotoAndPlay(animation);
}

}  // namespace game
