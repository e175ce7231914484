/*
 * Plays the repeated slicing of an ingredient, with each variation read from a SliceRow. build
 * makes the picture as a clipped image, a frame clip or a set of rings; show resets it and arms
 * the guides; judge lets through one cut per touch; and cut updates the picture, moves the guide,
 * drops pieces and advances the bar. The guide's position is the shared state: the slash and the
 * clip window are both placed from it, so it may move only after they have used it. Stage and
 * cutter coordinates meet here, because the shared line stands on the stage while the clip window
 * and the own guide belong to the cutter.
 */
#include "game/cook/cut/SliceObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "runtime/display/Touch.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

namespace {

using R = SliceRow;
using C = CutTemplete;
constexpr int Y = 515;

/// A row of the plain slice table: line and arrow at y 515, one piece of texture 1 a cut.
R slice(const char* name, int id, int total, bool lineRel, int lineX, bool arrowDefault, int arrowX,
        int arrowY, int sound, int step, int radius, int x0, int dx, int pieceY, float swipe) {
  // Value initialisation keeps the defaults of the struct, so a field not set below means no
  // quirk: one pass, no angle, ended by the bar.
  R r{};
  r.name = name, r.id = id, r.total = total, r.body = R::WINDOW;
  r.lineRelative = lineRel, r.lineX = lineX, r.lineY = Y;
  r.arrowDefault = arrowDefault, r.arrowX = arrowX, r.arrowY = arrowY;
  r.sound = sound, r.step = step, r.swipe = swipe;
  r.pieces = R::ONE, r.pieceTexture = 1, r.radius = radius, r.pieceX0 = x0, r.pieceDx = dx, r.pieceY = pieceY;
  return r;
}
// Takes a copy of a row, lets f overwrite some fields and returns it, so that a member's quirks
// can stand inside the table's initialiser list.
template <class F>
R with(R r, F f) {
  f(r);
  return r;
}
// A row that uses the base's arrow place; the two zeros are arrow coordinates that placeGuides
// then ignores.
R def(const char* name, int id, int total, bool lineRel, int lineX, int sound, int step, int radius, int x0,
      int dx, int pieceY, float swipe) {
  return slice(name, id, total, lineRel, lineX, true, 0, 0, sound, step, radius, x0, dx, pieceY, swipe);
}
// A row whose line and arrow are both offset from the cutter's x. Pieces start at y 510 unless the
// row is altered through with.
R rel(const char* name, int id, int total, int lineX, int arrowX, int arrowY, int sound, int step, int radius,
      int x0, int dx, float swipe) {
  return slice(name, id, total, true, lineX, false, arrowX, arrowY, sound, step, radius, x0, dx, 510, swipe);
}

std::vector<SliceRow> makeRows() {
  const int M = C::SND_MEAT, F = C::SND_FRUITS, V = C::SND_VEGETABLE;
  std::vector<SliceRow> rows = {
      rel("SausageObj", C::SAUSAGE, 6, 200, 250, Y, M, 38, 30, 380, 30, 2),
      def("CheeseObj", C::CHEESE, 5, false, 235, M, 30, 30, 360, 20, 510, 2),
      with(def("SquidObj", C::SQUID, 6, false, 292, M, 22, 22, 360, 20, 520, 2),
           [](R& r) { r.body = R::RINGS, r.pieces = R::RING, r.end = R::OWN_COUNT; }),
      def("MeatObj", C::MEAT, 5, true, 110, M, 25, 22, 320, 20, 510, 2),
      def("GarlicObj", C::GARLIC, 3, false, 252, M, 24, 22, 300, 20, 520, 2),
      with(def("PotatoObj", C::POTATO, 6, false, 280, M, 24, 18, 320, 20, 520, 2),
           [](R& r) { r.end = R::OWN_COUNT; }),
      def("MushroomObj", C::MUSHROOM, 3, false, 260, M, 30, 22, 315, 20, 510, 2),
      def("PaprikaObj", C::RPAPRIKA, 4, false, 270, M, 39, 35, 320, 20, 510, 2),
      with(def("HotPepperObj", C::HOTPEPPER, 5, false, 280, M, 30, 22, 330, 20, 510, 2),
           [](R& r) { r.end = R::OWN_COUNT; }),
      def("KiwiObj", C::KIWI, 4, false, 265, F, 32, 30, 360, 20, 510, 2),
      def("LemonObj", C::LEMON, 4, false, 270, F, 40, 30, 360, 20, 510, 2),
      rel("OrangeObj", C::ORANGE, 4, 100, 140, Y, F, 30, 30, 330, 25, 2),
      def("CucumberObj", C::CUCUMBER, 8, true, 280, F, 38, 30, 410, 30, 510, 5),
      def("ChickenObj", C::CHICKEN, 9, true, 220, M, 25, 15, 360, 23, 510, 5),
      rel("OctopusObj", C::OCTOPUS, 5, 175, 220, 510, M, 40, 25, 320, 20, 2),
      rel("TunaObj", C::TUNA, 4, 190, 235, 510, M, 48, 20, 350, 30, 2),
      rel("EggRollObj", C::EGGROLL, 5, 240, 275, Y, M, 55, 30, 390, 45, 2),
      with(rel("LeekObj", C::LEEK, 9, 280, 340, Y, M, 33, 20, 380, 30, 2), [](R& r) { r.switchAt = 5; }),
      rel("FishCakeFObj", C::FISHCAKE_FLOWER, 5, 125, 200, Y, M, 30, 30, 320, 25, 2),
      with(rel("CabbageWObj", C::CABBAGE_WINTER, 3, 170, 270, Y, V, 80, 0, 380, 70, 2),
           [](R& r) { r.pieces = R::THREE_OWN; }),
      rel("PorkObj", C::PORK, 4, 150, 200, Y, M, 45, 30, 360, 40, 2),
      rel("SausageLObj", C::SAUSAGEL, 7, 270, 310, Y, M, 40, 30, 400, 35, 2),
      rel("FishCakeObj", C::FISHCAKE, 6, 240, 280, Y, M, 45, 25, 370, 40, 2),
      with(rel("SausageSObj", C::SAUSAGES, 2, 0, 80, Y, M, 18, 0, 0, 0, 2),
           [](R& r) { r.body = R::FRAMES, r.pieces = R::NONE, r.ownGuide = true; }),
      rel("LettuceChopObj", C::LETTUCE_CHOP, 4, 130, 180, Y, V, 40, 20, 325, 30, 2),
      with(rel("KimchiObj", C::KIMCHI, 2, 190, 300, Y, M, 90, 50, 400, 80, 2),
           [](R& r) { r.windowStays = true; }),
      with(rel("MangoObj", C::MANGO, 5, 180, 220, Y, F, 40, 30, 360, 40, 2), [](R& r) { r.pieceY = 515; }),
      with(rel("CucumberDObj", C::CUCUMBER_DIAGNOL, 17, 315, 345, 550, V, 42, 25, 400, 45, 5),
           [](R& r) {
             r.body = R::FRAMES, r.lineY = 525, r.pieceY = 520;
             r.dir = C::DIR_LEFT_DOWN, r.angle = 55, r.swipeLeft = 5;
             // Cuts 1 to 9 step by 42. The line then restarts 345 right of the cutter, and cuts 10
             // to 17 step by 46.
             r.passAt = 9, r.pass2LineX = 345, r.pass2ArrowX = 375, r.pass2Step = 46;
             r.pieceFrom = 10;
           }),
      rel("PickleObj", C::PICKLE, 6, 230, 280, Y, F, 40, 30, 400, 35, 2),
      with(rel("PorkBellyObj", C::PORKBELLY, 5, 190, 250, Y, M, 45, 20, 360, 40, 2),
           [](R& r) { r.pieces = R::THREE; }),
      rel("TofuObj", C::TOFU, 5, 130, 180, Y, M, 30, 30, 360, 20, 2),
      with(rel("ChickenBObj", C::CHICKENB, 4, 200, 250, Y, M, 60, 40, 360, 50, 5),
           [](R& r) { r.pieces = R::PER_CUT; }),
      with(rel("MackerelObj", C::MACKEREL, 2, 235, 285, Y, M, 147, 0, 0, 0, 5),
           [](R& r) { r.pieces = R::NONE, r.narrowAtLast = true, r.windowStays = true; }),
      with(rel("RollCakeObj", C::ROLLCAKE, 3, 195, 235, Y, M, 50, 0, 0, 0, 5),
           [](R& r) { r.body = R::FRAMES, r.pieces = R::NONE, r.hideArrowEveryCut = true; }),
      rel("SweetPotatoObj", C::SWEETPOTATO, 5, 165, 205, Y, V, 35, 30, 340, 30, 2),
  };
  return rows;
}

// The rings of the squid in its own frame, right to left, then the rest of it.
constexpr rt::Point RING_AT[] = {{186, 68}, {164, 80}, {140, 74}, {116, 68}, {90, 60}, {60, 50}, {0, 0}};
// Must equal the length of RING_AT. Six cuts hide entries 0 to 5 and entry 6 remains.
constexpr int RING_PICTURES = 7;
// Three leaves a cut of the winter cabbage: heights in drop order, radius by cut.
constexpr int LEAF_Y[] = {480, 540, 510};
// Indexed by cut number less one, so a THREE_OWN row can have at most three cuts.
constexpr int LEAF_RADIUS[] = {35, 30, 20};

int ix(float v) {
  return static_cast<int>(v);
}

}  // namespace

// Built once on first use. Each cutter keeps a reference to its row, so the vector must stay
// unchanged.
const std::vector<SliceRow>& SliceObj::rows() {
  static const std::vector<SliceRow> all = makeRows();
  return all;
}

const SliceRow* SliceObj::rowOf(int id) {
  for (const SliceRow& r : rows()) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// Rings are tested first, because their piece kind would otherwise fall to the default of 2. The
// leek needs 3 entries, ChickenBObj 1 + 4 = 5 and the winter cabbage 1 + 3 * 3 = 10.
int SliceObj::texturesNeeded(const SliceRow& row) {
  if (row.body == SliceRow::RINGS) return RING_PICTURES;
  switch (row.pieces) {
    case SliceRow::ONE:
      return row.switchAt ? 3 : 2;
    case SliceRow::PER_CUT:
      return 1 + row.total;
    case SliceRow::THREE_OWN:
      return 1 + 3 * row.total;
    case SliceRow::NONE:
      return 1;
    default:
      return 2;
  }
}

// The uncut frame plus one for each cut.
int SliceObj::framesNeeded(const SliceRow& row) {
  return row.body == SliceRow::FRAMES ? row.total + 1 : 1;
}

SliceObj::SliceObj(const SliceRow& row, CutTextures textures) : _row(row) {
  // The textures must be stored before build, which creates the pictures from them.
  _texturesArray = std::move(textures);
  _totalCnt = row.total;
  build();
}

void SliceObj::build() {
  _mClip = std::make_shared<rt::Sprite>();
  _mClip->touchable = false;
  if (_row.body == SliceRow::RINGS) {
    for (int i = 0; i < RING_PICTURES; ++i) {
      auto ring = std::make_shared<rt::Image>(tex(static_cast<size_t>(i)));
      ring->x = RING_AT[i].x, ring->y = RING_AT[i].y;
      ring->touchable = false;
      _mClip->addChild(ring);
      _rings.push_back(ring);
    }
  } else if (_row.body == SliceRow::FRAMES) {
    auto clip = std::make_shared<rt::MovieClip>(_texturesArray[0]);
    clip->loop = false;
    clip->stop();
    _body = clip;
  } else {
    _body = std::make_shared<rt::Image>(tex(0));
    // Only this kind gets a clip rectangle. show and finish test for it, while cut relies on it in
    // its last two branches.
    _mClip->clipRect = rt::Rect{0, 0, WINDOW_W, WINDOW_H};
  }
  if (_body) {
    _body->touchable = false;
    _mClip->addChild(_body);
  }
  addChild(_mClip);
  if (_row.ownGuide) {
    _lineS = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("lineS0000"));
    _lineS->pivotX = std::floor(_lineS->localBounds().width / 2);
    _lineS->pivotY = std::floor(_lineS->localBounds().height / 2);
    _lineS->x = OWN_GUIDE_X, _lineS->y = OWN_GUIDE_Y;
    _lineS->touchable = false;
    // Added to the cutter and not to the clip holder, so its position is in the cutter's frame.
    addChild(_lineS);
  }
  visible = false;
}

// Undoes what an earlier run changed, namely the window, hidden rings, frame and own guide, so the
// same cutter can be shown again.
void SliceObj::show() {
  beginShow(_row.dir);
  if (_mClip->clipRect) *_mClip->clipRect = rt::Rect{0, 0, WINDOW_W, WINDOW_H};
  for (auto& ring : _rings) ring->visible = true;
  // The cast gives null for a plain image and for the missing body of the ring kind, so both are
  // passed over.
  if (auto* clip = dynamic_cast<rt::MovieClip*>(_body.get())) clip->setCurrentFrame(0);
  if (_lineS) {
    _lineS->visible = true;
    _lineS->x = OWN_GUIDE_X;
  }
  // Kept for the second pass, which places its line and arrow from the same x as the first.
  _showX = ix(x);
  const int lx = _row.lineRelative ? _showX + _row.lineX : _row.lineX;
  const int ax = _showX + _row.arrowX;
  armLater([this, lx, ax] { placeGuides(lx, ax); });
}

void SliceObj::placeGuides(int lx, int ax) {
  if (!_row.ownGuide) showLine(_row.dir, lx, _row.lineY, 1, 1, _row.angle);
  if (_row.arrowDefault) {
    showArrow(_row.dir);
  } else {
    // An angle of -1 means none is set. showLine takes it as it is, but the arrow is given 0
    // instead.
    showArrow(_row.dir, ax, _row.arrowY, _row.angle == -1 ? 0 : _row.angle);
  }
}

// Either the cutter's own guide, in its local frame, or the shared line, in stage coordinates. It
// can be null, which judge checks before allowing a cut.
rt::Image* SliceObj::guide() const {
  return _row.ownGuide ? _lineS.get() : line.get();
}

void SliceObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
    return;
  }
  // A cut clears _cutFlag and the end of a touch sets it, so each further slice needs a new touch.
  if (touch.phase() != rt::TouchPhase::MOVED || !_cutFlag) return;
  rt::Image* g = guide();
  if (!g || !cutsDown(touch, _row.swipe, *g)) return;
  // The diagonal kind must also go left: with a limit of 5, a move of -5 is refused and -6 passes.
  if (_row.swipeLeft > 0 && !(touch.getMovement(this).x < -_row.swipeLeft)) return;
  _cutFlag = false;
  cut();
}

void SliceObj::cut() {
  const int n = ++_cutCnt;
  // The arrow goes at the first cut of each pass. With passAt 9 that means cuts 1 and 10, as the
  // arrow is shown again after cut 9.
  if (n == 1 || (_row.passAt && n == _row.passAt + 1)) hideArrow();
  if (_row.hideArrowEveryCut && dirArrow && dirArrow->visible) hideArrow();
  rt::Image* g = guide();
  // The slash goes where the guide stands on the board; the own guide lives in the cutter's frame.
  const rt::Point at = _row.ownGuide ? localToGlobal({g->x, g->y}) : rt::Point{g->x, g->y};
  showCutAni(_row.dir, ix(at.x), ix(at.y), this, _row.angle);
  setSoundEffect(_row.sound);
  if (_row.body == SliceRow::RINGS) {
    _rings[static_cast<size_t>(n - 1)]->visible = false;
  } else if (_row.body == SliceRow::FRAMES) {
    auto* clip = static_cast<rt::MovieClip*>(_body.get());
    clip->setCurrentFrame(clip->currentFrame() + 1);
  } else if (_row.narrowAtLast && n == _row.total) {
    // Here the left edge of the window goes to the line. The mackerel's second cut has the line at
    // 235 - 147 = 88 from the cutter, so 88 to 238 stays visible.
    _mClip->clipRect->x = g->x - x;
    _mClip->clipRect->width = NARROW_W;
  } else {
    // Subtracting x turns the stage position into the cutter's frame. With the line at 300 and the
    // cutter at 100 the window starts at -280, so its right edge is at 200, under the line.
    _mClip->clipRect->x = g->x - WINDOW_W - x;
  }
  // Moves the guide for the next cut, after the slash and the window have used its present place.
  g->x -= static_cast<float>(_row.passAt && n > _row.passAt ? _row.pass2Step : _row.step);
  dropPieces(n);
  if (_row.passAt && n == _row.passAt) {
    // The shared line is taken down and shown afresh further right, so the step just made has no
    // effect on the second pass.
    hideLine();
    const int lx = _showX + _row.pass2LineX, ax = _showX + _row.pass2ArrowX;
    showLine(_row.dir, lx, _row.lineY, 1, 1, _row.angle);
    showArrow(_row.dir, ax, _row.arrowY, _row.angle == -1 ? 0 : _row.angle);
  }
  if (_row.end == SliceRow::OWN_COUNT) {
    // No score is added by this finish, because the bar is advanced just below and adds it if it
    // reports full. In the other branch finish(true) adds it.
    if (n == _totalCnt) finish(false);
    if (incBar()) {
      if (ProgressObj* bar = CookObj::bar()) bar->incScore();
    }
  } else if (incBar()) {
    finish(true);
  }
}

void SliceObj::dropPieces(int n) {
  if (_row.pieces == SliceRow::NONE || n < _row.pieceFrom) return;
  // With pieceFrom 1 the first piece is already one pieceDx left of pieceX0: sausage cut 1 gives
  // 380 - 30 = 350. With a later start the first piece falls at pieceX0 itself: CucumberDObj gives
  // 400 at cut 10 and 85 at cut 17.
  const int k = _row.pieceFrom > 1 ? n - _row.pieceFrom : n;
  const int px = _row.pieceX0 - _row.pieceDx * k;
  switch (_row.pieces) {
    case SliceRow::ONE:
      // For the leek, cuts 1 to 4 drop texture 1 and cuts 5 to 9 drop texture 2.
      setPhisics(tex(_row.switchAt && n >= _row.switchAt ? 2 : 1), _row.radius, px, _row.pieceY);
      break;
    case SliceRow::PER_CUT:
      setPhisics(tex(static_cast<size_t>(n)), _row.radius, px, _row.pieceY);
      break;
    case SliceRow::THREE:
      for (int i = 0; i < 3; ++i) setPhisics(tex(1), _row.radius, px, _row.pieceY);
      break;
    case SliceRow::RING:
      // The same index that cut has just hidden, so the falling picture matches the missing ring.
      setPhisics(tex(static_cast<size_t>(n - 1)), _row.radius, px, _row.pieceY);
      break;
    case SliceRow::THREE_OWN:
      // Cut 2 drops textures 4, 5 and 6 with radius 30 at x 380 - 140 = 240, at heights 480, 540
      // and 510.
      for (int i = 0; i < 3; ++i)
        setPhisics(tex(static_cast<size_t>(3 * (n - 1) + 1 + i)), LEAF_RADIUS[n - 1], px, LEAF_Y[i]);
      break;
    case SliceRow::NONE:
      break;
  }
}

// Ends the run. full says whether the score is still to be added here. The arrow needs no hiding,
// as cut has already done it.
void SliceObj::finish(bool full) {
  if (full) {
    if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  }
  if (_lineS) {
    _lineS->visible = false;
  } else {
    hideLine();
  }
  scheduleCallback();
  // Moves the 480 wide window to -1000, far left of the picture, so nothing of it shows. Rows with
  // windowStays keep the last remains in view, and kinds without a window are left alone.
  if (_mClip->clipRect && !_row.windowStays) _mClip->clipRect->x = AWAY_X;
  unlisten();
}

}  // namespace game
