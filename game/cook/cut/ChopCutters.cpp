/*
 * Runs an ingredient through slicing and then chopping, and holds the number rows that the dice
 * and chop cutters read. A drag down across the guide line makes one slice; the last slice
 * schedules chopFood(), which restarts the bar, switches the type to DIR_TOUCH and brings in the
 * knife, after which judge() turns each new touch into a chop. Both phases count with _cutCnt, so
 * it goes back to 0 between them. Cut-away parts are hidden by sliding a clip window left, not by
 * changing the pictures.
 */
#include "game/cook/cut/ChopCutters.h"
#include "game/cook/cut/CutParts.h"

#include "game/cook/CookObj.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

// Shared with the dice cutters, so changing it there moves the guides here too.
constexpr int GUIDE_Y = DiceRow::GUIDE_Y;

using cutparts::clip;
using cutparts::juggler;
using cutparts::picture;

// A clip window of fixed size: later code moves only clipRect->x, so the rectangle has to exist
// from the start. Sliding it left hides what lies right of its right edge, at clipRect->x + 480.
std::shared_ptr<rt::Sprite> window() {
  auto sp = std::make_shared<rt::Sprite>();
  sp->touchable = false;
  sp->clipRect = rt::Rect{0, 0, ChopObj::WINDOW_W, ChopObj::WINDOW_H};
  return sp;
}

int ix(float v) {
  return static_cast<int>(v);
}

}  // namespace

// --- Diced by the dice rule.

const DiceRow MeatChopObj::ROW = {
    .total = 10,
    .tapFirst = false,
    .tapHintDx = 0,
    .tapHintDy = 0,
    .scoreLineDx = 50,
    .scoreArrowDx = 80,
    .crossLineDx = 50,
    .crossArrowDx = 80,
    .lineStep = 25,
    .sound = CutTemplete::SND_MEAT,
    .swipe = 2,
    .pieces = 5,
    .pieceTexture = 2,
    .pieceRadius = 15,
    .pieceX0 = 500,  // 350 - 30 (n - 5)
    .pieceDx = 30,
    .pieceY = 510,
    .crossStep = 30,
    .scoreCuts = 5,
    .arrowStaysFirstCross = false,
    .linesX = 22,
    .linesY = 1,
    .pivotXOfPicture = true,
    .pivotYOfPicture = true,
    .pivotYShare = 0.5f,
    .windowExtraLeft = 10,
};

// Fields left out keep DiceRow's defaults, and designated initialisers must follow the order in
// which DiceRow declares its members. At n = 10 a piece drops from 615 - 30 * 10 = 315.
const DiceRow OnionChopObj::ROW = {
    .total = 13,
    .tapFirst = false,
    .tapHintDx = 10,
    .tapHintDy = -140,
    .scoreLineDx = 50,
    .scoreArrowDx = 0,
    .crossLineDx = 35,
    .crossArrowDx = 0,
    .lineStep = 25,
    .sound = CutTemplete::SND_VEGETABLE,
    .swipe = 5,
    .pieces = 1,
    .pieceTexture = 3,
    .pieceRadius = 20,
    .pieceX0 = 615,  // 315 - 30 (n - 10)
    .pieceDx = 30,
    .pieceY = 510,
    .crossStep = 35,
    .scoreLineY = 545,
    .scoreArrowDefault = true,
    .crossArrowDefault = true,
    .arrowStaysFirstCross = false,
    .linesX = 15,
    .linesY = 90,
    .skinTexture = 2,
    .skinX = 0,
    .skinY = 48,
    .pivotXOfPicture = true,
};

// --- Sliced, then chopped.

const ChopRow PaprikaChopObj::ROW = {
    .slices = 4,
    .chops = 4,
    .halving = false,
    .sliceCuts = 4,
    .swipe = 2,
    .armedAtShow = false,
    .lineDx = 150,
    .arrowDx = 0,
    .arrowDefault = true,
    .halvedLineDx = 0,
    .halvedArrowDx = 0,
    .halvedTime = 0,
    .lineStep = 39,
    .windowFollowsLine = false,
    .framePerSlice = true,
    .rows = 1,
    .perRow = 4,
    .picX0 = 160,
    .picDx = 38,
    .picY0 = 20,
    .picDy = 0,
    .ownWindow = false,
    .hintX = 240,
    .hintY = 400,
    .knifeY = 30,
    .knifeInX = 200,
    .strikeX0 = 200,
    .strikeDx = 40,
    .strikeY = 45,
    .riseY = 30,
    .nextX0 = 200,
    .piecesPerChop = 3,
    .pieceRadius = 25,
    .pieceX0 = 360,
    .pieceDx = 25,
    .pieceYs = {480, 510, 540},
    .knifeFades = true,
};

// sliceCuts must not exceed perRow: with six per row, a seventh slice would show picture 6, the
// first of the second row.
const ChopRow CucumberChopObj::ROW = {
    .slices = 8,  // the halving cut and six slices reach 7: the bar never fills before the chops
    .chops = 5,
    .halving = true,
    .sliceCuts = 6,
    .swipe = 5,
    .armedAtShow = true,
    .lineDx = 195,
    .arrowDx = 225,
    .arrowDefault = false,
    .halvedLineDx = 210,
    .halvedArrowDx = 250,
    .halvedTime = 0.8,
    .lineStep = 25,
    .windowFollowsLine = true,
    .framePerSlice = false,
    .rows = 2,
    .perRow = 6,
    .picX0 = 220,
    .picDx = 20,
    .picY0 = 15,
    .picDy = 90,
    .ownWindow = true,
    .hintX = 250,
    .hintY = 400,
    .knifeY = 50,
    .knifeInX = 260,
    .strikeX0 = 260,
    .strikeDx = 35,
    .strikeY = 65,
    .riseY = 30,
    .nextX0 = 250,
    .piecesPerChop = 1,
    .pieceRadius = 20,
    .pieceX0 = 360,
    .pieceDx = 30,
    .pieceYs = {515, 0, 0},
    .knifeFades = false,
};

// Keeps a reference to the row, not a copy, so the row must outlive the cutter; the subclasses
// pass their static ROW.
ChopObj::ChopObj(const ChopRow& row, CutTextures textures) : _row(row), _totalCnt2(row.chops) {
  _texturesArray = std::move(textures);
  _totalCnt = row.slices;
  build();
}

void ChopObj::build() {
  _mClip = window();
  _body = clip(_texturesArray[0]);
  _mClip->addChild(_body);
  addChild(_mClip);
  if (_row.ownWindow) {
    _mClip2 = window();
    addChild(_mClip2);
  }
  // The second window, when there is one, is added after the first and so lies above it. The
  // slices in it stay visible once the ingredient's own window has moved away.
  rt::Sprite& holder = _mClip2 ? *_mClip2 : *_mClip;
  for (int i = 0; i < _row.rows * _row.perRow; ++i) {
    auto pic = picture(tex(1), static_cast<float>(_row.picX0 - _row.picDx * (i % _row.perRow)),
                       static_cast<float>(_row.picY0 + _row.picDy * (i / _row.perRow)));
    pic->visible = false;
    holder.addChild(pic);
    _pictures.push_back(std::move(pic));
  }
  _knife = picture(tex(3));
  _knife->pivotX = 0, _knife->pivotY = 90;
  _knife->visible = false;
  addChild(_knife);
  visible = false;
}

// Undoes what an earlier run leaves behind: moved windows, shown slices, and a knife that may be
// faded to alpha 0 or still be moving.
void ChopObj::show() {
  beginShow(DIR_DOWN);
  _cutFlag = _row.armedAtShow;
  if (rt::Juggler* j = juggler()) j->removeTweens(_knife.get());
  _knife->visible = false;
  _knife->alpha = 1;
  _mClip->clipRect->x = 0;
  if (_mClip2) _mClip2->clipRect->x = 0;
  _body->setCurrentFrame(0);
  for (auto& pic : _pictures) pic->visible = false;
  const int px = ix(x);
  armLater([this, px] {
    showLine(DIR_DOWN, px + _row.lineDx, GUIDE_Y);
    if (_row.arrowDefault) {
      showArrow(DIR_DOWN);
    } else {
      showArrow(DIR_DOWN, px + _row.arrowDx, GUIDE_Y);
    }
  });
}

// A drag cuts at most once per touch: the flag drops with the cut and only the next BEGAN raises
// it. With armedAtShow the first drag counts even if its touch began earlier.
void ChopObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN) {
    // Chops need no arming: every touch that begins is one.
    if (_type == DIR_TOUCH) {
      chop();
    } else {
      _cutFlag = true;
    }
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag && _type == DIR_DOWN && line &&
             cutsDown(touch, _row.swipe, *line)) {
    _cutFlag = false;
    cut();
  }
}

void ChopObj::cut() {
  hideArrow();
  if (_row.halving && _body->currentFrame() == 0) {
    halve();
  } else {
    slice();
  }
}

// Reached only from frame 0, so it happens once per run. The guides return at their own offsets
// when the halves are laid out on frame 2.
void ChopObj::halve() {
  ++_cutCnt;
  _body->setCurrentFrame(1);
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(SND_VEGETABLE);
  hideLine();
  _cutCnt = 0;  // on the bar, but not a slice
  const int px = ix(x);
  later(_row.halvedTime, [this, px] {
    _body->setCurrentFrame(2);
    showLine(DIR_DOWN, px + _row.halvedLineDx, GUIDE_Y);
    showArrow(DIR_DOWN, px + _row.halvedArrowDx, GUIDE_Y);
  });
  if (incBar()) complete();
}

// Slice k shows picture k - 1 of every row: with two rows of six, slice 3 shows pictures 2 and 8,
// both at x 220 - 20 * 2 = 180.
void ChopObj::slice() {
  const int k = ++_cutCnt;
  if (_row.framePerSlice) _body->setCurrentFrame(_body->currentFrame() + 1);
  for (int r = 0; r < _row.rows; ++r) {
    const size_t i = static_cast<size_t>(k - 1 + r * _row.perRow);
    if (i < _pictures.size()) _pictures[i]->visible = true;
  }
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(SND_VEGETABLE);
  if (_row.windowFollowsLine) _mClip->clipRect->x = line->x - WINDOW_W - x;
  line->x -= static_cast<float>(_row.lineStep);
  const bool last = k == _row.sliceCuts;
  if (last) {
    // The window now ends at -1000 + 480 = -520, so nothing of the ingredient shows, only the
    // slices in the other window.
    if (_row.windowFollowsLine) _mClip->clipRect->x = AWAY_X;
    hideLine();
    later(CHOP_DELAY, [this] { chopFood(); });
  }
  // The slicing bar fills (the burst, no score) only where it counts the slices alone.
  if (incBar()) {
    if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  }
}

void ChopObj::chopFood() {
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt2);
  _type = DIR_TOUCH;
  _cutCnt = 0;
  showArrow(DIR_TOUCH, _row.hintX, _row.hintY);
  _knife->visible = true;
  _knife->alpha = 1;
  _knife->x = KNIFE_FROM_X, _knife->y = static_cast<float>(_row.knifeY);
  if (rt::Juggler* j = juggler()) j->tween(*_knife, KNIFE_IN, {{"x", static_cast<float>(_row.knifeInX)}});
}

// Chop n counts from 1. For the peppers, chop 1 strikes at 200 and returns to 200 - 40 = 160, just
// where chop 2 strikes; the cucumber's knife goes from 260 to 250 - 35 = 215, 10 left of its next
// strike at 225.
void ChopObj::chop() {
  hideArrow();
  const int n = ++_cutCnt;
  rt::Juggler* j = juggler();
  // The blade strikes at once, wherever the last chop's return had got to.
  if (j) j->removeTweens(_knife.get());
  _knife->x = static_cast<float>(_row.strikeX0 - _row.strikeDx * (n - 1));
  _knife->y = static_cast<float>(_row.strikeY);
  if (j) {
    j->tween(*_knife, RISE_TIME, {{"y", static_cast<float>(_row.riseY)}}, {.delay = RISE_DELAY});
    j->tween(*_knife, RETURN_TIME, {{"x", static_cast<float>(_row.nextX0 - _row.strikeDx * n)}},
             {.delay = RETURN_DELAY});
  }
  const std::shared_ptr<rt::Sprite>& cutWindow = chopWindow();
  // Uses the strike position, before the return tween moves the knife: a strike at 200 leaves the
  // window from -280 to 200.
  cutWindow->clipRect->x = _knife->x - WINDOW_W;
  setSoundEffect(SND_CHOP);
  for (int p = 0; p < _row.piecesPerChop; ++p)
    setPhisics(tex(2), _row.pieceRadius, _row.pieceX0 - _row.pieceDx * n,
               _row.pieceYs[static_cast<size_t>(p)]);
  if (!incBar()) return;
  // Only the chop that fills the bar gets here; it ends the cutter and hides what is left in the
  // window.
  complete();
  if (_row.knifeFades && j) j->tween(*_knife, FADE_TIME, {{"alpha", 0.f}});
  cutWindow->clipRect->x = AWAY_X;
}

}  // namespace game
