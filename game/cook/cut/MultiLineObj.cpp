/*
 * Cuts an ingredient that lies ready as four pictures along three guides, taken in whatever order
 * the player likes. show() puts pictures and guides back to the row's places and arms the cutter;
 * judge() turns a downward swipe over a guide into cut(), which parks that guide and spreads the
 * rest. Successive cuts add to the targets kept in _partX and _lineX, not to the momentary x of a
 * picture that may still be sliding.
 */
#include "game/cook/cut/MultiLineObj.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

using cutparts::juggler;

/// Moves a picture towards `target` in a short tween; a tween still running is replaced, so quick
/// cuts add up to their full distance.
void slide(rt::Image& image, float target) {
  if (rt::Juggler* j = juggler()) {
    j->removeTweens(&image);
    j->tween(image, MultiLineObj::SPREAD_TIME, {{"x", target}});
  } else {
    // Without a juggler the picture jumps straight to its target, so the end state is the same.
    image.x = target;
  }
}

}  // namespace

const std::vector<MultiLineRow>& MultiLineObj::rows() {
  // Cutters keep a reference to their row, so the table is built once and stays put.
  static const std::vector<MultiLineRow> all = {
      {"BreadObj",
       CutTemplete::BREAD,
       {{{0, 0}, {70, -9}, {119, -9}, {170, 0}}},
       {{{75, 80}, {125, 80}, {175, 80}}},
       5,
       false},
      {"BaconObj",
       CutTemplete::BACON,
       {{{0, 0}, {60, 3}, {118, 5}, {181, 0}}},
       {{{60, 50}, {120, 50}, {180, 50}}},
       2,
       true},
  };
  return all;
}

// Null for an id without a row; MultiLineOf dereferences the result, so an ID given to it needs an
// entry in rows().
const MultiLineRow* MultiLineObj::rowOf(int id) {
  for (const MultiLineRow& r : rows()) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

MultiLineObj::MultiLineObj(const MultiLineRow& row, CutTextures textures) : _row(row) {
  _texturesArray = std::move(textures);
  _totalCnt = GUIDES;
  for (size_t i = 0; i < PARTS; ++i) {
    auto part = std::make_shared<rt::Image>(tex(i));
    part->touchable = false;
    part->x = _row.parts[i].x, part->y = _row.parts[i].y;
    addChild(part);
    vBody.push_back(part);
  }
  for (size_t i = 0; i < GUIDES; ++i) {
    auto guide = std::make_shared<rt::Image>(tex(PARTS));
    guide->touchable = false;
    guide->pivotX = std::floor(guide->localBounds().width / 2);
    guide->pivotY = std::floor(guide->localBounds().height / 2);
    guide->x = _row.guides[i].x, guide->y = _row.guides[i].y;
    guide->visible = false;
    addChild(guide);
    vLine.push_back(guide);
  }
  visible = false;
}

void MultiLineObj::show() {
  beginShow(DIR_DOWN);
  for (size_t i = 0; i < PARTS; ++i) {
    if (rt::Juggler* j = juggler()) j->removeTweens(vBody[i].get());
    // Tweens are dropped first, or they would go on moving x after the reset.
    vBody[i]->x = _partX[i] = _row.parts[i].x;
    vBody[i]->y = _row.parts[i].y;
  }
  for (size_t i = 0; i < GUIDES; ++i) {
    if (rt::Juggler* j = juggler()) j->removeTweens(vLine[i].get());
    vLine[i]->x = _lineX[i] = _row.guides[i].x;
    vLine[i]->y = _row.guides[i].y;
    vLine[i]->visible = false;
  }
  armLater([this] {
    showLines();
    showArrow(DIR_DOWN);
  });
}

void MultiLineObj::showLines() {
  for (auto& guide : vLine) guide->visible = true;
}

void MultiLineObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
    return;
  }
  if (touch.phase() != rt::TouchPhase::MOVED || !_cutFlag) return;
  // The step of a single move counts, not the whole drag: bread needs more than 5 px, bacon more
  // than 2. A swipe that meets no guide leaves the flag set, so the same touch can still cut.
  if (!(touch.getMovement(this).y > _row.swipe)) return;
  const rt::Point at{touch.globalX(), touch.globalY()};
  for (size_t i = 0; i < GUIDES; ++i) {
    if (onLine(*vLine[i], at)) {
      _cutFlag = false;
      cut(i);
      return;
    }
  }
}

// Bread cut first at guide 1: pictures at 0, 70, 119, 170 head for -5, 65, 124, 175, and the outer
// guides for 70 and 180.
void MultiLineObj::cut(size_t index) {
  const int n = ++_cutCnt;
  if (_row.ownCount) {
    if (n == 1) hideArrow();
    if (n == GUIDES) {
      unlisten();
      scheduleCallback();
    }
  } else if (dirArrow && dirArrow->visible) {
    hideArrow();
  }
  rt::Image& guide = *vLine[index];
  // Read before the guide is parked below, so the animation plays where the cut was made.
  const rt::Point at = localToGlobal({guide.x, guide.y});
  showCutAni(DIR_DOWN, static_cast<int>(at.x), static_cast<int>(at.y), this);
  setSoundEffect(SND_MEAT);
  for (size_t i = 0; i < GUIDES; ++i) {
    if (i == index || _lineX[i] == PARKED_X) continue;
    _lineX[i] += i < index ? -MOVEMENT : MOVEMENT;
    slide(*vLine[i], _lineX[i]);
  }
  if (rt::Juggler* j = juggler()) j->removeTweens(&guide);
  // PARKED_X in _lineX also marks the guide as used, so later cuts do not shift it.
  guide.x = _lineX[index] = PARKED_X;
  for (size_t i = 0; i < PARTS; ++i) {
    _partX[i] += i <= index ? -MOVEMENT : MOVEMENT;
    slide(*vBody[i], _partX[i]);
  }
  // Bacon has already stopped listening and scheduled its callback at the third cut, so here it
  // only scores; bread finishes through complete().
  if (incBar()) {
    if (_row.ownCount) {
      if (ProgressObj* bar = CookObj::bar()) bar->incScore();
    } else {
      complete();
    }
  }
}

}  // namespace game
