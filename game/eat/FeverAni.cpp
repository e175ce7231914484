/*
 * Plays one named armature on the shared animation clock while shown. init joins the clock and
 * starts the per-frame handler, destroy undoes both, and _running keeps either from being done
 * twice.
 */
#include "game/eat/FeverAni.h"

#include "game/manager/AniMgr.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/trace/Trace.h"

namespace game {

FeverAni::FeverAni(std::string armatureName, float atX, float atY)
    : _name(std::move(armatureName)), _x(atX), _y(atY) {
  visible = false;
  touchable = false;
  buildOnce(BuildOn::ADDED);
}

FeverAni::~FeverAni() {
  // Covers an object dropped while playing, without destroy.
  if (_running && _armature) AniMgr::getInstance().getClock().remove(_armature.get());
}

void FeverAni::build() {
  if (rt::SkeletonFactory* factory = AniMgr::getInstance().getFactory())
    _armature = factory->buildArmature(_name);
  if (_armature) {
    _armature->x = _x, _armature->y = _y;
    addChild(_armature);
  } else {
    rt::trace("asset", "no armature \"" + _name + "\"");
  }
  visible = false;
}

// Call it after adding the object to a parent: before build there is no armature to put on the
// clock, and build hides the object again.
void FeverAni::init() {
  visible = true;
  if (!_running) {
    _running = true;
    AniMgr::getInstance().advanceClock();
    if (_armature) AniMgr::getInstance().getClock().add(_armature);
    addEventListener(rt::Event::ENTER_FRAME, this, &FeverAni::onFrame);
  }
  // Outside the guard, so a second init while playing restarts "a1" without joining the clock
  // twice.
  if (_armature) _armature->animation().gotoAndPlay("a1");
}

void FeverAni::destroy() {
  visible = false;
  if (!_running) return;
  _running = false;
  if (_armature) AniMgr::getInstance().getClock().remove(_armature.get());
  removeEventListener(rt::Event::ENTER_FRAME, this, &FeverAni::onFrame);
}

void FeverAni::onFrame() {
  AniMgr::getInstance().advanceClock();
}

}  // namespace game
