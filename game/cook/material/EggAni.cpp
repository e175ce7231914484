/*
 * Steps an egg through the clips "a1" to "a5", one for each call of ani(). The outside caller
 * starts "a2"; after that a clip's end opens the tap and schedules a hint, and the tap closes both
 * and starts the next clip, until the last one ends in destroy(). _frm decides which clip's end is
 * heeded, _touchFlag whether a tap counts, and _hintCall holds the waiting hint, 0 meaning none.
 */
#include "game/cook/material/EggAni.h"

#include <string>

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}
}  // namespace

EggAni::EggAni(CookObj* cookObj, MaterialCallBack callBack)
    : CookSkelAni("egg"), _cookObj(cookObj), _callBack(std::move(callBack)) {}

EggAni::~EggAni() {
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_armature) j->removeTweens(_armature.get());
  }
}

void EggAni::listen(bool on) {
  if (!_armature) return;
  if (on) {
    _armature->addEventListener(rt::ArmatureEvent::COMPLETE, this, &EggAni::onClipEnd);
    _armature->addEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &EggAni::onClipEvent);
  } else {
    _armature->removeEventListener(rt::ArmatureEvent::COMPLETE, this, &EggAni::onClipEnd);
    _armature->removeEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &EggAni::onClipEvent);
    // The touch handler is connected later than the other two, by the delayed call in init(), but
    // it is dropped here with them so that re-arming closes the tap as well.
    _armature->removeEventListener(rt::Event::TOUCH, this, &EggAni::onTouch);
  }
}

void EggAni::init() {
  visible = true;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
  rt::Juggler* j = juggler();
  if (j) j->removeDelayedCalls(this);
  _hintCall = 0;
  // Removing before adding keeps a second init() without a destroy() from leaving the old touch
  // handler active during the slide-in.
  listen(false);
  joinClock();
  listen(true);
  _touchFlag = false;
  _frm = 0;
  ani();
  if (_armature && j) {
    j->removeTweens(_armature.get());
    // A tap's squash or a slide may have been cut short, so scale and x go back to rest once the
    // tweens are gone. The slide from 300 then ends at 0.
    _armature->setScale(1);
    _armature->x = 0;
    j->tween(*_armature, 0.3, {{"x", 300.f}}, {.from = true});
    j->delayedCall(this, 0.3,
                   [this] { _armature->addEventListener(rt::Event::TOUCH, this, &EggAni::onTouch); });
  }
}

void EggAni::ani() {
  ++_frm;
  playClip("a" + std::to_string(_frm));
}

void EggAni::destroy() {
  visible = false;
  leaveClock();
  listen(false);
  _touchFlag = false;
  _hintCall = 0;
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_armature) j->removeTweens(_armature.get());
  }
}

void EggAni::onClipEnd(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (!ae) return;
  const std::string& ended = ae->animationName();
  // The end of a clip this egg no longer plays (it was armed again meanwhile) is not this egg's: the
  // first egg's last clip must not end the second egg.
  if (ended != "a" + std::to_string(_frm)) return;
  // "a5" ends the egg. The ends of "a2", "a3" and "a4" open a tap each, three in all, which
  // matches the bar's count of TAPS. "a1" opens nothing, since the next clip is then the step's to
  // start.
  if (ended == "a" + std::to_string(LAST_CLIP)) {
    destroy();
  } else if (ended != "a1") {
    _touchFlag = true;
    // The place is taken when the clip ends, not when the hint appears: an egg at (100, 200) gets
    // its hint at (110, 90).
    const float hx = x + HINT_DX, hy = y + HINT_DY;
    if (rt::Juggler* j = juggler()) {
      if (_hintCall) j->cancel(_hintCall);
      _hintCall = j->delayedCall(this, HINT_DELAY, [this, hx, hy] {
        _hintCall = 0;
        if (_cookObj)
          _cookObj->showTouchGuide(hx, hy);
        else
          rt::trace("cook", "no cooking session for the egg's tap hint");
      });
    }
  }
}

void EggAni::onClipEvent(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (!ae) return;
  if (ae->eventName() == "break") {
    SoundMgr::getInstance().playSound("SOUND_EGG_BREAK");
  } else if (ae->eventName() == "fall") {
    // The callback is called through a local copy, and no member is used after it, so the call may
    // change this object's state.
    if (MaterialCallBack fn = _callBack) fn(1, 0);
    SoundMgr::getInstance().playSound("SOUND_HOOK_OUT");
  }
}

void EggAni::onTouch(rt::TouchEvent& e) {
  if (!_touchFlag || !e.getTouch(_armature.get(), rt::TouchPhase::BEGAN)) return;
  // Closed at once, so a second tap during the next clip does nothing until that clip ends.
  _touchFlag = false;
  rt::Juggler* j = juggler();
  // A tap within the 0.5 s wait must cancel the hint, or it would appear over the clip that is now
  // playing; a hint already on show is hidden below.
  if (_hintCall && j) j->cancel(_hintCall);
  _hintCall = 0;
  if (_cookObj) _cookObj->hideTouchGuide();
  if (ProgressObj* bar = CookObj::bar()) bar->incBar();  // the third tap fills it; no burst for the egg
  ani();
  _armature->scaleX = 1.1f;
  _armature->scaleY = 0.9f;
  if (j)
    j->tween(*_armature, 0.5, {{"scaleX", 1.f}, {"scaleY", 1.f}},
             {.transition = rt::Transitions::easeOutElastic});
  SoundMgr::getInstance().playSound("SOUND_EGG_TOUCH");
}

}  // namespace game
