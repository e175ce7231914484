/*
 * Peels a fruit by dragging a peeler over it, then has the bare flesh cut up. The skin is drawn
 * into a render texture above the flesh; peel() erases it there and stamps the same rectangle on
 * the grid vHit, whose fresh cells fill the bar. A full bar leads to rotate(), which clears the
 * remaining skin, turns the fruit if the row says so and restarts the bar for the cuts that
 * judge() passes to cut(). The potato keeps the peel but hands its cuts to a dicing helper. show()
 * must come first, as it redraws the skin and resets grid, window and bar.
 */
#include "game/cook/cut/PeelCutters.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>
#include <numbers>

#include "game/cook/CookObj.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/render/RenderTexture.h"

namespace game {

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180;

using cutparts::clip;
using cutparts::juggler;

// Fruit layers take no touches: peeling listens on the peeler alone.
std::shared_ptr<rt::Sprite> holder() {
  auto sp = std::make_shared<rt::Sprite>();
  sp->touchable = false;
  return sp;
}

// Truncates towards zero, so -3.7 gives -3, unlike std::floor.
int ix(float v) {
  return static_cast<int>(v);
}

}  // namespace

// A texture index of -1 means the fruit has no such picture. The designated initialisers must keep
// the order of PeelRow's fields.
const PeelRow KiwiSkinObj::ROW = {
    .total = 4,
    .pivotYShare = 0.6f,
    .windowFromPivotX = false,
    .gridTop = 0,
    .peelerTexture = 3,
    .fleshFrame = 0,
    .linesTexture = -1,
    .linesX = 0,
    .linesY = 0,
    .peelerLater = true,
    .peelerY = 20,
    .peelerSlide = 0.3,
    .arrowFromX = true,
    .arrowX = 5,
    .arrowY = 515,
    .turns = true,
    .lineDx = 30,
    .arrowDx = 70,
    .arrowDefault = false,
    .lineStep = 35,
    .sound = CutTemplete::SND_FRUITS,
    .pieceTexture = 2,
    .pieceRadius = 30,
    .pieceX0 = 350,
    .pieceDx = 30,
    .pieceY = 515,
    .crownTexture = -1,
    .crownRadius = 0,
    .crownX = 0,
    .crownY = 0,
};

// gridTop leaves the upper 40% of the fruit out of the grid, so erasing there adds nothing to the
// bar.
const PeelRow PineappleSkinObj::ROW = {
    .total = 5,
    .pivotYShare = 0.7f,
    .windowFromPivotX = false,
    .gridTop = 0.4f,
    .peelerTexture = 4,
    .fleshFrame = 0,
    .linesTexture = -1,
    .linesX = 0,
    .linesY = 0,
    .peelerLater = false,
    .peelerY = 75,
    .peelerSlide = 0.3,
    .arrowFromX = false,
    .arrowX = 240,
    .arrowY = 520,
    .turns = true,
    .lineDx = 50,
    .arrowDx = 0,
    .arrowDefault = true,
    .lineStep = 32,
    .sound = CutTemplete::SND_FRUITS,
    .pieceTexture = 2,
    .pieceRadius = 30,
    .pieceX0 = 380,
    .pieceDx = 30,
    .pieceY = 510,
    .crownTexture = 3,
    .crownRadius = 30,
    .crownX = 100,
    .crownY = 510,
};

// The line, arrow and piece values for cutting are mostly zero because PotatoSkinObj overrides
// showCutGuides() and cut(), the methods that read them. total still counts: rotate() puts it on
// the bar.
const PeelRow PotatoSkinObj::ROW = {
    .total = 10,
    .pivotYShare = 0.5f,
    .windowFromPivotX = true,
    .gridTop = 0,
    .peelerTexture = 4,
    .fleshFrame = 1,
    .linesTexture = 2,
    .linesX = 25,
    .linesY = 1,
    .peelerLater = false,
    .peelerY = 75,
    .peelerSlide = 0.2,
    .arrowFromX = false,
    .arrowX = 240,
    .arrowY = 520,
    .turns = false,
    .lineDx = 0,
    .arrowDx = 0,
    .arrowDefault = false,
    .lineStep = 0,
    .sound = CutTemplete::SND_VEGETABLE,
    .pieceTexture = 3,
    .pieceRadius = 15,
    .pieceX0 = 0,
    .pieceDx = 0,
    .pieceY = 0,
    .crownTexture = -1,
    .crownRadius = 0,
    .crownX = 0,
    .crownY = 0,
};

const DiceRow PotatoSkinObj::DICE = {
    .total = 10,
    .tapFirst = false,
    .tapHintDx = 0,
    .tapHintDy = 0,
    .scoreLineDx = 50,
    .scoreArrowDx = 80,
    .crossLineDx = 45,
    .crossArrowDx = 75,
    .lineStep = 24,
    .sound = CutTemplete::SND_VEGETABLE,
    .swipe = SkinPeelObj::SWIPE,
    .pieces = 5,
    .pieceTexture = 3,
    .pieceRadius = 15,
    .pieceX0 = 450,
    .pieceDx = 20,
    .pieceY = 510,
    .crossStep = 25,
    .arrowStaysFirstCross = false,
};

// --- The peel.

SkinPeelObj::SkinPeelObj(const PeelRow& row, CutTextures textures) : _row(row) {
  _texturesArray = std::move(textures);
  _totalCnt = row.total;
  build();
}

// Defined where rt::RenderTexture is a complete type, which the unique_ptr needs to delete it.
SkinPeelObj::~SkinPeelObj() = default;

void SkinPeelObj::build() {
  _mClip = holder();
  _container = holder();
  _flesh = clip(_texturesArray[1]);
  _flesh->setCurrentFrame(_row.fleshFrame);
  _container->addChild(_flesh);
  if (_row.linesTexture >= 0) {
    _cLine = clip(_texturesArray[static_cast<size_t>(_row.linesTexture)]);
    _cLine->x = static_cast<float>(_row.linesX), _cLine->y = static_cast<float>(_row.linesY);
    _cLine->visible = false;
    _container->addChild(_cLine);
  }
  const rt::Rect fleshBounds = _flesh->localBounds();
  renderT = std::make_unique<rt::RenderTexture>(std::max(1, static_cast<int>(std::ceil(fleshBounds.width))),
                                                std::max(1, static_cast<int>(std::ceil(fleshBounds.height))));
  _canvas = std::make_shared<rt::Image>(renderT->texture());
  _canvas->touchable = false;
  // Added last, so the skin covers flesh and lines, and erased spots let them show through. _skin
  // itself is never added to the display; it only serves as the stamp for drawSkin().
  _container->addChild(_canvas);
  _skin = std::make_shared<rt::Image>(tex(0));

  // The cells over everything the fruit shows; the pineapple's crown lies above them.
  if (_cLine) _cLine->visible = true;
  // The lines are switched on just for this measurement, so that they count towards the bounds.
  const rt::Rect b = _container->getBounds(_container.get());
  if (_cLine) _cLine->visible = false;
  // With gridTop 0.4 and bounds 200 high, the grid starts 80 below the top and is 120 high.
  vHit.measure({b.x, b.y + b.height * _row.gridTop, b.width, b.height * (1 - _row.gridTop)});

  _container->pivotX = std::floor(b.width / 2);
  _container->pivotY = std::floor(b.height * _row.pivotYShare);
  // The window's left edge must meet the fruit's left edge while it is being cut. A turn of -90
  // degrees brings the top edge to the left, at -pivotY from the pivot; the potato does not turn,
  // so its edge stays at -pivotX.
  _windowStart = -(_row.windowFromPivotX ? _container->pivotX : _container->pivotY);
  _mClip->addChild(_container);
  _mClip->clipRect = rt::Rect{_windowStart, _windowStart, WINDOW_W, WINDOW_H};
  addChild(_mClip);

  _peeler = std::make_shared<rt::Image>(tex(static_cast<size_t>(_row.peelerTexture)));
  _peeler->pivotX = std::floor(_peeler->localBounds().width / 2);
  // The pivot lies near the top of the picture, a tenth of the way down, so the peeler's x and y
  // are the point that peels.
  _peeler->pivotY = std::floor(_peeler->localBounds().height / 10);
  _peeler->touchable = false;
  _peeler->visible = false;
  addChild(_peeler);

  eraser = std::make_shared<rt::Quad>(ERASER_W, ERASER_H, 0x000000);
  eraser->pivotX = ERASER_W / 2, eraser->pivotY = ERASER_H / 2;
  // Drawn with ERASE, the quad removes what lies under it in the texture; its black never shows.
  eraser->blendMode = rt::BlendMode::ERASE;
  // The cutter takes touches (on its peeler) only while shown.
  touchable = false;
  visible = false;
}

void SkinPeelObj::show() {
  // Clears whatever an earlier round left. It also hides the cutter and empties the canvas, so
  // visible, touchable and drawSkin() have to follow it.
  destroy();
  visible = true;
  touchable = true;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(PEEL_CELLS);
  _cutCnt = 0;
  _cutFlag = false;
  _type = DIR_PEEL;
  if (rt::Juggler* j = juggler()) {
    j->removeTweens(_container.get());
    j->removeTweens(_peeler.get());
  }
  // Earlier cuts moved the window left and finally away; without this the fruit would stay hidden.
  _mClip->clipRect->x = _windowStart;
  _container->rotation = 0;
  resetCuts();
  if (_row.peelerLater) {
    _peeler->visible = false;
    _peeler->touchable = false;
    later(LISTEN_DELAY, [this] { showTool(); });
  } else {
    showTool();
  }
  vHit.clear();
  drawSkin();
  const int ax = (_row.arrowFromX ? ix(x) : 0) + _row.arrowX, ay = _row.arrowY;
  later(LISTEN_DELAY, [this, ax, ay] {
    showArrow(DIR_DOWN, ax, ay);
    listenPeeler(true);
  });
}

// Can be called at any time after construction, as show() does: listenPeeler(false) does nothing
// when no listener is attached.
void SkinPeelObj::destroy() {
  CutTemplete::destroy();
  listenPeeler(false);
  visible = false;
  touchable = false;
  renderT->clear();
}

void SkinPeelObj::showTool() {
  _peeler->visible = true;
  _peeler->touchable = true;
  _peeler->alpha = 1;
  // The resting place is set first, because the tween below starts at SLIDE_FROM and ends at the
  // current x.
  _peeler->x = 0, _peeler->y = static_cast<float>(_row.peelerY);
  if (rt::Juggler* j = juggler()) j->tween(*_peeler, _row.peelerSlide, {{"x", SLIDE_FROM}}, {.from = true});
}

void SkinPeelObj::drawSkin() {
  renderT->clear();
  if (_skin->texture()) renderT->draw(*_skin);
}

// The flag keeps adding and removing paired, so repeated calls neither attach a second listener
// nor remove a missing one.
void SkinPeelObj::listenPeeler(bool on) {
  if (on && !_peelerListening) {
    _peeler->addEventListener(rt::Event::TOUCH, this, &SkinPeelObj::onPeelerTouch);
  } else if (!on && _peelerListening) {
    _peeler->removeEventListener(rt::Event::TOUCH, this, &SkinPeelObj::onPeelerTouch);
  }
  _peelerListening = on;
}

// Converted to the container's space, which the canvas, eraser and grid share.
rt::Point SkinPeelObj::tip() const {
  return _container->globalToLocal(localToGlobal({_peeler->x, _peeler->y}));
}

void SkinPeelObj::onPeelerTouch(rt::TouchEvent& e) {
  const rt::Touch* touch = e.getTouch(_peeler.get());
  if (!touch) return;
  if (touch->phase() == rt::TouchPhase::BEGAN) {
    hideArrow();
  } else if (touch->phase() == rt::TouchPhase::MOVED) {
    // The peeler follows the finger anywhere; only a downward move takes skin off.
    const rt::Point movement = touch->getMovement(this);
    _peeler->x += movement.x;
    _peeler->y += movement.y;
    if (movement.y > SWIPE) peel(tip());
  }
}

// The eraser's pivot is its centre, so the rectangle stamped on the grid is the one erased. Change
// both together, or the bar will drift from what the player sees.
void SkinPeelObj::peel(rt::Point at) {
  eraser->x = at.x, eraser->y = at.y;
  renderT->draw(*eraser);
  bool full = false;
  vHit.stamp({at.x - ERASER_W / 2, at.y - ERASER_H / 2, ERASER_W, ERASER_H}, [this, &full](int, bool fresh) {
    // Every fresh cell goes on the bar; past the 60th the bar answers no more.
    if (fresh && incBar() && !full) full = true;
    setSoundEffect(SND_PEEL);
  });
  // Acting on the full bar waits until the stamp is done, so rotate() runs once and not in the
  // middle of the walk over the cells.
  if (!full) return;
  if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  rotate();
}

void SkinPeelObj::rotate() {
  renderT->clear();
  _peeler->touchable = false;
  listenPeeler(false);
  rt::Juggler* j = juggler();
  if (j) j->tween(*_peeler, FADE_TIME, {{"alpha", 0.f}});
  _type = DIR_DOWN;
  if (_row.turns && j) j->tween(*_container, TURN_TIME, {{"rotation", -90 * DEG}});
  // Cutting starts only after the turn: the bar now counts cuts instead of cells, 4 for the kiwi,
  // 5 for the pineapple, 10 for the potato.
  later(TURN_TIME, [this] {
    if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
    showCutGuides();
    listen();
  });
}

// --- The cuts after the peel.

void SkinPeelObj::showCutGuides() {
  const int px = ix(x);
  showLine(DIR_DOWN, px + _row.lineDx, DiceRow::GUIDE_Y);
  if (_row.arrowDefault) {
    showArrow(DIR_DOWN);
  } else {
    showArrow(DIR_DOWN, px + _row.arrowDx, DiceRow::GUIDE_Y);
  }
}

void SkinPeelObj::judge(const rt::Touch& touch) {
  // Each cut needs a touch that began in the cutting phase.
  if (touch.phase() == rt::TouchPhase::BEGAN) {
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag && _type == DIR_DOWN && line &&
             cutsDown(touch, SWIPE, *line)) {
    // One touch makes one cut; the finger must lift and begin again for the next.
    _cutFlag = false;
    cut();
  }
}

void SkinPeelObj::cut() {
  const int n = ++_cutCnt;
  if (n == 1) hideArrow();
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(_row.sound);
  // Puts the window's right edge on the line, in the cutter's own coordinates, hiding everything
  // to its right. This needs the line's place before it steps left: for the kiwi at a whole x the
  // edge falls at 30, -5, -40, then -75.
  _mClip->clipRect->x = line->x - WINDOW_W - x;
  line->x -= static_cast<float>(_row.lineStep);
  // Each piece starts further left than the last: the kiwi's at 320, 290, 260 and 230.
  setPhisics(tex(static_cast<size_t>(_row.pieceTexture)), _row.pieceRadius, _row.pieceX0 - _row.pieceDx * n,
             _row.pieceY);
  if (!incBar()) return;
  complete();
  if (_row.crownTexture >= 0)
    setPhisics(tex(static_cast<size_t>(_row.crownTexture)), _row.crownRadius, _row.crownX, _row.crownY);
  // After the last cut the window leaves the fruit altogether, so the uncut rest vanishes with the
  // final piece.
  _mClip->clipRect->x = AWAY_X;
  hideLine();
}

// --- The potato: diced after the peel.

PotatoSkinObj::PotatoSkinObj(CutTextures textures)
    : SkinPeelObj(ROW, std::move(textures)), _dice(*this, DICE) {
  // The base constructor has already built these three, and the row's linesTexture makes sure
  // _cLine exists.
  _dice.attach(_mClip.get(), _container.get(), _cLine.get());
}

// Called from show(), so each round of dicing starts afresh.
void PotatoSkinObj::resetCuts() {
  _dice.reset();
}

void PotatoSkinObj::showCutGuides() {
  _dice.showScoreGuides();
}

// Reached through the base judge(), which has already checked the swipe and used up the touch.
void PotatoSkinObj::cut() {
  _dice.cut();
}

}  // namespace game
