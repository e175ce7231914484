/*
 * Runs the cutters that finish with a single stroke, plus the hard roll with its two. A table of
 * rows supplies positions, thresholds and flags, and SingleCutObj follows whichever row it was
 * built with: show resets the picture and times the guides, judge tests each touch against the
 * row's rule, cut plays the result, and finish ends listening and schedules the callback.
 * HardRollObj2 works from a queue of act names instead, where armNext sets up a stroke, judge
 * accepts it, and act carries it out and calls armNext again until the queue is empty.
 */
#include "game/cook/cut/SingleCutObj.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

using R = SingleCutRow;
using C = CutTemplete;
constexpr int Y = 515;
// show compares a row's delay with LISTEN_DELAY by ==, which is exact because these rows hold that
// same constant.
constexpr double GUIDES = C::LISTEN_DELAY;
// Serves both as the shrimp head's swipe and as the leftward limit judge applies to the lying
// line.
constexpr float LEFT_SWIPE = 2;

std::vector<SingleCutRow> makeRows() {
  const int V = C::SND_VEGETABLE, F = C::SND_FRUITS, M = C::SND_MEAT;
  const int D = C::DIR_DOWN, L = C::DIR_LEFT;
  // name, id, line dir, dx, y relative, y, length scale, arrow dir, default place, dx, y relative, y,
  // guide delay, rule, swipe, slash, sound
  std::vector<SingleCutRow> rows = {
      {"AsparagusObj", C::ASPARAGUS, D, 165, false, Y, 1, D, true, 0, false, 0, GUIDES, R::DOWN_ON_LINE, 5, D,
       V},
      {"BeanSproutsObj", C::BEANSPROUTS, D, 130, false, Y, 1, D, false, 200, false, Y, GUIDES,
       R::DOWN_ANYWHERE, 2, C::DIR_TOUCH, V},
      {"TomatoSObj", C::TOMATOS, D, 58, false, Y, 1, D, true, 0, false, 0, GUIDES, R::DOWN_ON_LINE, 5, D, F},
      {"CrabStickObj", C::CRABSTICK, L, 150, true, 30, 1.5f, L, false, 250, true, -15, GUIDES, R::LYING_LINE,
       1, D, M},
      {"BroccoliObj", C::BROCCOLI, D, 98, false, Y, 1, D, true, 0, false, 0, GUIDES, R::DOWN_ON_LINE, 5, D,
       F},
      {"EnokitakeObj", C::ENOKITAKE, D, 10, false, Y, 1, D, false, 120, false, Y, GUIDES, R::DOWN_ON_LINE, 5,
       D, V},
      {"RiceCakeObj", C::RICECAKE, D, 100, false, Y, 1, D, false, 140, false, Y, C::CALLBACK_DELAY,
       R::DOWN_ON_LINE, 5, D, M},
      {"ShrimpHObj", C::SHRIMPH, L, 75, true, 30, 1, L, false, 60, false, 455, GUIDES, R::LEFT_ON_LINE,
       LEFT_SWIPE, L, M},
  };
  // The four trailing flags are left out of the initialisers above, so they start false and are
  // switched on here by id.
  for (SingleCutRow& r : rows) {
    r.centred = r.id == C::ENOKITAKE;
    r.hideFirst = r.id == C::CRABSTICK;
    r.ignoreBar = r.id == C::RICECAKE;
    r.twoParts = r.id == C::SHRIMPH;
  }
  return rows;
}

int ix(float v) {
  return static_cast<int>(v);
}

using cutparts::juggler;

using cutparts::picture;

}  // namespace

// Built on the first call and kept for the whole run. Cutters hold references into this vector, so
// it must not change afterwards.
const std::vector<SingleCutRow>& SingleCutObj::rows() {
  static const std::vector<SingleCutRow> all = makeRows();
  return all;
}

// Returns a pointer into the static table, or null for an id without a row. SingleCutOf
// dereferences the result at once, so its ID must have a row.
const SingleCutRow* SingleCutObj::rowOf(int id) {
  for (const SingleCutRow& r : rows()) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// The row is kept by reference and must outlive the cutter. The texture list is moved into the
// base first, and the pictures are then built from that member, not from the parameter.
SingleCutObj::SingleCutObj(const SingleCutRow& row, CutTextures textures) : _row(row) {
  _texturesArray = std::move(textures);
  _totalCnt = 1;
  if (_row.twoParts) {
    _bodyB = picture(tex(0));
    _bodyT = picture(tex(1));
    addChild(_bodyB);
    addChild(_bodyT);
  } else {
    _body = std::make_shared<rt::MovieClip>(_texturesArray[0]);
    _body->loop = false;
    _body->stop();
    _body->touchable = false;
    if (_row.centred) {
      // Half the size, rounded down to whole pixels: a width of 101 gives a pivot of 50.
      _body->pivotX = std::floor(_body->localBounds().width / 2);
      _body->pivotY = std::floor(_body->localBounds().height / 2);
    }
    addChild(_body);
  }
  visible = false;
}

void SingleCutObj::show() {
  beginShow(_row.lineDir);
  if (_body) _body->setCurrentFrame(0);
  if (_row.twoParts) {
    if (rt::Juggler* j = juggler()) {
      // Tweens left from an earlier cut would go on moving the parts after the reset below, so
      // they are removed first.
      j->removeTweens(_bodyB.get());
      j->removeTweens(_bodyT.get());
    }
    _bodyB->x = 0, _bodyB->y = 0;
    _bodyT->x = UPPER_X, _bodyT->y = UPPER_Y;
  }
  // The guide positions are fixed now and captured by value, so moving the cutter during the delay
  // does not shift them. A crab stick at (100, 300) gets its line at (250, 330) and its arrow at
  // (350, 285).
  const int sx = ix(x), sy = ix(y);
  const int lx = sx + _row.lineDx, ly = _row.lineYRelative ? sy + _row.lineY : _row.lineY;
  const int ax = sx + _row.arrowDx, ay = _row.arrowYRelative ? sy + _row.arrowY : _row.arrowY;
  if (_row.guideDelay == LISTEN_DELAY) {
    armLater([this, lx, ly, ax, ay] { placeGuides(lx, ly, ax, ay); });
  } else {
    // Listening is armed without a callback here, and the guides come on their own timer. Until a
    // line exists, judge ignores moves.
    armLater(nullptr);
    later(_row.guideDelay, [this, lx, ly, ax, ay] { placeGuides(lx, ly, ax, ay); });
  }
}

void SingleCutObj::placeGuides(int lx, int ly, int ax, int ay) {
  showLine(_row.lineDir, lx, ly, 1, _row.lineScaleY);
  if (_row.arrowDefault) {
    showArrow(_row.arrowDir);
  } else {
    showArrow(_row.arrowDir, ax, ay);
  }
}

// The limits are strict: with a swipe of 5, a move of exactly 5 down does not cut. Lifting the
// finger sets _cutFlag, which only the LEFT_ON_LINE rule reads.
void SingleCutObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
    return;
  }
  if (touch.phase() != rt::TouchPhase::MOVED || !line) return;
  const rt::Point move = touch.getMovement(this);
  const bool over = onLine(*line, {touch.globalX(), touch.globalY()});
  bool cuts = false;
  switch (_row.rule) {
    case SingleCutRow::DOWN_ON_LINE:
      cuts = move.y > _row.swipe && over;
      break;
    case SingleCutRow::DOWN_ANYWHERE:
      cuts = move.y > _row.swipe;
      break;
    case SingleCutRow::LYING_LINE:
      // The lying line and the leftward arrow ask for a swipe to the left; a downward one also cuts.
      cuts = over && (move.y > _row.swipe || move.x < -LEFT_SWIPE);
      break;
    case SingleCutRow::LEFT_ON_LINE:
      cuts = _cutFlag && move.x < -_row.swipe && over;
      break;
  }
  if (!cuts) return;
  _cutFlag = false;
  // The position is passed by value because cut may hide the line before it places the slash.
  cut({line->x, line->y});
}

void SingleCutObj::cut(rt::Point at) {
  ++_cutCnt;
  if (_row.hideFirst) {
    hideLine();
    hideArrow();
  }
  if (_row.twoParts) {
    hideArrow();
    if (rt::Juggler* j = juggler()) {
      // From the places set in show, the lower part goes from (0, 0) to (26, 10) and the upper
      // from (-47, -18) to (-67, -28). Without a juggler the parts stay put, but the rest of the
      // cut still runs.
      j->tween(*_bodyB, PART_TIME, {{"x", _bodyB->x + LOWER_DX}, {"y", _bodyB->y + LOWER_DY}});
      j->tween(*_bodyT, PART_TIME, {{"x", _bodyT->x + UPPER_DX}, {"y", _bodyT->y + UPPER_DY}});
    }
  } else {
    _body->setCurrentFrame(_body->currentFrame() + 1);
  }
  showCutAni(_row.slashDir, ix(at.x), ix(at.y), this);
  setSoundEffect(_row.sound);
  // The bar is advanced before the test, so a row with ignoreBar still counts its cut there.
  const bool full = incBar();
  if (full || _row.ignoreBar) finish();
}

void SingleCutObj::finish() {
  // Without a bar the score is skipped and the cutter still completes.
  if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  hideArrow();
  hideLine();
  unlisten();
  scheduleCallback();
}

HardRollObj2::HardRollObj2(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 2;
  _body = std::make_shared<rt::MovieClip>(_texturesArray[0]);
  _body->loop = false;
  _body->stop();
  _body->touchable = false;
  addChild(_body);
  _cover = picture(tex(1));
  _cover->x = COVER_X, _cover->y = COVER_Y;
  addChild(_cover);
  _crack = picture(tex(2));
  _crack->x = CRACK_X, _crack->y = CRACK_Y;
  addChild(_crack);
  _crack2 = picture(tex(3));
  _crack2->x = CRACK2_X, _crack2->y = CRACK2_Y;
  addChild(_crack2);
  // Puts the pivot at the centre yet keeps the given top-left corner: a picture 20 wide at left
  // 129 gets pivot 10 and x 139. act relies on this, since the guide's x and y are then its
  // centre.
  auto centredAt = [this](const std::shared_ptr<rt::Texture>& t, float left, float top) {
    auto image = picture(t);
    image->pivotX = std::floor(image->localBounds().width / 2);
    image->pivotY = std::floor(image->localBounds().height / 2);
    image->x = left + image->pivotX, image->y = top + image->pivotY;
    addChild(image);
    return image;
  };
  _line = centredAt(tex(4), LINE_X, LINE_Y);
  _line2 = centredAt(tex(5), LINE2_X, LINE2_Y);
  visible = false;
}

void HardRollObj2::show() {
  beginShow(DIR_DOWN);
  _body->setCurrentFrame(0);
  _crack->visible = _crack2->visible = false;
  _line->visible = _line2->visible = false;
  // These names must match the strings tested in armNext, judge and act.
  setActs({"cut", "cut2"});
  later(LISTEN_DELAY, [this] { armNext(); });
}

// Starts the next queued stroke with its guide, arrow and listener, or schedules the callback when
// no act is left.
void HardRollObj2::armNext() {
  if (!takeAct()) {
    scheduleCallback();
    return;
  }
  const int sx = static_cast<int>(x);
  if (_nowAct == "cut") {
    _type = DIR_DOWN;
    _line->visible = true;
    showArrow(DIR_DOWN, sx + 175, 505);
  } else {
    _type = DIR_LEFT;
    _line2->visible = true;
    showArrow(DIR_LEFT, sx + 150, 515);
  }
  listen();
}

void HardRollObj2::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
    return;
  }
  // _cutFlag is cleared by a stroke and set again when the touch ends, so one long drag cannot
  // make both strokes even though listening resumes at once.
  if (touch.phase() != rt::TouchPhase::MOVED || !_cutFlag) return;
  const rt::Point move = touch.getMovement(this);
  const bool cuts = _nowAct == "cut" ? move.y > SWIPE : _nowAct == "cut2" && move.x < -SWIPE;
  if (!cuts) return;
  _cutFlag = false;
  act();
}

void HardRollObj2::act() {
  if (_nowAct != "cut" && _nowAct != "cut2") return;
  // Read before armNext runs, since that moves on to the next act.
  const bool first = _nowAct == "cut";
  rt::Image& guide = first ? *_line : *_line2;
  guide.visible = false;
  (first ? _crack : _crack2)->visible = true;
  // The guide is a child of the cutter, so its position is converted to stage coordinates for the
  // slash.
  const rt::Point at = localToGlobal({guide.x, guide.y});
  showCutAni(first ? DIR_DOWN : DIR_LEFT, static_cast<int>(at.x), static_cast<int>(at.y), this);
  setSoundEffect(SND_MEAT);
  ++_cutCnt;
  hideArrow();
  // The old arrow and listener must go before armNext, which sets up new ones for the second
  // stroke.
  unlisten();
  armNext();
  // After the second stroke armNext has already scheduled the callback, so the bar's answer
  // decides only the score.
  if (incBar()) {
    if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  }
}

}  // namespace game
