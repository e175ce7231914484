/*
 * Tips a bag and spreads its effects over time: the main stream starts with the pour, while the
 * second stream, the report and the bar step follow after the bag's delay. The unit that fills the
 * bar ends the pour: its callback stops the sound, ends the streams, fades the bag and reports
 * code 1. _secondCall holds the pending start or tail of the second stream, so that a newer one
 * can replace it.
 */
#include "game/cook/material/PowderObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {
std::string knownName(const std::string& name) {
  if (name == PowderObj::POWDER || name == PowderObj::POPCORN) return name;
  rt::trace("cook", "no powder bag \"" + name + "\", pouring powder");
  return PowderObj::POWDER;
}
}  // namespace

PowderObj::PowderObj(CookObj* cookObj, MaterialCallBack callBack, const std::string& name)
    : PourObj(cookObj, std::move(callBack), REST, END), _name(knownName(name)) {
  _delay = _name == POPCORN ? POPCORN_DELAY : POWDER_DELAY;
}

void PowderObj::makeParts() {
  if (_name == POWDER) {
    _main = MatStream::make("ParticleConfigPowder", "oilPs0000");
    _main.setEmitter(-100, 55);
    _second = MatStream::make("ParticleConfigPowder2", "oilPs0000");
    if (_second) _second.system()->x = -110, _second.system()->y = 170;
  } else {
    // A popcorn bag leaves _second empty; later calls on it do nothing, so they need no test of
    // the bag.
    _main = MatStream::make("ParticleConfigPopcorn", "popcornPs0000");
    _main.setEmitter(-95, 55);
  }
  if (_main) addChild(_main.system());
  if (_second) addChild(_second.system());

  auto atlas = Assets::getAtlasCook();
  auto body = std::make_shared<rt::Image>(atlas->getTexture(_name + "0000"));
  body->pivotX = std::floor(body->width() / 2);
  body->pivotY = std::floor(body->height() / 2);
  _body = body;
  addChild(_body);

  _arrow = std::make_shared<rt::Image>(atlas->getTexture("dirArrow0000"));
  _arrow->pivotX = std::floor(_arrow->width() / 2);
  _arrow->pivotY = std::floor(_arrow->height() / 2);
  _arrow->rotation = static_cast<float>(180 * DEG);
  _arrow->x = 60, _arrow->y = -20;
  _arrow->touchable = false;
  addChild(_arrow);
}

void PowderObj::init() {
  armPour();
  _secondCall = 0;
  _main.joinClock();
  _second.joinClock();
}

void PowderObj::destroy() {
  PourObj::destroy();
  _secondCall = 0;
  for (MatStream* s : {&_main, &_second}) {
    s->clear();
    s->leaveClock();
  }
}

void PowderObj::startStreams() {
  _main.start();
  cancel(_secondCall);
  _secondCall = later(_delay, [this] {
    _secondCall = 0;
    _second.start();
  });
}

void PowderObj::onRelease() {
  _main.emitFor(TAIL);
  // A release before the delay is over cancels the pending full start, so the second stream emits
  // only its short tail.
  cancel(_secondCall);
  _secondCall = later(_delay, [this] {
    _secondCall = 0;
    _second.emitFor(TAIL);
  });
  stopPourSound();
}

void PowderObj::pourStep(int n) {
  // n is captured by value because _compCnt moves on during the delay: unit 40 of a powder bag
  // reports 40 / 100 = 0.4 once its delay of 0.9 has passed.
  later(_delay, [this, n] {
    report(0, n / static_cast<double>(_totalCnt));
    if (!advanceBar(n)) return;
    if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
    stopPourSound();
    _main.stop();
    cancel(_secondCall);
    _second.emitFor(TAIL);
    hideAndDestroy(FADE_SECONDS);
    report(1);
  });
}

}  // namespace game
