/*
 * Ties one armature of the cooking set to the clock that all these effects share. Subclasses call
 * joinClock() when they start, playClip() for the motion and leaveClock() when they end. In
 * between, onFrame() moves the clock, and _running keeps joins and leaves paired.
 */
#include "game/cook/ani/CookSkelAni.h"

#include "game/manager/AniMgr.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/trace/Trace.h"

namespace game {

CookSkelAni::CookSkelAni(std::string kind) : _kind(std::move(kind)) {
  buildOnce(BuildOn::ADDED);
}

CookSkelAni::~CookSkelAni() {
  if (_running && _armature) AniMgr::getInstance().getClock().remove(_armature.get());
}

void CookSkelAni::build() {
  if (rt::SkeletonFactory* factory = AniMgr::getInstance().getFactoryCook())
    _armature = factory->buildArmature(_kind);
  if (_armature)
    addChild(_armature);
  else
    rt::trace("asset", "no cooking armature \"" + _kind + "\"");
  onBuilt();
  visible = false;
}

void CookSkelAni::joinClock() {
  // Start only after adding to a parent: a join before build() sets _running with no armature, and
  // later joins return here without putting it on the clock.
  if (_running) return;
  _running = true;
  advanceClock();
  if (_armature) AniMgr::getInstance().getClock().add(_armature);
  addEventListener(rt::Event::ENTER_FRAME, this, &CookSkelAni::onFrame);
}

void CookSkelAni::leaveClock() {
  if (!_running) return;
  _running = false;
  if (_armature) AniMgr::getInstance().getClock().remove(_armature.get());
  removeEventListener(rt::Event::ENTER_FRAME, this, &CookSkelAni::onFrame);
}

void CookSkelAni::advanceClock() {
  AniMgr::getInstance().advanceClock();
}

bool CookSkelAni::playClip(const std::string& clip) {
  return _armature && _armature->animation().gotoAndPlay(clip);
}

void CookSkelAni::onFrame() {
  advanceClock();
}

}  // namespace game
