/*
 * Takes the knife's single clip from parked to finished: init() parks it and listens for the end,
 * the owner drives it, and onComplete() tears down before reporting. The listener is held just as
 * long as the place on the clock.
 */
#include "game/cook/ani/CutAni.h"

#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"

namespace game {

CutAni::CutAni() : CookSkelAni("cutter") {}

void CutAni::init(std::function<void()> onComplete) {
  _onComplete = std::move(onComplete);
  visible = true;
  if (!isRunning()) {
    joinClock();
    if (_armature) _armature->addEventListener(rt::ArmatureEvent::COMPLETE, this, &CutAni::onComplete);
  }
  if (_armature) _armature->animation().gotoAndStop("a1", 0);
}

void CutAni::ani() {
  playClip("a1");
}

void CutAni::stop() {
  if (_armature) _armature->animation().stop();
}

void CutAni::play() {
  if (_armature) _armature->animation().play();
}

void CutAni::destroy() {
  // Has to precede leaveClock(), which clears the running state tested here; otherwise the
  // listener would stay registered.
  if (isRunning() && _armature)
    _armature->removeEventListener(rt::ArmatureEvent::COMPLETE, this, &CutAni::onComplete);
  leaveClock();
  visible = false;
}

void CutAni::onComplete(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (ae && ae->animationName() != "a1") return;
  destroy();
  // Moved out first: the callback may start the knife again with a new one.
  auto done = std::move(_onComplete);
  _onComplete = nullptr;
  if (done) done();
}

}  // namespace game
