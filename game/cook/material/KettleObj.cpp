/*
 * Builds a kettle with one particle stream and turns the base class's pouring callbacks into
 * stream, sound and report actions. init() arms the pour and colours the stream, startStreams()
 * and onRelease() follow the finger, and pourStep() reports progress until the bar is done, then
 * schedules the completion and the removal.
 */
#include "game/cook/material/KettleObj.h"

#include <cmath>
#include <string>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

// Rows are indexed by BROWN to WHITE, so their order must match those constants. Each row lists
// the end colour before the start colour: brown particles start with green 0.3 and end with 0.2.
// The last four rows hold the same colour twice, so those streams do not change hue.
const std::array<KettleObj::Colour, 6> KettleObj::COLOURS{{
    {{0.7f, 0.2f, 0.2f, 1}, {0.7f, 0.3f, 0.2f, 1}},
    {{0.3f, 0.8f, 1, 1}, {0.3f, 0.9f, 1, 1}},
    {{1, 0, 0, 1}, {1, 0, 0, 1}},
    {{1, 0.9f, 0.2f, 1}, {1, 0.9f, 0.2f, 1}},
    {{1, 0.3f, 0.6f, 1}, {1, 0.3f, 0.6f, 1}},
    {{1, 0.9f, 1, 1}, {1, 0.9f, 1, 1}},
}};

KettleObj::KettleObj(CookObj* cookObj, MaterialCallBack callBack)
    : PourObj(cookObj, std::move(callBack), REST, END) {}

void KettleObj::makeParts() {
  auto atlas = Assets::getAtlasCook();
  auto group = std::make_shared<rt::Sprite>();
  auto kettle = std::make_shared<rt::Image>(atlas->getTexture("kettle0000"));
  group->addChild(kettle);
  _liquid = std::make_shared<rt::MovieClip>(atlas->getTextures("kettleLiquid"));
  _liquid->x = 27, _liquid->y = 19;
  group->addChild(_liquid);
  // The pivot is measured on the kettle picture alone, so the liquid picture beside it in the
  // group cannot shift the point it tips about.
  group->pivotX = std::floor(kettle->width() * 0.35f);
  group->pivotY = std::floor(kettle->height() * 0.5f);
  _body = group;
  addChild(_body);

  _arrow = std::make_shared<rt::Image>(atlas->getTexture("dirArrow0000"));
  _arrow->pivotX = std::floor(_arrow->width() / 2);
  _arrow->pivotY = std::floor(_arrow->height() / 2);
  _arrow->rotation = static_cast<float>(180 * DEG);
  _arrow->x = 50, _arrow->y = -50;
  _arrow->touchable = false;
  addChild(_arrow);

  _stream = MatStream::make("ParticleConfigKettle", "oilPs0000");
  if (_stream) {
    _stream.setEmitter(-70, 10);
    addChild(_stream.system());
  }
}

void KettleObj::init(int colour, int liquidFrame) {
  // The check comes before the table is indexed: -1 or 6 would read outside its six rows.
  if (colour < 0 || colour >= static_cast<int>(COLOURS.size())) {
    rt::trace("cook", "no kettle colour " + std::to_string(colour) + ", pouring brown");
    colour = BROWN;
  }
  armPour();
  _stream.joinClock();
  _stream.setColor(COLOURS[colour].start, COLOURS[colour].end);
  if (_liquid) _liquid->setCurrentFrame(liquidFrame);
}

void KettleObj::destroy() {
  PourObj::destroy();
  if (_stream.onClock()) {
    _stream.clear();
    _stream.leaveClock();
  }
}

void KettleObj::startStreams() {
  _stream.start();
}

void KettleObj::onRelease() {
  // The stream runs on for 0.1 s instead of stopping dead.
  _stream.emitFor(TAIL);
  stopPourSound();
}

void KettleObj::pourStep(int n) {
  // The cast keeps the fraction: with a _totalCnt of 40, n = 10 reports 0.25, where whole-number
  // division would give 0. This report goes out before the bar is advanced, so the last frame is
  // reported too.
  report(0, n / static_cast<double>(_totalCnt));
  if (!advanceBar(n)) return;
  if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  stopPourSound();
  _stream.emitFor(TAIL);
  // The report is scheduled before the destroy that falls on the same moment, so the destroy (which
  // cancels what is pending) comes after it and the step always moves on.
  later(FINISH_SECONDS, [this] { report(1); });
  hideAndDestroy(FINISH_SECONDS);
}

}  // namespace game
