/*
 * Turns finger movement on a container into counted drops. onTouch moves the body and stores the
 * last movement in _p; onFrame reads _p to arm a shake and then to release it through drop, which
 * emits, counts, reports and steps the bar. The drop that fills the bar starts a fade and a
 * delayed destroy. build leaves the object hidden until init arms it, and init first removes
 * pending calls, tweens and the touch listener so that it can be called again.
 */
#include "game/cook/material/ShakeObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}
}  // namespace

ShakeObj::ShakeObj(MaterialCallBack callBack, float pivotYShare, float arrowY)
    : _callBack(std::move(callBack)), _pivotYShare(pivotYShare), _arrowY(arrowY) {
  buildOnce(BuildOn::ADDED);
}

ShakeObj::~ShakeObj() {
  if (rt::Juggler* j = juggler()) {
    // The delayed calls capture a bare this, so they must not outlive the object.
    j->removeDelayedCalls(this);
    if (_body) j->removeTweens(_body.get());
  }
}

void ShakeObj::build() {
  _body = std::make_shared<rt::Image>(bodyTexture());
  _body->pivotX = std::floor(_body->width() / 2);
  // The share sets how far down the picture the body turns: a 200 px high body with a share of
  // 0.75 pivots at y 150.
  _body->pivotY = std::floor(_body->height() * _pivotYShare);
  addChild(_body);
  _arrow = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("shakeArrow0000"));
  _arrow->pivotX = std::floor(_arrow->width() / 2);
  _arrow->pivotY = std::floor(_arrow->height() / 2);
  _arrow->rotation = static_cast<float>(90 * DEG);
  _arrow->x = -80, _arrow->y = _arrowY;
  _arrow->touchable = false;
  addChild(_arrow);
  _stream = makeStream();
  if (_stream) addChild(_stream.system());
  visible = false;
  touchable = false;
}

void ShakeObj::init() {
  visible = true;
  touchable = true;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
  _cnt = 0;
  rt::Juggler* j = juggler();
  if (j) j->removeDelayedCalls(this);
  // Touch stays off until the delayed call below adds the listener again; that delay equals the
  // slide's 0.3 s, so the finger and the slide do not both move the body.
  removeEventListener(rt::Event::TOUCH, this, &ShakeObj::onTouch);
  _stream.joinClock();
  const rt::ParticleColor c = colour();
  _stream.setColor(c, c);
  if (_arrow) _arrow->visible = false;
  if (_body) {
    if (j) j->removeTweens(_body.get());
    _body->rotation = 0;
    _body->alpha = 1;
    _body->x = 0, _body->y = 0;
    // With from set, the tween starts at the given value and ends at the current one, so x must
    // already be 0: the body slides from 300 to 0.
    if (j) j->tween(*_body, SLIDE_SECONDS, {{"x", SLIDE_DX}}, {.from = true});
  }
  if (j) {
    j->delayedCall(this, TOUCH_DELAY, [this] {
      showGuide();
      addEventListener(rt::Event::TOUCH, this, &ShakeObj::onTouch);
    });
  }
  addEventListener(rt::Event::ENTER_FRAME, this, &ShakeObj::onFrame);
}

void ShakeObj::showGuide() {
  if (_arrow) _arrow->visible = true;
}

void ShakeObj::destroy() {
  visible = false;
  touchable = false;
  _stream.clear();
  _stream.leaveClock();
  removeEventListener(rt::Event::TOUCH, this, &ShakeObj::onTouch);
  removeEventListener(rt::Event::ENTER_FRAME, this, &ShakeObj::onFrame);
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_body) j->removeTweens(_body.get());
  }
}

void ShakeObj::onTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(this);
  if (!touch || !_body) return;
  rt::Juggler* j = juggler();
  switch (touch->phase()) {
    case rt::TouchPhase::BEGAN:
      _pourFlag = 0;
      _arrow->visible = false;
      if (j) j->tween(*_body, TURN_SECONDS, {{"rotation", static_cast<float>(-180 * DEG)}});
      SoundMgr::getInstance().playSound("SOUND_TOUCH");
      break;
    case rt::TouchPhase::MOVED:
      _p = touch->getMovement(this);
      _body->x += _p.x;
      _body->y += _p.y;
      break;
    case rt::TouchPhase::ENDED:
      if (j) j->tween(*_body, TURN_SECONDS, {{"x", 0.f}, {"y", 0.f}, {"rotation", 0.f}});
      break;
    default:
      break;
  }
}

void ShakeObj::onFrame() {
  if (_pourFlag == 0) {
    if (_p.y > ARM_DY) {
      _pourFlag = 1;
      _timer = 0;
    }
    return;
  }
  ++_timer;
  // The timer reads 1 on the first frame after arming, so frames 1 to 14 can release a drop and
  // frame 15 returns to idle.
  if (_timer < WINDOW) {
    if (_p.y <= 0) drop();
  } else {
    _pourFlag = 0;
  }
}

// _body is set here: arming needs a movement stored by onTouch, which returns before storing one
// when there is no body.
void ShakeObj::drop() {
  if (const char* s = soundBefore()) SoundMgr::getInstance().playSound(s);
  // Back to idle at once, so the next drop needs a fresh move down to arm it.
  _pourFlag = 0;
  const rt::Point at = dropOffset();
  _stream.setEmitter(_body->x + at.x, _body->y + at.y);
  _stream.emitFor(DROP_SECONDS);
  if (_cnt < _totalCnt) {
    ++_cnt;
    // The third of six drops reports 3 / 6 = 0.5.
    if (MaterialCallBack fn = _callBack) fn(0, _cnt / static_cast<double>(_totalCnt));
    ProgressObj* bar = CookObj::bar();
    // The bar says when it is full; without a bar, the sixth drop finishes the work.
    if (bar ? bar->incBar() : _cnt == _totalCnt) {
      if (bar) bar->clearEff();
      if (MaterialCallBack fn = _callBack) fn(1, 0);
      // Still touchable while it fades: late flicks drop with sound and grains, counting nothing.
      if (rt::Juggler* j = juggler()) {
        j->tween(*_body, FADE_SECONDS, {{"alpha", 0.f}});
        j->delayedCall(this, FADE_SECONDS, [this] { destroy(); });
      }
    }
  }
  if (const char* s = soundAfter()) SoundMgr::getInstance().playSound(s);
}

}  // namespace game
