#include "game/cook/cut/FruitCutters.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>
#include <numbers>

#include "game/Platform.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/events/Touch.h"

namespace game {

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180;
constexpr int GUIDE_Y = 515;

using cutparts::juggler;

using cutparts::picture;

using cutparts::clip;

int ix(float v) {
  return static_cast<int>(v);
}

}  // namespace

// --- Strawberry: a tap lifts the top off, one downward cut over the line halves it.

Strawberry::Strawberry(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 2;
  build();
}

void Strawberry::build() {
  _body0 = picture(tex(0), 0, 0);
  _body1 = picture(tex(1), -20, 0);
  _cover = picture(tex(2), 18, -18);
  addChild(_body0);
  addChild(_body1);
  addChild(_cover);
  visible = false;
}

void Strawberry::show() {
  beginShow(DIR_TOUCH);
  _body0->visible = true;
  _body1->visible = false;
  if (rt::Juggler* j = juggler()) j->removeTweens(_cover.get());
  _cover->alpha = 1;
  _cover->x = 18, _cover->y = -18;
  const int hx = ix(x) + 55, hy = ix(y) - 45;
  armLater([this, hx, hy] { showArrow(DIR_TOUCH, hx, hy); });
}

void Strawberry::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN && _type == DIR_TOUCH) {
    _cutFlag = false;
    tap();
  } else if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag && _type == DIR_DOWN && line &&
             cutsDown(touch, SWIPE, *line)) {
    _cutFlag = false;
    cut();
  }
}

void Strawberry::tap() {
  ++_cutCnt;
  hideArrow();
  _cover->y = -18;
  if (rt::Juggler* j = juggler()) j->tween(*_cover, 0.5, {{"alpha", 0.f}, {"y", -68.f}});
  _type = DIR_DOWN;
  const int lx = ix(x) + 50, ax = ix(x) + 90;
  later(0.5, [this, lx, ax] {
    showLine(DIR_DOWN, lx, GUIDE_Y);
    showArrow(DIR_DOWN, ax, GUIDE_Y);
  });
  setSoundEffect(SND_TOUCH);
  if (incBar()) complete();
}

void Strawberry::cut() {
  ++_cutCnt;
  hideArrow();
  _body0->visible = false;
  _body1->visible = true;
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(SND_FRUITS);
  if (incBar()) {
    hideLine();
    complete();
  }
}

// --- Cherry: the first tap anywhere is the whole of it.

CherryObj::CherryObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 1;
  build();
}

void CherryObj::build() {
  _body = clip(_texturesArray[0]);
  addChild(_body);
  visible = false;
}

void CherryObj::show() {
  beginShow(DIR_TOUCH);
  _body->setCurrentFrame(0);
  const int hx = ix(x) + 80, hy = ix(y) - 30;
  armLater([this, hx, hy] { showArrow(DIR_TOUCH, hx, hy); });
}

void CherryObj::judge(const rt::Touch& touch) {
  if (touch.phase() != rt::TouchPhase::BEGAN) return;
  ++_cutCnt;
  _body->setCurrentFrame(1);
  hideArrow();
  unlisten();
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  if (incBar()) complete();
}

// --- The pluck rule.

const PluckRow RaspberryObj::ROW = {8, 150, 100, 5, 0, 0, 0, 0, 1, 20, 320, 10, 540};
const PluckRow BlueberryObj::ROW = {4, 50, -20, 5, 2, 5, 310, 475, 1, 20, 340, 10, 520};

PluckObj::PluckObj(const PluckRow& row, CutTextures textures) : _row(row) {
  _texturesArray = std::move(textures);
  _totalCnt = row.total;
  build();
}

void PluckObj::build() {
  _body = clip(_texturesArray[0]);
  addChild(_body);
  visible = false;
}

void PluckObj::show() {
  beginShow(DIR_RIGHT);
  _body->setCurrentFrame(0);
  const int axp = ix(x) + _row.arrowDx, ayp = ix(y) + _row.arrowDy;
  armLater([this, axp, ayp] { showArrow(DIR_RIGHT, axp, ayp); });
}

void PluckObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag && touch.getMovement(this).x > _row.swipe) {
    _cutFlag = false;
    pluck();
  }
}

void PluckObj::pluck() {
  if (dirArrow && dirArrow->visible) hideArrow();
  const int n = ++_cutCnt;
  _body->setCurrentFrame(_body->currentFrame() + 1);
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  if (n == 1 && _row.firstTexture > 0) {
    setPhisics(tex(static_cast<size_t>(_row.firstTexture)), _row.firstRadius, _row.firstX, _row.firstY);
  } else {
    setPhisics(tex(static_cast<size_t>(_row.texture)), _row.radius, _row.x0 - _row.dx * n, _row.y);
  }
  if (incBar()) complete();
}

// --- The dice rule.

const DiceRow MangoChopObj::ROW = {8,          true, 5, -175, 33, 73,  35, 75, 40,
                                   SND_FRUITS, 5,    4, 2,    20, 470, 30, 510};

DiceObj::DiceObj(const DiceRow& row, CutTextures textures) : _row(row) {
  _texturesArray = std::move(textures);
  _totalCnt = row.total;
  build();
}

void DiceObj::build() {
  _mClip = std::make_shared<rt::Sprite>();
  _mClip->touchable = false;
  _bodySp = std::make_shared<rt::Sprite>();
  _bodySp->touchable = false;
  _body = clip(_texturesArray[0]);
  _cLine = clip(_texturesArray[1]);
  _cLine->x = 27, _cLine->y = 48;
  _bodySp->addChild(_body);
  _bodySp->addChild(_cLine);
  const rt::Rect b = _bodySp->getBounds(_bodySp.get());
  _bodySp->pivotX = std::floor(b.width / 2);
  _bodySp->pivotY = std::floor(b.height * 0.65f);
  _p = _bodySp->pivotY;
  _mClip->addChild(_bodySp);
  _mClip->clipRect = rt::Rect{-_p, -_p, WINDOW_W, WINDOW_H};
  addChild(_mClip);
  visible = false;
}

void DiceObj::show() {
  beginShow(_row.tapFirst ? DIR_TOUCH : DIR_DOWN);
  _turned = false;
  if (rt::Juggler* j = juggler()) j->removeTweens(_bodySp.get());
  _mClip->clipRect->x = -_p;
  _bodySp->rotation = 0;
  _body->setCurrentFrame(0);
  _cLine->visible = false;
  _cLine->setCurrentFrame(0);
  const int px = ix(x);
  if (_row.tapFirst) {
    const int hx = px + _row.tapHintDx, hy = ix(y) + _row.tapHintDy;
    armLater([this, hx, hy] { showArrow(DIR_TOUCH, hx, hy); });
  } else {
    armLater([this, px] {
      showLine(DIR_DOWN, px + _row.scoreLineDx, GUIDE_Y);
      showArrow(DIR_DOWN, px + _row.scoreArrowDx, GUIDE_Y);
    });
  }
}

void DiceObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN && _type == DIR_TOUCH) {
    _cutFlag = false;
    tap();
  } else if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag && _type == DIR_DOWN && line &&
             cutsDown(touch, _row.swipe, *line)) {
    _cutFlag = false;
    cut();
  }
}

void DiceObj::tap() {
  ++_cutCnt;
  hideArrow();
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  _type = DIR_DOWN;
  _body->setCurrentFrame(1);
  const int px = ix(x);
  later(0.5, [this, px] {
    showLine(DIR_DOWN, px + _row.scoreLineDx, GUIDE_Y);
    showArrow(DIR_DOWN, px + _row.scoreArrowDx, GUIDE_Y);
  });
  if (incBar()) complete();
}

void DiceObj::cut() {
  const int n = ++_cutCnt;
  const int firstCut = _row.tapFirst ? 2 : 1;
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(_row.sound);
  const int px = ix(x);
  if (!_turned) {
    if (n == firstCut) hideArrow();
    line->x -= static_cast<float>(_row.lineStep);
    if (!_cLine->visible) {
      _cLine->visible = true;
      _cLine->setCurrentFrame(0);
    } else {
      _cLine->setCurrentFrame(_cLine->currentFrame() + 1);
    }
    if (_cLine->currentFrame() == _cLine->numFrames() - 1) {
      _turned = true;
      _crossFrom = n + 1;
      hideLine();
      if (rt::Juggler* j = juggler()) j->tween(*_bodySp, TURN_TIME, {{"rotation", -90 * DEG}});
      later(TURN_TIME, [this, px] {
        showLine(DIR_DOWN, px + _row.crossLineDx, GUIDE_Y);
        showArrow(DIR_DOWN, px + _row.crossArrowDx, GUIDE_Y);
      });
    }
  } else {
    // The arrow shown after the turn stays for the first cross cut.
    if (n == _crossFrom + 1) hideArrow();
    _mClip->clipRect->x = line->x - WINDOW_W - x;
    line->x -= static_cast<float>(_row.lineStep);
    for (int k = 0; k < _row.pieces; ++k) {
      setPhisics(tex(static_cast<size_t>(_row.pieceTexture)), _row.pieceRadius,
                 _row.pieceX0 - _row.pieceDx * n, _row.pieceY);
    }
  }
  if (incBar()) {
    _mClip->clipRect->x = -1000;
    hideLine();
    complete();
  }
}

}  // namespace game
