/*
 * Turns touches into counted gestures that step a skin clip forward, then lift or slice the food
 * beneath it. In each cutter show() rewinds the pictures and arms a delayed guide, judge() checks
 * moves against _type and _cutFlag, and the handler it calls raises _cutCnt, changes the pictures
 * and advances the bar through incBar(). Changing _type is what moves a cutter from peeling to
 * lifting or slicing. Slices are hidden by sliding a clip window left until its right edge meets
 * the guide line, while a separate slice picture is dropped.
 */
#include "game/cook/cut/FramePeelCutters.h"
#include "game/cook/cut/CutParts.h"

#include <cmath>
#include <numbers>

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Touch.h"

namespace game {

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180;
constexpr int GUIDE_Y = 515, PIECE_Y = 510;

using cutparts::juggler;

using cutparts::picture;

using cutparts::clip;

std::shared_ptr<rt::Sprite> holder() {
  auto sp = std::make_shared<rt::Sprite>();
  sp->touchable = false;
  return sp;
}

int ix(float v) {
  return static_cast<int>(v);
}

}  // namespace

// --- What the three share.

bool FramePeelObj::peelFrame() {
  // Stops at the last frame instead of wrapping, and returns true on a repeated call there too, so
  // a caller that must react once has to check the frame first, as BananaSkinObj::cut() does.
  const int last = _skin->numFrames() - 1;
  if (_skin->currentFrame() < last) _skin->setCurrentFrame(_skin->currentFrame() + 1);
  return _skin->currentFrame() == last;
}

void FramePeelObj::hideGuideOnce() {
  // Relies on _cutCnt having been raised already. BananaObj::show2() sets the count back to 0, so
  // the first slice of a pass hides its arrow as well.
  if (_cutCnt == 1) hideArrow();
}

// --- BananaSkinObj: three downward swipes open the skin, an upward one lifts the banana out.

BananaSkinObj::BananaSkinObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 4;
  build();
}

void BananaSkinObj::build() {
  _banana = picture(tex(0), 18, 40);
  _skin = clip(_texturesArray[1]);
  // The banana goes in first so that the skin is drawn over it.
  addChild(_banana);
  addChild(_skin);
  visible = false;
}

void BananaSkinObj::show() {
  beginShow(DIR_DOWN);
  // A lift still running from an earlier round would overwrite the y set below.
  if (rt::Juggler* j = juggler()) j->removeTweens(_banana.get());
  _skin->setCurrentFrame(0);
  _banana->y = 40;
  const int ax = ix(x) + 20;
  armLater([this, ax] { showArrow(DIR_DOWN, ax, 450); });
}

void BananaSkinObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    // Lifting the finger re-arms the cutter; a counted swipe clears the flag, so one long drag
    // counts once.
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag) {
    // This is the distance of a single move event, not of the whole drag, so a slow drag in steps
    // of 5 px or less is not counted.
    const float dy = touch.getMovement(this).y;
    if ((_type == DIR_DOWN && dy > SWIPE) || (_type == DIR_UP && dy < -SWIPE)) {
      _cutFlag = false;
      cut();
    }
  }
}

void BananaSkinObj::cut() {
  ++_cutCnt;
  hideArrow();
  // The skin's frame, not _type, picks the branch: with four frames, cuts 1 to 3 peel, and cut 4
  // finds frame 3 showing and raises the banana from y 40 to -80.
  if (_skin->currentFrame() < _skin->numFrames() - 1) {
    if (peelFrame()) {
      _type = DIR_UP;
      const int ax = ix(x) + 20;
      // The upward arrow waits for the skin to settle; a banana already lifted needs none.
      later(0.3, [this, ax] {
        if (_cutCnt < _totalCnt) showArrow(DIR_UP, ax, 450);
      });
    }
  } else if (rt::Juggler* j = juggler()) {
    j->tween(*_banana, LIFT_TIME, {{"y", 40 - LIFT}});
  }
  setSoundEffect(SND_TOUCH);
  if (incBar()) {
    hideArrow();
    complete();
  }
}

// --- BananaObj: five rightward strokes peel it, then two passes of six slices.

BananaObj::BananaObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = PEEL_STROKES;
  build();
}

void BananaObj::build() {
  _skin = clip(_texturesArray[0]);
  _mClip = holder();
  _mClip->clipRect = rt::Rect{0, 0, WINDOW_W, WINDOW_H};
  _banana = picture(tex(1), 80, 90);
  _mClip->addChild(_banana);
  addChild(_skin);
  addChild(_mClip);
  visible = false;
}

void BananaObj::show() {
  // show2() leaves _totalCnt at SLICES, so the stroke count is restored before beginShow().
  _totalCnt = PEEL_STROKES;
  // Only the bar is set up: the step's score (and its target) belongs to the step.
  beginShow(DIR_RIGHT);
  if (rt::Juggler* j = juggler()) {
    j->removeTweens(_skin.get());
    j->removeTweens(_banana.get());
  }
  _passCnt = 0;
  _slicing = false;
  _peeled = false;
  _mClip->clipRect->x = 0;
  _skin->alpha = 1;
  _skin->setCurrentFrame(0);
  // The banana's holder is added after the skin and would cover it, so the banana stays
  // transparent until show2().
  _banana->alpha = 0;
  _banana->y = 90;
  armLater([this] { showArrow(DIR_RIGHT, 320, 480); });
}

void BananaObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag) {
    if (_type == DIR_RIGHT && touch.getMovement(this).x > SWIPE) {
      _cutFlag = false;
      peelStroke();
    } else if (_type == DIR_DOWN && line && cutsDown(touch, SWIPE, *line)) {
      _cutFlag = false;
      slice();
    }
  }
}

void BananaObj::peelStroke() {
  if (_peeled) return;  // the peel is done; the slicing has not begun yet
  ++_cutCnt;
  hideGuideOnce();
  peelFrame();
  showCutAni(DIR_TOUCH, 0, 0, this);
  setSoundEffect(SND_TOUCH);
  if (!incBar()) return;
  _peeled = true;
  if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  // The delay starts this fade at about the time show2() brings the banana in. It is not cut short
  // there, because show2() stops the tweens of _banana alone.
  if (rt::Juggler* j = juggler()) j->tween(*_skin, FADE_TIME, {{"alpha", 0.f}}, {.delay = FADE_TIME});
  later(0.5, [this] { show2(); });
}

void BananaObj::show2() {
  _totalCnt = SLICES;
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(SLICES);
  destroyPhisics();
  _mClip->clipRect->x = 0;
  _type = DIR_DOWN;
  // hideGuideOnce() and the drop position in slice() both depend on the count starting at 0 for a
  // pass.
  _cutCnt = 0;
  _slicing = true;
  if (rt::Juggler* j = juggler()) {
    // The drop-in supersedes the previous pass's fade, so the new banana ends fully visible.
    j->removeTweens(_banana.get());
    // The tweens below run from the given value to the one already set, so the final y and alpha
    // must be in place first: the banana drops from 90 - 300 = -210 to 90.
    _banana->y = 90, _banana->alpha = 1;
    j->tween(*_banana, DROP_TIME, {{"y", 90.f - 300.f}},
             {.transition = rt::Transitions::easeOutBack, .from = true});
    j->tween(*_banana, DROP_TIME, {{"alpha", 0.f}}, {.from = true});
  } else {
    _banana->y = 90, _banana->alpha = 1;
  }
  const int px = ix(x);
  showLine(DIR_DOWN, px + 235, GUIDE_Y);
  showArrow(DIR_DOWN, px + 275, GUIDE_Y);
}

void BananaObj::slice() {
  const int n = ++_cutCnt;
  hideGuideOnce();
  // Slices drop further left as the pass goes on: x is 315 for n = 1 and 190 for n = 6.
  setPhisics(tex(2), 25, 340 - 25 * n, PIECE_Y);
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(SND_FRUITS);
  _mClip->clipRect->x = line->x - WINDOW_W - x;
  line->x -= 28;
  if (!incBar()) return;
  ++_passCnt;
  hideLine();
  _mClip->clipRect->x = AWAY_X;
  if (_passCnt >= PASSES) {
    complete();
    return;
  }
  if (ProgressObj* bar = CookObj::bar()) bar->clearEff();
  if (rt::Juggler* j = juggler()) j->tween(*_banana, FADE_TIME, {{"alpha", 0.f}}, {.delay = FADE_TIME});
  later(0.5, [this] { show2(); });
}

// --- OnionObj: four taps peel it, a quarter turn, four slices.

OnionObj::OnionObj(CutTextures textures) {
  _texturesArray = std::move(textures);
  _totalCnt = 8;
  build();
}

void OnionObj::build() {
  _mClip = holder();
  _bodySp = holder();
  auto onion = picture(tex(0), 0, 0);
  _skin = clip(_texturesArray[1]);
  _skin->x = 0, _skin->y = 48;
  _bodySp->addChild(onion);
  _bodySp->addChild(_skin);
  // Measured with the skin in place, so the height covers both pictures, and before the pivot is
  // set.
  const rt::Rect b = _bodySp->getBounds(_bodySp.get());
  _bodySp->pivotX = std::floor(onion->width() / 2);
  _bodySp->pivotY = std::floor(b.height * 0.65f);
  _p = _bodySp->pivotY;
  _mClip->addChild(_bodySp);
  // The pivot sits at the holder's origin, so the sprite's top edge is p above it. After the
  // quarter turn that edge lies p to the left, so a corner at (-p, -p) fits both poses.
  _mClip->clipRect = rt::Rect{-_p, -_p, WINDOW_W, WINDOW_H};
  addChild(_mClip);
  visible = false;
}

void OnionObj::show() {
  beginShow(DIR_TOUCH);
  if (rt::Juggler* j = juggler()) j->removeTweens(_bodySp.get());
  _mClip->clipRect->x = -_p;
  _bodySp->rotation = 0;
  _skin->setCurrentFrame(0);
  const int hx = ix(x) + 10, hy = ix(y) - 140;
  armLater([this, hx, hy] { showArrow(DIR_TOUCH, hx, hy); });
}

void OnionObj::judge(const rt::Touch& touch) {
  if (touch.phase() == rt::TouchPhase::BEGAN && _type == DIR_TOUCH) {
    // The tapping finger must lift before it can slice, so the last peeling tap cannot run on into
    // a cut.
    _cutFlag = false;
    ++_cutCnt;
    hideGuideOnce();
    showCutAni(DIR_TOUCH, 0, 0, this);
    setSoundEffect(SND_TOUCH);
    if (peelFrame()) {
      // The type changes at once but the line is shown when the turn ends, which is why judge()
      // also asks for a visible line.
      _type = DIR_DOWN;
      if (rt::Juggler* j = juggler()) j->tween(*_bodySp, TURN_TIME, {{"rotation", -90 * DEG}});
      const int px = ix(x);
      later(TURN_TIME, [this, px] {
        showArrow(DIR_DOWN);
        showLine(DIR_DOWN, px + 35, GUIDE_Y);
      });
    }
    if (incBar()) complete();
  } else if (touch.phase() == rt::TouchPhase::ENDED) {
    _cutFlag = true;
  } else if (touch.phase() == rt::TouchPhase::MOVED && _cutFlag && _type == DIR_DOWN && line &&
             line->visible && cutsDown(touch, SWIPE, *line)) {
    _cutFlag = false;
    cut();
  }
}

void OnionObj::cut() {
  // The four taps are part of the count, so slices run from n = 5 to 8 and their pieces drop from
  // x 420 - 100 = 320 down to 260.
  const int n = ++_cutCnt;
  if (n == 5) hideArrow();
  showCutAni(DIR_DOWN, ix(line->x), ix(line->y), this);
  setSoundEffect(SND_FRUITS);
  _mClip->clipRect->x = line->x - WINDOW_W - x;
  line->x -= 35;
  setPhisics(tex(2), 35, 420 - 20 * n, PIECE_Y);
  if (incBar()) {
    hideLine();
    _mClip->clipRect->x = AWAY_X;
    complete();
  }
}

}  // namespace game
