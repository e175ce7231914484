/*
 * Turns finger movement into the rotation of a tipped body and tells the derived class when the
 * end angle is reached and when the finger lifts. arm() resets the state and opens touch after the
 * slide-in; onTouch() then gathers upward movement in _distance and setBodyAngle() shows it.
 * _pourFlag is read and cleared here but not raised, so onRelease() comes only if the derived
 * class sets the flag. Delayed calls are registered under this object and tweens under _body, and
 * ending it means cancelling both.
 */
#include "game/cook/material/TiltObj.h"

#include "game/Platform.h"
#include "game/manager/SoundMgr.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {

namespace {
// Null when the platform has no app, so callers test it before use.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}
}  // namespace

TiltObj::TiltObj(int restAngle, int endAngle) : _sRot(restAngle), _eRot(endAngle) {
  buildOnce(BuildOn::ADDED);
}

// The delayed functions capture this object, so they must leave the juggler before the memory
// goes.
TiltObj::~TiltObj() {
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_body) j->removeTweens(_body.get());
  }
}

void TiltObj::build() {
  makeParts();
  visible = false;
  touchable = false;
}

void TiltObj::arm(bool frames) {
  visible = true;
  touchable = true;
  _pourFlag = false;
  _psFlag = false;
  rt::Juggler* j = juggler();
  // Calls left from an earlier arming go first; otherwise they could show the arrow or open touch
  // too early.
  if (j) j->removeDelayedCalls(this);
  removeEventListener(rt::Event::TOUCH, this, &TiltObj::onTouch);
  if (_arrow) _arrow->visible = false;
  if (_body) {
    if (j) j->removeTweens(_body.get());
    _body->rotation = static_cast<float>(_sRot * DEG);
    _body->alpha = 1;
    _body->x = 0, _body->y = 0;
    // A "from" tween ends at the present value, so x must already be 0: the body slides from 300
    // to 0.
    if (j) j->tween(*_body, SLIDE_SECONDS, {{"x", SLIDE_DX}}, {.from = true});
  }
  later(TOUCH_DELAY, [this] { showGuide(); });
  later(TOUCH_DELAY, [this] { addEventListener(rt::Event::TOUCH, this, &TiltObj::onTouch); });
  if (frames) addEventListener(rt::Event::ENTER_FRAME, this, &TiltObj::onEnterFrame);
}

void TiltObj::showGuide() {
  if (_arrow) _arrow->visible = true;
}

void TiltObj::hideAndDestroy(double destroyAfter) {
  touchable = false;
  if (_body && juggler()) juggler()->tween(*_body, FADE_SECONDS, {{"alpha", 0.f}});
  later(destroyAfter, [this] { destroy(); });
}

void TiltObj::endTouch() {
  removeEventListener(rt::Event::TOUCH, this, &TiltObj::onTouch);
}

std::uint64_t TiltObj::later(double seconds, std::function<void()> fn) {
  rt::Juggler* j = juggler();
  return j ? j->delayedCall(this, seconds, std::move(fn)) : 0;
}

// Zeroing the id makes a second cancel harmless.
void TiltObj::cancel(std::uint64_t& id) {
  if (id && juggler()) juggler()->cancel(id);
  id = 0;
}

void TiltObj::destroy() {
  visible = false;
  touchable = false;
  endTouch();
  removeEventListener(rt::Event::ENTER_FRAME, this, &TiltObj::onEnterFrame);
  if (rt::Juggler* j = juggler()) {
    j->removeDelayedCalls(this);
    if (_body) j->removeTweens(_body.get());
  }
  _pourFlag = false;
}

void TiltObj::setBodyAngle() {
  if (_body) _body->rotation = static_cast<float>((_sRot + _distance) * DEG);
}

void TiltObj::onTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(this);
  if (!touch) return;
  switch (touch->phase()) {
    case rt::TouchPhase::BEGAN:
      _distance = 0;
      _pourFlag = false;
      _psFlag = false;
      if (_arrow) _arrow->visible = false;
      // Stops a return tween still running, which would fight the finger over the rotation.
      if (_body && juggler()) juggler()->removeTweens(_body.get());
      SoundMgr::getInstance().playSound("SOUND_TOUCH");
      break;
    case rt::TouchPhase::MOVED: {
      const float dy = touch->getMovement(this).y;
      const int span = _eRot - _sRot;
      // Downward movement adds nothing, and once the span is reached this test fails, so
      // onTiltEnd() comes at most once per touch. With rest 0 and end -40 the span is -40: at -38
      // a move of -3.5 gives -41.5, cut to -41, then clamped to -40.
      if (dy < 0 && _distance > span) {
        // Whole degrees: a move of less than a pixel adds nothing.
        _distance = static_cast<int>(static_cast<float>(_distance) + dy);
        if (_distance <= span) {
          _distance = span;
          setBodyAngle();
          onTiltEnd();
          return;
        }
      }
      setBodyAngle();
      break;
    }
    case rt::TouchPhase::ENDED:
      if (_pourFlag) {
        _pourFlag = false;
        onRelease();
      }
      // Turns the body back but leaves _distance as it is until the next BEGAN.
      if (_body && juggler())
        juggler()->tween(*_body, RETURN_SECONDS, {{"rotation", static_cast<float>(_sRot * DEG)}});
      break;
    default:
      break;
  }
}

void TiltObj::onEnterFrame() {
  onFrame();
}

}  // namespace game
