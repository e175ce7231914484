/*
 * Turns touch moves into sawing strokes and leads the breads through their steps. In the SawObj
 * breads, judge() hands touches to saw(), which advances _sawState and drives the knife clip; when
 * the clip ends, the callback given to primeSaw() calls the cutter's act(), which ends the saw and
 * starts what follows. The roll bread and the hard roll pass from step to step through
 * nextSubAct(), with _nowAct telling judge() and act() which step they serve. The baguette counts
 * moves on its own knife instead. show() must come first, as it puts back what an earlier run
 * moved.
 */
#include "game/cook/cut/SawCutters.h"
#include "game/cook/cut/CutParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/cook/CookObj.h"
#include "game/cook/ani/CutAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180;
constexpr int PIECE_RADIUS = 30, PIECE_X0 = 400, PIECE_DX = 50, PIECE_Y = 510;

using cutparts::clip;
using cutparts::juggler;
using cutparts::picture;

// Drops the fraction toward zero: 12.9 gives 12 and -12.9 gives -12.
int ix(float v) {
  return static_cast<int>(v);
}

}  // namespace

// --- The sawing drag.

void SawObj::buildSaw(const std::shared_ptr<rt::Texture>& guideTexture) {
  _cutAni = std::make_shared<CutAni>();
  _cutAni->touchable = false;
  _line = picture(guideTexture);
}

void SawObj::destroy() {
  CutTemplete::destroy();
  if (_cutAni) _cutAni->destroy();
  stopSound(true);
}

// Knows nothing of touches: the caller has to start listening, at once as armSaw() does or later
// as the mac bread does.
void SawObj::primeSaw(std::function<void()> done) {
  _sawState = SAW_ARMED;
  _line->visible = true;
  _line->alpha = 1;
  _cutAni->alpha = 1;
  _cutAni->init(std::move(done));
}

void SawObj::armSaw(std::function<void()> done) {
  primeSaw(std::move(done));
  showArrow(DIR_SHAKE, ix(x) + ARROW_DX, ARROW_Y, ARROW_TURN);
  listen();
}

void SawObj::saw(const rt::Touch& touch) {
  if (_sawState == SAW_ENDED) return;
  switch (touch.phase()) {
    case rt::TouchPhase::BEGAN:
      if (shakeArrow && shakeArrow->visible) shakeArrow->visible = false;
      break;
    case rt::TouchPhase::MOVED: {
      // Small moves are dropped by size, not direction: with a limit of 1, moves of 3, 1 and -2
      // count as two, the first starting the clip with ani() and the last going on with play().
      if (std::abs(touch.getMovement(nullptr).y) <= SAW_MOVE) break;
      if (_sawState == SAW_ARMED) {
        _sawState = SAW_STARTED;
        _cutAni->ani();
      } else if (_sawState == SAW_STARTED) {
        _sawState = SAW_GOING;
        _cutAni->play();
      } else {
        // Already sawing: leaving here keeps a long drag from asking for the looping sound again
        // on further moves.
        break;
      }
      setSoundEffect(SND_PEEL, SAW_LOOPS);
      break;
    }
    case rt::TouchPhase::ENDED:
      // Back to STARTED, so the next counted move takes the play() branch and brings the sound
      // back. ARMED stays as it is: a tap without a counted move leaves ani() still to come.
      if (_sawState == SAW_GOING) _sawState = SAW_STARTED;
      _cutAni->stop();
      stopSound();
      break;
    default:
      break;
  }
}

void SawObj::endSaw() {
  // The knife has gone; a finger still moving must not start the saw sound again.
  _sawState = SAW_ENDED;
  stopSound();
  _line->visible = false;
}

void SawObj::nextSubAct() {
  if (!takeAct()) {
    scheduleCallback();
    return;
  }
  armAct(_nowAct);
}

void SawObj::putBelow(const rt::DisplayObject& child, const rt::DisplayObject& ref) {
  const int from = getChildIndex(&child), to = getChildIndex(&ref);
  if (from < 0 || to < 0 || from == to) return;
  // A child that lies before ref leaves a gap when taken out, which shifts ref down by one. Child
  // 0 and ref 3 therefore give index 2, while child 4 and ref 1 give index 1.
  setChildIndex(&child, from < to ? to - 1 : to);
}

// --- MacBreadObj.

MacBreadObj::MacBreadObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 1;
  _bodyB = picture(tex(0));
  _bodyT = picture(tex(0), 0, TOP_Y);
  buildSaw(tex(1));
  _cutAni->x = KNIFE_X, _cutAni->y = KNIFE_Y;
  _line->x = LINE_X, _line->y = LINE_Y;
  // The knife is added between the two halves, so it is drawn over the bottom one and under the
  // top one.
  addChild(_bodyB);
  addChild(_cutAni);
  addChild(_bodyT);
  addChild(_line);
  visible = false;
}

void MacBreadObj::show() {
  beginShow(DIR_SHAKE);
  // A parting tween still running from an earlier act() would drag the halves away again after the
  // reset below.
  if (rt::Juggler* j = juggler()) {
    j->removeTweens(_bodyB.get());
    j->removeTweens(_bodyT.get());
  }
  _bodyB->x = 0, _bodyB->y = 0;
  _bodyT->x = 0, _bodyT->y = TOP_Y;
  primeSaw([this] { act(); });
  const int ax = ix(x) + ARROW_DX;
  armLater([this, ax] { showArrow(DIR_SHAKE, ax, ARROW_Y, ARROW_TURN); });
}

void MacBreadObj::judge(const rt::Touch& touch) {
  saw(touch);
}

void MacBreadObj::act() {
  endSaw();
  if (rt::Juggler* j = juggler()) {
    // The targets are relative to the places set in show(): the bottom goes from (0, 0) to (-40,
    // -13), the top from (0, -25) to (50, -1).
    j->tween(*_bodyB, PART_TIME, {{"x", _bodyB->x + BOTTOM_DX}, {"y", _bodyB->y + BOTTOM_DY}});
    j->tween(*_bodyT, PART_TIME, {{"x", _bodyT->x + TOP_DX}, {"y", _bodyT->y + TOP_DY}});
  }
  scheduleCallback();
  unlisten();
  if (incBar()) {
    if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  }
}

// --- RollBreadObj.

RollBreadObj::RollBreadObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 2;
  _bodyB = picture(tex(0));
  _bodyM = picture(tex(0), 0, MIDDLE_Y);
  _bodyT = picture(tex(0), 0, TOP_Y);
  buildSaw(tex(1));
  _cutAni->x = KNIFE_X, _cutAni->y = KNIFE_Y;
  _dragGuide = std::make_shared<GuideAni>(GuideAni::DRAG);
  _dragGuide->touchable = false;
  addChild(_bodyB);
  addChild(_bodyM);
  addChild(_bodyT);
  addChild(_line);
  addChild(_cutAni);
  addChild(_dragGuide);
  visible = false;
}

void RollBreadObj::show() {
  beginShow(DIR_SHAKE);
  for (const auto& layer : {_bodyB, _bodyM, _bodyT}) {
    if (rt::Juggler* j = juggler()) j->removeTweens(layer.get());
  }
  _bodyB->x = 0, _bodyB->y = 0;
  _bodyM->x = 0, _bodyM->y = MIDDLE_Y;
  _bodyT->x = 0, _bodyT->y = TOP_Y;
  // An earlier run reordered the layers and the knife. Fixing the first four places and putting
  // the guide last leaves the knife at index 4 of 6.
  setChildIndex(_bodyB.get(), 0);
  setChildIndex(_bodyM.get(), 1);
  setChildIndex(_bodyT.get(), 2);
  setChildIndex(_line.get(), 3);
  setChildIndex(_dragGuide.get(), numChildren() - 1);
  _dragGuide->destroy();
  setActs({"cut", "moveMat", "cut", "moveMat"});
  nextSubAct();
}

void RollBreadObj::armAct(const std::string& act) {
  if (act == "cut") {
    // _cutCnt goes up when a saw ends, so the top layer's cut sees 0 here, while its drag sees 1
    // in act().
    const bool first = _cutCnt == 0;
    _curMat = first ? _bodyT : _bodyM;
    _line->x = LINE_X, _line->y = first ? LINE_Y : LINE2_Y;
    putBelow(*_cutAni, *_curMat);
    // The parameter hides the method of the same name, hence this->.
    armSaw([this] { this->act(DONE); });
  } else {
    showDragGuide();
    // Just below the drag guide, which is last: index 4 of 6 children. The dragged layer thus
    // covers the rest of the bread but not the hint.
    setChildIndex(_curMat.get(), numChildren() - 2);
  }
}

void RollBreadObj::showDragGuide() {
  _dragGuide->x = HINT_X, _dragGuide->y = HINT_Y;
  _dragGuide->rotation = static_cast<float>(HINT_TURN) * DEG;
  _dragGuide->init();
}

void RollBreadObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN) SoundMgr::getInstance().playSound("SOUND_TOUCH");
  if (_nowAct == "cut") {
    saw(touch);
    return;
  }
  if (_nowAct != "moveMat") return;
  switch (touch.phase()) {
    case rt::TouchPhase::BEGAN:
      _dragGuide->destroy();
      break;
    case rt::TouchPhase::MOVED: {
      const rt::Point move = touch.getMovement(nullptr);
      _curMat->x += move.x;
      _curMat->y += move.y;
      break;
    }
    case rt::TouchPhase::ENDED:
      // The saw leaves the layer at x -12, so it must be dragged more than 88 px to the left; let
      // go at exactly -100 it snaps back.
      act(_curMat->x < ASIDE_X ? DONE : SNAP_BACK);
      break;
    default:
      break;
  }
}

void RollBreadObj::act(int code) {
  if (_nowAct == "cut") {
    // A second end of the same saw would count another cut and queue another step.
    if (_sawState == SAW_ENDED) return;
    endSaw();
    ++_cutCnt;
    if (rt::Juggler* j = juggler()) j->tween(*_curMat, NUDGE_TIME, {{"x", _curMat->x - NUDGE}});
    // Touches stay on through this wait, because the drag step does not call listen() itself.
    // Until then _nowAct is still "cut" and the ended saw ignores moves.
    later(NEXT_DELAY, [this] { nextSubAct(); });
  } else if (_nowAct == "moveMat") {
    const bool first = _cutCnt == 1;
    if (code == DONE) {
      _dragGuide->destroy();
      unlisten();
      _curMat->x = SET_X, _curMat->y = first ? SET_Y : SET2_Y;
      // With no step named, judge() and act() do nothing until nextSubAct() takes the next one.
      // After the second layer the queue is empty and the callback is scheduled.
      _nowAct.clear();
      later(NEXT_DELAY, [this] { nextSubAct(); });
      if (incBar()) {
        if (ProgressObj* bar = CookObj::bar()) bar->incScore();
      }
    } else {
      _curMat->x = -NUDGE, _curMat->y = first ? TOP_Y : MIDDLE_Y;
      showDragGuide();
    }
  }
}

// --- HardRollObj.

HardRollObj::HardRollObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = TAPS;
  _body = clip(_texturesArray[0]);
  _cover = picture(tex(1), COVER_X, COVER_Y);
  buildSaw(tex(2));
  _cutAni->x = KNIFE_X, _cutAni->y = KNIFE_Y;
  _line->x = LINE_X, _line->y = LINE_Y;
  addChild(_body);
  addChild(_cutAni);
  addChild(_cover);
  addChild(_line);
  _line->visible = false;
  visible = false;
}

void HardRollObj::show() {
  beginShow(DIR_SHAKE);
  if (rt::Juggler* j = juggler()) j->removeTweens(_cover.get());
  _body->setCurrentFrame(0);
  _cover->alpha = 1;
  _cover->x = COVER_X, _cover->y = COVER_Y;
  _line->visible = false;
  setActs({"cut", "dig"});
  nextSubAct();
}

void HardRollObj::armAct(const std::string& act) {
  if (act == "cut") {
    armSaw([this] { this->act(); });
  } else {
    _type = DIR_TOUCH;
    // The bar counts taps, not the saw, so it starts here from none of three.
    if (ProgressObj* bar = CookObj::bar()) bar->initBar(_totalCnt);
    showArrow(DIR_TOUCH, ix(x) + HINT_DX, ix(y) + HINT_DY);
    listen();
  }
}

void HardRollObj::act() {
  if (_nowAct != "cut") return;
  unlisten();
  endSaw();
  if (rt::Juggler* j = juggler())
    j->tween(*_cover, COVER_TIME, {{"y", _cover->y - COVER_LIFT}, {"alpha", 0.f}});
  _nowAct.clear();
  // The wait of 0.5 s outlasts the cover's 0.3 s lift and fade, so the tapping starts on an open
  // roll.
  later(NEXT_DELAY, [this] { nextSubAct(); });
}

void HardRollObj::judge(const rt::Touch& touch) {
  if (_nowAct == "cut") {
    saw(touch);
    return;
  }
  if (_nowAct != "dig" || touch.phase() != rt::TouchPhase::BEGAN) return;
  if (touchGuide && touchGuide->visible) hideArrow();
  ++_cutCnt;
  // The result is kept so that the third tap still gets its sound before the roll changes to its
  // hollowed frame.
  const bool full = incBar();
  setSoundEffect(SND_TOUCH);
  if (!full) return;
  if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  _body->setCurrentFrame(1);
  unlisten();
  nextSubAct();
}

// --- BaguetteObj.

BaguetteObj::BaguetteObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = SLICES;
  _mClip = std::make_shared<rt::Sprite>();
  _mClip->touchable = false;
  _body = picture(tex(0));
  _mClip->addChild(_body);
  _mClip->clipRect = rt::Rect{0, 0, WINDOW_W, WINDOW_H};
  _knife = std::make_shared<rt::Image>(tex(2));
  _knife->pivotY = KNIFE_PIVOT_Y;
  addChild(_mClip);
  addChild(_knife);
  visible = false;
}

void BaguetteObj::show() {
  beginShow(DIR_SHAKE);
  touchable = true;
  _chopCnt = 0;
  _mClip->clipRect->x = 0;
  if (rt::Juggler* j = juggler()) {
    j->removeTweens(_knife.get());
    _knife->alpha = 1;
    _knife->x = KNIFE_START_X, _knife->y = KNIFE_Y;
    j->tween(*_knife, KNIFE_TIME, {{"x", KNIFE_X}}, {.delay = KNIFE_IN_DELAY});
  }
  const int lx = ix(x) + LINE_DX;
  // The knife arrives 0.7 s after show (0.5 s delay, 0.2 s slide), so at 0.8 s it is at rest
  // before it can be dragged.
  later(GUIDES_DELAY, [this, lx] {
    showLine(DIR_DOWN, lx, LINE_Y);
    showArrow(DIR_SHAKE, ARROW_X, ARROW_Y, ARROW_TURN);
    listenOn(_knife);
  });
}

void BaguetteObj::destroy() {
  CutTemplete::destroy();
  stopSound(true);
  touchable = false;
}

void BaguetteObj::judge(const rt::Touch& touch) {
  switch (touch.phase()) {
    case rt::TouchPhase::BEGAN:
      if (_chopCnt == 0 && _cutCnt == 0) hideArrow();
      break;
    case rt::TouchPhase::ENDED:
      // A slice clears this flag and a lift sets it again, so one unbroken drag cannot cut twice.
      // _chopCnt is not reset by a lift: the moves of several drags add up to one slice.
      _cutFlag = true;
      break;
    case rt::TouchPhase::MOVED: {
      if (!_cutFlag) break;
      const float dy = touch.getMovement(this).y;
      // The knife follows small moves too, though they do not count. Held at -90 or 140 it stops,
      // but the finger's moves go on counting.
      _knife->y = std::clamp(_knife->y + dy, KNIFE_TOP, KNIFE_BOTTOM);
      if (std::abs(dy) <= COUNT_MOVE) break;
      ++_chopCnt;
      // With a remainder of 1 the sound starts on moves 1, 16, 31 and 46; move 51 passes the limit
      // and cuts.
      if (_chopCnt % SOUND_EVERY == 1) setSoundEffect(SND_PEEL);
      if (_chopCnt > MOVES_PER_SLICE) {
        _chopCnt = 0;
        _cutFlag = false;
        slice();
      }
      break;
    }
    default:
      break;
  }
}

void BaguetteObj::slice() {
  const int n = ++_cutCnt;
  setSoundEffect(SND_MEAT);
  SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
  if (line) {
    // Puts the window's right edge on the line, so the bread beyond it disappears; taking x away
    // turns the line's place into the cutter's frame. With the line at x + 200 the window spans
    // -280 to 200. This must come before the line steps on to the next cut.
    _mClip->clipRect->x = line->x - WINDOW_W - x;
    line->x -= STEP;
  }
  _knife->y = KNIFE_Y;
  if (rt::Juggler* j = juggler()) j->tween(*_knife, KNIFE_TIME, {{"x", _knife->x - STEP}});
  // Pieces one to four land near x 350, 300, 250 and 200, from right to left like the cuts.
  setPhisics(tex(1), PIECE_RADIUS, PIECE_X0 - PIECE_DX * n, PIECE_Y);
  if (!incBar()) return;
  if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  hideLine();
  scheduleCallback();
  if (rt::Juggler* j = juggler()) j->tween(*_knife, FADE_TIME, {{"alpha", 0.f}});
  // The window now spans -1000 to -520, which hides the uncut rest of the bread without touching
  // the picture; show() brings it back to 0.
  _mClip->clipRect->x = AWAY_X;
  unlisten();
}

}  // namespace game
