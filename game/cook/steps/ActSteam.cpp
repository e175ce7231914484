/*
 * Runs the steaming step as three sub-acts: light the burner, drag the sweet potato onto the pot,
 * then let the lid close and the fog rise. The first two wait for the player and finish in act(),
 * reached from the button's tap or from release(). The last takes no input and moves on by time
 * alone. A miss leaves the current sub-act in place, so the drag can be tried again.
 */
#include "game/cook/steps/ActSteam.h"

#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/tool/GasRangeObj.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Transitions.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

void sound(const char* name) {
  SoundMgr::getInstance().playSound(name);
}

}  // namespace

ActSteam::ActSteam(CookObj& cookObj) : CookScene(cookObj) {}

void ActSteam::build() {
  // Children are added back to front: the potato lies over the pot and the lid over the potato.
  _pot = Assets::image(*Assets::getAtlasCook2(), "steam0000",
                       {.x = POT_X, .y = POT_Y, .centred = true, .wholePixel = true});
  addChild(_pot);
  _potato = Assets::image(*Assets::getAtlasCook2(), "steamPotato0000",
                          {.x = 240, .y = 450, .centred = true, .wholePixel = true});
  addChild(_potato);
  _lid = Assets::image(*Assets::getAtlasCook2(), "steamC0000",
                       {.x = 240, .y = 445, .centred = true, .wholePixel = true});
  addChild(_lid);
  _mat = Assets::image(*Assets::getAtlasCook2(), "steamMat0000",
                       {.x = MAT_X, .y = MAT_Y, .centred = true, .wholePixel = true});
  addChild(_mat);
  _fireBtn = std::make_shared<rt::Button>(Assets::getAtlasCook2()->getTexture("fireBtn0000"));
  _fireBtn->pivotX = std::floor(_fireBtn->width() / 2);
  _fireBtn->pivotY = std::floor(_fireBtn->height() / 2);
  _fireBtn->x = FIRE_X, _fireBtn->y = FIRE_Y;
  _fireBtn->touchable = false;
  _fireBtn->visible = false;
  addChild(_fireBtn);
  _fog = std::make_shared<FogAni>();
  _fog->x = 230, _fog->y = 350;
  _fog->touchable = false;
  addChild(_fog);
  _potato->visible = _lid->visible = _mat->visible = false;
  visible = false;
}

// The argument is unused: the step is the same for every cake. Pictures shown by an earlier run
// are hidden again here.
void ActSteam::init(int) {
  ensureBuilt();
  visible = true;
  _fireBtn->visible = false;
  _fireBtn->touchable = false;
  if (_gas) {
    _gas->init();
  } else {
    rt::trace("cook", "ActSteam: no gas range lent");
  }
  _lid->visible = _potato->visible = _mat->visible = false;
  _mat->touchable = false;
  setActs({"fire", "addMat", "cover"});
  nextActLater(0.5);
}

void ActSteam::onAct() {
  // Shared by the button and the lid: the value given to the tween is where it starts, and the
  // present value is where it ends.
  rt::TweenOptions back;
  back.transition = rt::Transitions::easeOutBack;
  back.from = true;
  if (_nowAct == "fire") {
    _fireBtn->visible = true;
    _fireBtn->touchable = true;
    // act() fades the button to 0, so a replay has to make it opaque again.
    _fireBtn->alpha = 1;
    // Full size is the end of the tween, which starts at 0.3.
    _fireBtn->setScale(1);
    tweenOf(*_fireBtn, 0.3, {{"scale", 0.3f}}, back);
    later(0.3, [this] { _fireBtn->addEventListener(rt::Event::TRIGGERED, this, &ActSteam::onFire); });
  } else if (_nowAct == "addMat") {
    _mat->visible = true;
    _mat->touchable = true;
    _mat->x = MAT_X, _mat->y = MAT_Y;
    tweenOf(*_mat, 0.3, {{"x", MAT_X + 300}}, {.from = true});
    // Dragging and its hint begin when the slide from the right is over.
    later(0.3, [this] {
      _drag.attach(_mat, {.began =
                              [this] {
                                _cookObj.hideDragGuide();
                                sound("SOUND_TOUCH");
                              },
                          .moved = {},
                          .released = [this](rt::Point at) { release(at); }});
      _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN);
    });
  } else if (_nowAct == "cover") {
    _lid->visible = true;
    _lid->y = 445;
    // The lid starts 100 px higher, at 345, and drops to 445.
    tweenOf(*_lid, 0.3, {{"y", 445.f - 100}}, back);
    sound("SOUND_COVER_OPEN");
    // The fog starts one second before the next sub-act is asked for, so it is seen while this
    // step is still on.
    later(1.0, [this] { _fog->init(); });
    nextActLater(2.0);
  }
}

void ActSteam::onFire(rt::Event&) {
  act(0, 0);
}

void ActSteam::release(rt::Point at) {
  // The sweet potato's centre, taken in the pot's own space, within the pot picture.
  const rt::Point onPot = _pot->globalToLocal(localToGlobal(at));
  // Turns the hit test into a report code: 0 for on the pot, 1 for a miss.
  act(_pot->localBounds().contains(onPot) ? 0 : 1, 0);
}

void ActSteam::act(int code, double) {
  if (_nowAct == "fire") {
    _fireBtn->touchable = false;
    _fireBtn->removeEventListener(rt::Event::TRIGGERED, this, &ActSteam::onFire);
    if (_gas) _gas->fire(GasRangeObj::CIRCLE);
    tweenOf(*_fireBtn, 0.5, {{"alpha", 0.f}});
    // Another tap report would now find no matching branch.
    _nowAct.clear();
    nextActLater(0.5);
  } else if (_nowAct == "addMat") {
    if (code == 0) {
      // The dragged picture is swapped for the one lying in the pot, which has its own place in
      // the drawing order under the lid.
      _mat->visible = false;
      _mat->touchable = false;
      _drag.detach();
      _potato->visible = true;
      _potato->y = 450;
      rt::TweenOptions back;
      back.transition = rt::Transitions::easeOutBack;
      back.from = true;
      // Falls from 400 to the 450 set above.
      tweenOf(*_potato, 0.2, {{"y", 450.f - 50}}, back);
      sound("SOUND_MAT_PUTDOWN");
      _nowAct.clear();
      nextActLater(0.5);
    } else {
      // Back to the start at once, without a tween. _nowAct and the drag stay as they are, so the
      // next release is judged the same way.
      _mat->x = MAT_X, _mat->y = MAT_Y;
      _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN);
    }
  }
}

void ActSteam::destroy() {
  CookScene::destroy();
  // The range is lent and does not depend on build(), so it is shut down before the test; the
  // members below are null until then.
  if (_gas) _gas->destroy();
  if (!isBuilt()) return;
  _fog->destroy();
  _fireBtn->touchable = false;
  _fireBtn->removeEventListener(rt::Event::TRIGGERED, this, &ActSteam::onFire);
  _drag.detach();
}

}  // namespace game
