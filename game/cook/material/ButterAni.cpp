/*
 * Runs a two-clip skeleton animation with a swipe between the clips. init() slides the piece in
 * and starts "a1"; the end of that clip opens the swipe, the swipe starts "a2", and the end of
 * "a2" reports and starts the fade. _frm names the clip in play and _touchFlag tells whether a
 * swipe counts. The timed steps wait on the app's juggler, so init() and destroy() both cancel
 * them.
 */
#include "game/cook/material/ButterAni.h"

#include <string>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"

namespace game {

namespace {
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}
}  // namespace

ButterAni::ButterAni(MaterialCallBack callBack) : CookSkelAni("butter"), _callBack(std::move(callBack)) {}

// The pending calls capture this, so they must not outlive the object.
ButterAni::~ButterAni() {
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_armature) j->removeTweens(_armature.get());
  }
}

void ButterAni::onBuilt() {
  _arrow = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("dirArrow0000"));
  _arrow->x = -130, _arrow->y = -120;
  _arrow->touchable = false;
  _arrow->visible = false;
  addChild(_arrow);
}

void ButterAni::listen(bool on) {
  if (!_armature) return;
  if (on) {
    _armature->addEventListener(rt::ArmatureEvent::COMPLETE, this, &ButterAni::onClipEnd);
    _armature->addEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &ButterAni::onClipEvent);
  } else {
    _armature->removeEventListener(rt::ArmatureEvent::COMPLETE, this, &ButterAni::onClipEnd);
    _armature->removeEventListener(rt::ArmatureEvent::FRAME_EVENT, this, &ButterAni::onClipEvent);
  }
}

void ButterAni::init() {
  visible = true;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
  rt::Juggler* j = juggler();
  if (j) j->removeDelayedCalls(this);
  removeEventListener(rt::Event::TOUCH, this, &ButterAni::onTouch);
  joinClock();
  listen(true);
  if (_armature) {
    // A slide or fade still running would go on writing x or alpha, so it ends before both are
    // reset. The slide-in below needs x at 0 as well: it runs from 300 back to the value set here.
    if (j) j->removeTweens(_armature.get());
    _armature->alpha = 1;
    _armature->x = 0;
  }
  if (_arrow) _arrow->visible = false;
  _touchFlag = false;
  _frm = 0;
  ani();
  if (j) {
    if (_armature) j->tween(*_armature, 0.3, {{"x", 300.f}}, {.from = true});
    // A swipe has to pass two gates: the listener, connected after the 0.3 s slide, and
    // _touchFlag, set at the end of "a1".
    j->delayedCall(this, 0.3, [this] { addEventListener(rt::Event::TOUCH, this, &ButterAni::onTouch); });
  }
}

void ButterAni::ani() {
  ++_frm;
  playClip("a" + std::to_string(_frm));
}

void ButterAni::destroy() {
  visible = false;
  leaveClock();
  listen(false);
  removeEventListener(rt::Event::TOUCH, this, &ButterAni::onTouch);
  _touchFlag = false;
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_armature) j->removeTweens(_armature.get());
  }
}

void ButterAni::onClipEnd(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  // With _frm at 2, a late end of "a1" is ignored.
  if (!ae || ae->animationName() != "a" + std::to_string(_frm)) return;
  if (_frm == 1) {
    if (_arrow) _arrow->visible = true;
    _touchFlag = true;
  } else if (_frm == 2) {
    // The fade and the destroy are scheduled before the callback runs. If the callback arms this
    // object again, init() cancels them; scheduled afterwards, they would hide the new butter half
    // a second later.
    if (rt::Juggler* j = juggler()) {
      j->tween(*_armature, FADE_SECONDS, {{"alpha", 0.f}});
      j->delayedCall(this, FADE_SECONDS, [this] { destroy(); });
    }
    if (MaterialCallBack fn = _callBack) fn(0, 0);
  }
}

void ButterAni::onClipEvent(rt::Event& e) {
  auto* ae = dynamic_cast<rt::ArmatureEvent*>(&e);
  if (!ae) return;
  if (ae->eventName() == "cut")
    SoundMgr::getInstance().playSound("SOUND_HOOK_IN");
  else if (ae->eventName() == "fall")
    SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
}

void ButterAni::onTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(this, rt::TouchPhase::MOVED);
  // A move of exactly 2 px is refused and one of 3 px cuts; an upward move is negative and fails
  // too.
  if (!touch || !_touchFlag || touch->getMovement(this).y <= CUT_DY) return;
  // Closed before ani(), so further moves of the same drag cannot start a third clip.
  _touchFlag = false;
  if (_arrow) _arrow->visible = false;
  if (ProgressObj* bar = CookObj::bar()) bar->incBar();  // fills the bar; no burst for butter
  ani();
}

}  // namespace game
