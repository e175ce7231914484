/*
 * Plays a sieving that takes a single swipe. init slides the sieve in, then turns on the hint
 * arrow and touch; a wide enough sideways move calls sift, which sets off the shaking, the
 * shrinking powder, the fade, both reports and the final destroy. The arrow's visibility selects
 * what onFrame moves: the arrow while the sieve waits, the whole group while _distant is above 0.
 * init needs the parts that build makes, and destroy takes down the listeners, calls and tweens
 * again.
 */
#include "game/cook/material/SieveObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/SoundMgr.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

namespace {
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}
}  // namespace

SieveObj::SieveObj() {
  buildOnce(BuildOn::ADDED);
}

SieveObj::~SieveObj() {
  if (rt::Juggler* j = juggler()) {
    // The delayed calls capture a bare this and must go before the object does.
    j->removeDelayedCalls(this);
    if (_group) j->removeTweens(_group.get());
    if (_powder) j->removeTweens(_powder.get());
  }
}

void SieveObj::build() {
  auto atlas = Assets::getAtlasCook();
  _group = std::make_shared<rt::Sprite>();
  auto sieve = std::make_shared<rt::Image>(atlas->getTexture("sieve0000"));
  sieve->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _group->addChild(sieve);
  _powder = std::make_shared<rt::MovieClip>(atlas->getTextures("sievePowder"));
  _powder->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _powder->x = -60, _powder->y = -10;
  _powder->touchable = false;
  _group->addChild(_powder);
  _arrow = std::make_shared<rt::Image>(atlas->getTexture("shakeArrow0000"));
  _arrow->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _arrow->touchable = false;
  _group->addChild(_arrow);
  _stream = MatStream::make("ParticleConfigWideFog", "eatPs0000");
  if (_stream) {
    _stream.setEmitter(-40, 0);
    _group->addChild(_stream.system());
  }
  addChild(_group);
  visible = false;
}

void SieveObj::init(MaterialCallBack callBack, int powderFrame) {
  visible = true;
  _callBack = std::move(callBack);
  // Zero keeps onFrame from writing the group's x while the slide-in tween moves it.
  _distant = 0;
  _ang = 0;
  rt::Juggler* j = juggler();
  if (j) j->removeDelayedCalls(this);
  // Before build there are no parts to arm: the slide, touch and frame listener are skipped, so
  // the object has to be built before init can take effect.
  if (!_group) return;
  _group->removeEventListener(rt::Event::TOUCH, this, &SieveObj::onTouch);
  if (j) {
    j->removeTweens(_group.get());
    j->removeTweens(_powder.get());
  }
  // An earlier sift leaves the group faded and the powder shrunk to 0, so a repeated init restores
  // the alpha here and the scale below.
  _group->alpha = 1;
  _group->x = 0;
  _arrow->visible = false;
  _powder->setCurrentFrame(powderFrame);
  _powder->setScale(1);
  _stream.joinClock();
  if (j) {
    j->tween(*_group, 0.3, {{"x", 300.f}}, {.from = true});
    // Runs as the 0.3 s slide ends, so a swipe cannot start the sieving while the group is still
    // moving in.
    j->delayedCall(this, 0.3, [this] {
      _arrow->visible = true;
      _group->addEventListener(rt::Event::TOUCH, this, &SieveObj::onTouch);
    });
  }
  addEventListener(rt::Event::ENTER_FRAME, this, &SieveObj::onFrame);
}

void SieveObj::destroy() {
  visible = false;
  _stream.clear();
  _stream.leaveClock();
  removeEventListener(rt::Event::ENTER_FRAME, this, &SieveObj::onFrame);
  if (_group) _group->removeEventListener(rt::Event::TOUCH, this, &SieveObj::onTouch);
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_group) j->removeTweens(_group.get());
    if (_powder) j->removeTweens(_powder.get());
  }
}

void SieveObj::onFrame() {
  _ang += PHASE_STEP;
  if (!_group) return;
  if (_arrow->visible) {
    // The sine moves the arrow between x -75 and -25.
    _arrow->x = static_cast<float>(-50 + 25 * std::sin(_ang));
  } else if (_distant > 0) {
    // The swing narrows by DAMPING per frame and stops once _distant is no longer above 0.
    _group->x = static_cast<float>(_distant * std::sin(_ang));
    if (_stream) _stream.system()->setEmitterX(_group->x);
    _distant -= DAMPING;
  }
}

void SieveObj::onTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(_group.get());
  if (!touch) return;
  if (touch->phase() == rt::TouchPhase::BEGAN) {
    SoundMgr::getInstance().playSound("SOUND_TOUCH");
  } else if (touch->phase() == rt::TouchPhase::MOVED && std::abs(touch->getMovement(this).x) > SWIPE_DX) {
    sift();
  }
}

void SieveObj::sift() {
  // One swipe per init: further moves go unheard until init adds the listener again.
  _group->removeEventListener(rt::Event::TOUCH, this, &SieveObj::onTouch);
  _arrow->visible = false;
  _distant = AMPLITUDE;
  _stream.joinClock();
  _stream.emitFor(SIFT_SECONDS);
  // Called through a copy, so the step may call init and replace _callBack while its old function
  // is still running.
  if (MaterialCallBack fn = _callBack) fn(0, 0);
  rt::Juggler* j = juggler();
  if (j) {
    j->tween(*_powder, SIFT_SECONDS, {{"scaleX", 0.f}, {"scaleY", 0.f}});
    j->tween(*_group, SIFT_SECONDS, {{"alpha", 0.f}}, {.delay = FADE_AFTER});
    // destroy removes this object's delayed calls, so the code 1 report reaches the step only if
    // it runs before the destroy queued below.
    j->delayedCall(this, REPORT_AFTER, [this] {
      if (MaterialCallBack fn = _callBack) fn(1, 0);
    });
    j->delayedCall(this, DESTROY_AFTER, [this] { destroy(); });
  }
  SoundMgr::getInstance().playSound("SOUND_SPRAY", 3);
}

}  // namespace game
