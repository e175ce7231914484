/*
 * Wraps a skeleton animation as a button picture that stays hidden until a label is played. init
 * puts the armature on the shared clock, ani shows and plays it, and destroy undoes both. If the
 * armature could not be built, the methods still run but have nothing to animate.
 */
#include "game/objects/PlayAni.h"

#include "game/manager/AniMgr.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/trace/Trace.h"

namespace game {

PlayAni::PlayAni() {
  buildOnce();
}

PlayAni::~PlayAni() = default;

void PlayAni::build() {
  visible = false;
  if (rt::SkeletonFactory* factory = AniMgr::getInstance().getFactoryIntro())
    _armature = factory->buildArmature("play");
  if (!_armature) {
    rt::trace("asset", "PlayAni: the title factory has no armature \"play\"");
    return;
  }
  addChild(_armature);
}

void PlayAni::init() {
  ensureBuilt();
  visible = false;
  if (_armature) AniMgr::getInstance().getClock().add(_armature);
}

void PlayAni::ani(const std::string& label) {
  visible = true;
  if (_armature) _armature->animation().gotoAndPlay(label);
}

void PlayAni::destroy() {
  visible = false;
  if (!_armature) return;
  // The clock is given the raw pointer, so the armature leaves it before being disposed and
  // released.
  AniMgr::getInstance().getClock().remove(_armature.get());
  _armature->removeFromParent();
  _armature->dispose();
  _armature.reset();
}

std::string PlayAni::label() const {
  return _armature ? _armature->animation().lastAnimationName() : std::string();
}

}  // namespace game
