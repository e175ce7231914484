/*
 * Turns taps, rightward drags and downward cuts into counted steps on fruit pictures. In each
 * cutter show() resets the pictures and arms a delayed guide, judge() filters touches by phase,
 * _type and _cutFlag, and a counted step changes a frame or picture, plays its effects and calls
 * incBar(), whose true result leads to complete(). The plucking and dicing cutters take their
 * numbers from a row held by reference. DiceObj judges touches and owns the pictures, while
 * DiceRule works on them through raw pointers and drives the count, bar and guides of its host.
 */
#include "game/cook/cut/FruitCutters.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>
#include <numbers>

#include "game/Platform.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"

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
  // A fade left over from an earlier tap would keep moving the cover after this reset.
  if (rt::Juggler* j = juggler()) j->removeTweens(_cover.get());
  _cover->alpha = 1;
  _cover->x = 18, _cover->y = -18;
  const int hx = ix(x) + 55, hy = ix(y) - 45;
  armLater([this, hx, hy] { showArrow(DIR_TOUCH, hx, hy); });
}

void Strawberry::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN && _type == DIR_TOUCH) {
    // The touch that taps cannot also cut: the flag comes back when it ends.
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
  // The cover rises 50 px, from -18 to -68, while it fades, and the cutting guides wait the same
  // half second.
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
  // The cut fruit is a picture of its own, hidden since show(), so cutting is a swap of
  // visibility.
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
  // Neither _type nor _cutFlag is consulted here, so ending the listening is what keeps a second
  // tap from being counted.
  unlisten();
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  if (incBar()) complete();
}

// --- The pluck rule.

const PluckRow RaspberryObj::ROW = {8, 150, 100, 5, 0, 0, 0, 0, 1, 20, 320, 10, 540};
// The first pluck drops texture 2 at (310, 475). Plucks 2 to 4 drop texture 1 at x 320, 310 and
// 300, since n also counts the first one.
const PluckRow BlueberryObj::ROW = {4, 50, -20, 5, 2, 5, 310, 475, 1, 20, 340, 10, 520};

// The row is kept by reference and must outlive the cutter, as the static ROW members do.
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
  // The frame is not clamped, so the clip needs total + 1 frames: the raspberry's eight plucks go
  // from frame 0 to 8, which takes nine.
  _body->setCurrentFrame(_body->currentFrame() + 1);
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  // Texture 0 is the body clip, so a firstTexture of 0 can stand for no special first piece.
  if (n == 1 && _row.firstTexture > 0) {
    setPhisics(tex(static_cast<size_t>(_row.firstTexture)), _row.firstRadius, _row.firstX, _row.firstY);
  } else {
    // For the raspberry this gives x 320 - 10 = 310 at pluck 1 and 240 at pluck 8.
    setPhisics(tex(static_cast<size_t>(_row.texture)), _row.radius, _row.x0 - _row.dx * n, _row.y);
  }
  if (incBar()) complete();
}

// --- The dice rule.

const DiceRow MangoChopObj::ROW = {8,          true, 5, -175, 33, 73,  35, 75, 40,
                                   SND_FRUITS, 5,    4, 2,    20, 470, 30, 510};

// The pictures are borrowed: the cutter has to keep them alive, and must attach them before
// reset() or cut() runs.
void DiceRule::attach(rt::Sprite* window, rt::DisplayObject* turning, rt::MovieClip* lines) {
  _window = window, _turning = turning, _lines = lines;
}

void DiceRule::reset() {
  _turned = false;
  _scored = _crossed = 0;
  // A quarter turn still running would rotate the sprite again after the reset.
  if (rt::Juggler* j = juggler()) j->removeTweens(_turning);
  _turning->rotation = 0;
  _lines->visible = false;
  _lines->setCurrentFrame(0);
}

void DiceRule::showScoreGuides() {
  const int px = ix(_host.x);
  _host.showLine(CutTemplete::DIR_DOWN, px + _row.scoreLineDx, _row.scoreLineY);
  if (_row.scoreArrowDefault) {
    _host.showArrow(CutTemplete::DIR_DOWN);
  } else {
    _host.showArrow(CutTemplete::DIR_DOWN, px + _row.scoreArrowDx, GUIDE_Y);
  }
}

void DiceRule::showCrossGuides() {
  const int px = ix(_host.x);
  _host.showLine(CutTemplete::DIR_DOWN, px + _row.crossLineDx, GUIDE_Y);
  if (_row.crossArrowDefault) {
    _host.showArrow(CutTemplete::DIR_DOWN);
  } else {
    _host.showArrow(CutTemplete::DIR_DOWN, px + _row.crossArrowDx, GUIDE_Y);
  }
}

void DiceRule::cut() {
  const std::shared_ptr<rt::Image>& line = CutTemplete::line;
  // The host's count includes opening taps, so n need not start at 1 here. With three frames of
  // scoring lines, the mango's total of 8 is 1 tap, 3 scoring cuts and 4 cross cuts, and the cross
  // cuts get n = 5 to 8.
  const int n = ++_host._cutCnt;
  _host.showCutAni(CutTemplete::DIR_DOWN, ix(line->x), ix(line->y), &_host);
  _host.setSoundEffect(_row.sound);
  if (!_turned) {
    if (++_scored == 1) _host.hideArrow();
    line->x -= static_cast<float>(_row.lineStep);
    // The first scoring cut reveals frame 0 and later ones step on, so k cuts show frame k - 1;
    // with three frames the third cut reaches the last.
    if (!_lines->visible) {
      _lines->visible = true;
      _lines->setCurrentFrame(0);
    } else {
      _lines->setCurrentFrame(_lines->currentFrame() + 1);
    }
    const bool last =
        _row.scoreCuts > 0 ? _scored == _row.scoreCuts : _lines->currentFrame() == _lines->numFrames() - 1;
    if (last) {
      // The next counted cut is a cross cut from here on, while the guides for it wait until the
      // turn has ended.
      _turned = true;
      _host.hideLine();
      if (rt::Juggler* j = juggler()) j->tween(*_turning, TURN_TIME, {{"rotation", -90 * DEG}});
      _host.later(TURN_TIME, [this] { showCrossGuides(); });
    }
  } else {
    if (++_crossed == (_row.arrowStaysFirstCross ? 2 : 1)) _host.hideArrow();
    _window->clipRect->x = line->x - WINDOW_W - _host.x;
    line->x -= static_cast<float>(_row.crossStep > 0 ? _row.crossStep : _row.lineStep);
    // The pieces of one cut share a starting point: the mango drops four cubes at x 470 - 150 =
    // 320 for n = 5 and four at 230 for n = 8.
    for (int k = 0; k < _row.pieces; ++k) {
      _host.setPhisics(_host.tex(static_cast<size_t>(_row.pieceTexture)), _row.pieceRadius,
                       _row.pieceX0 - _row.pieceDx * n, _row.pieceY);
    }
  }
  if (_host.incBar()) {
    // The window now ends at -1000 + 480 = -520, which takes the rest of the ingredient out of
    // view.
    _window->clipRect->x = AWAY_X;
    _host.hideLine();
    _host.complete();
  }
}

// _dice receives *this while the cutter is still being constructed, which works because its
// constructor just stores the reference. build() comes last, as it needs the textures and the row.
DiceObj::DiceObj(const DiceRow& row, CutTextures textures) : _row(row), _dice(*this, row) {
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
  _cLine = clip(_texturesArray[static_cast<size_t>(_row.linesTexture)]);
  _cLine->x = static_cast<float>(_row.linesX), _cLine->y = static_cast<float>(_row.linesY);
  _bodySp->addChild(_body);
  _bodySp->addChild(_cLine);
  // Without a skin texture _skin stays null, and show() and tap() choose their path by that.
  if (_row.skinTexture >= 0) {
    _skin = clip(_texturesArray[static_cast<size_t>(_row.skinTexture)]);
    _skin->x = static_cast<float>(_row.skinX), _skin->y = static_cast<float>(_row.skinY);
    _bodySp->addChild(_skin);
  }
  // Both sizes are taken in the sprite's own space once its pictures are in and before the pivot
  // is set. The row then picks the whole sprite, lines and skin included, or the ingredient alone.
  const rt::Rect b = _bodySp->getBounds(_bodySp.get());
  const rt::Rect pic = _body->getBounds(_bodySp.get());
  _bodySp->pivotX = std::floor((_row.pivotXOfPicture ? pic.width : b.width) / 2);
  // A height of 150 with the share 0.65 puts the pivot at floor(97.5) = 97.
  _bodySp->pivotY = std::floor((_row.pivotYOfPicture ? pic.height : b.height) * _row.pivotYShare);
  _p = _bodySp->pivotY;
  _mClip->addChild(_bodySp);
  _mClip->clipRect = rt::Rect{-_p, -_p, WINDOW_W, WINDOW_H};
  addChild(_mClip);
  _dice.attach(_mClip.get(), _bodySp.get(), _cLine.get());
  visible = false;
}

void DiceObj::show() {
  // A row with a skin opens by taps even when tapFirst is false.
  const bool taps = _row.tapFirst || _skin;
  beginShow(taps ? DIR_TOUCH : DIR_DOWN);
  _dice.reset();
  // The extra shifts the window without widening it: with a p of 97 and an extra of 20 it spans
  // -117 to 363.
  _mClip->clipRect->x = -_p - static_cast<float>(_row.windowExtraLeft);
  _body->setCurrentFrame(0);
  if (_skin) _skin->setCurrentFrame(0);
  if (taps) {
    const int hx = ix(x) + _row.tapHintDx, hy = ix(y) + _row.tapHintDy;
    armLater([this, hx, hy] { showArrow(DIR_TOUCH, hx, hy); });
  } else {
    armLater([this] { _dice.showScoreGuides(); });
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
    _dice.cut();
  }
}

void DiceObj::tap() {
  // A tap opens the fruit at once, or takes one frame of the skin off; the last one starts the cuts.
  if (++_cutCnt == 1) hideArrow();
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  bool opened = true;
  if (_skin) {
    const int last = _skin->numFrames() - 1;
    if (_skin->currentFrame() < last) _skin->setCurrentFrame(_skin->currentFrame() + 1);
    opened = _skin->currentFrame() == last;
  } else {
    _body->setCurrentFrame(1);
  }
  if (opened) {
    // Once the type changes, further presses are not taken as taps, so neither body nor skin is
    // advanced while the guides wait.
    _type = DIR_DOWN;
    later(0.5, [this] { _dice.showScoreGuides(); });
  }
  if (incBar()) complete();
}

}  // namespace game
