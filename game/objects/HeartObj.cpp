/*
 * Takes a reward piece through its stages: an optional hidden wait, the jump and fall, the rest on
 * the landing line, and the flight. init resets the stage flags so that a pooled piece can start
 * again, update steps the stages counted in frames, and act hands the flight to the juggler, whose
 * delayed call ends it through arrive.
 */
#include "game/objects/HeartObj.h"

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/HeartBtn.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/events/Event.h"

namespace game {
HeartObj::HeartObj(HeartBtn* meter) : _meter(meter) {
  visible = false;
  buildOnce();
}

void HeartObj::build() {
  _heart = Assets::image(*Assets::getAtlas(), "heartObj0000", {.centred = true, .touchable = true});
  _gold = Assets::image(*Assets::getAtlas(), "goldObj0000", {.centred = true, .touchable = true});
  addChild(_heart);
  addChild(_gold);
}

void HeartObj::init(int kind, int value, float px, float py, int staggerIndex, float bottom) {
  ensureBuilt();  // a piece may be started before its layer reaches the stage
  _type = kind == GOLD ? GOLD : HEART;
  exp = value;
  x = px, y = py;
  bottomY = bottom;
  _heart->visible = _type == HEART;
  _gold->visible = _type == GOLD;
  ti = AUTO_COLLECT_FRAMES;
  tiFlag = false;
  _flying = false;
  setScale(1);
  alpha = 1;

  // A launch lower on the screen jumps harder: py = 300 gives between -10 and -13. The sideways
  // drift leans towards x = 240: px = 40 gives 3, which the push of 1 to 2 turns into 1 to 2 or 4
  // to 5.
  sy = static_cast<float>(-5 - py / 600 * 10 - rt::random() * 3);
  const double drift = (240 - px) * 0.015;
  const bool left = rt::random() < 0.5;
  const double push = 1 + rt::random();
  sx = static_cast<float>(left ? drift - push : drift + push);

  if (staggerIndex <= 0) {
    _waitFlag = false;
    waitT = 0;
    moveFlag = true;
    visible = true;
  } else {
    _waitFlag = true;
    waitT = STAGGER_FRAMES * staggerIndex;
    moveFlag = false;
    visible = false;
  }
}

void HeartObj::update() {
  if (_waitFlag) {
    if (--waitT <= 0) {
      _waitFlag = false;
      moveFlag = true;
      visible = true;
    }
  }
  if (moveFlag) {
    x += sx;
    y += sy;
    sy += GRAVITY;
    // The sy > 0 test lets a piece launched below its landing line rise first.
    if (y > bottomY && sy > 0) {
      moveFlag = false;
      tiFlag = true;
      SoundMgr::getInstance().playSound(_type == HEART ? "SOUND_HEART" : "SOUND_COIN");
    }
  }
  if (tiFlag) {
    if (--ti <= 0) act();
  }
}

void HeartObj::act() {
  if (!tiFlag) return;
  // With the flag cleared, neither another touch nor the countdown can start a second flight.
  tiFlag = false;
  _flying = true;
  rt::Juggler& juggler = platform().app->juggler();
  rt::TweenOptions fly;
  fly.transition = rt::Transitions::easeInCirc;
  const bool heart = _type == HEART;
  juggler.tween(
      *this, FLY_SECONDS,
      {{"x", heart ? HEART_TARGET_X : GOLD_TARGET_X}, {"y", heart ? HEART_TARGET_Y : GOLD_TARGET_Y}}, fly);
  juggler.delayedCall(this, FLY_SECONDS, [this] { arrive(); });
}

void HeartObj::settle() {
  if (rt::Juggler* juggler = platform().app ? &platform().app->juggler() : nullptr) {
    juggler->removeTweens(this);
    // A delayed arrive left behind would call upExp a second time, perhaps after the piece was
    // reused.
    juggler->removeDelayedCalls(this);
  }
  moveFlag = _waitFlag = tiFlag = _flying = false;
  visible = false;
  _meter->upExp(*this, false);
}

void HeartObj::arrive() {
  _flying = false;
  SoundMgr::getInstance().playSound(_type == HEART ? "SOUND_HEART" : "SOUND_COIN");
  visible = false;
  _meter->upExp(*this);
}

}  // namespace game
