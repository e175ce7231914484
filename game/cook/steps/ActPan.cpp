/*
 * Runs three sub-acts in order: lighting the burner, tipping in the chocolate and stirring it.
 * onAct() arms the control for the current one; the button, the chocolate and the paddle all
 * answer through act(), which drives the lent range and pan and schedules the next step. Clearing
 * _nowAct after a one-off report keeps a repeat from being taken twice.
 */
#include "game/cook/steps/ActPan.h"

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/material/ChocoObj.h"
#include "game/cook/tool/GasRangeObj.h"
#include "game/cook/tool/PanObj.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/anim/Transitions.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

std::string ActPan::bubbleText(const std::string& lang) {
  // The texts go in as Korean, Japanese, English.
  return Lang::of<const char*>(lang, "초코렛을\n녹이자.", "チョコレートを溶かす.", "Melt chocolate.");
}

ActPan::ActPan(CookObj& cookObj) : CookScene(cookObj) {}

void ActPan::build() {
  auto atlas = Assets::getAtlasCook2();
  _fireBtn = std::make_shared<rt::Button>(atlas->getTexture("fireBtn0000"));
  // A centred pivot lets the button grow from its middle.
  _fireBtn->pivotX = _fireBtn->width() / 2, _fireBtn->pivotY = _fireBtn->height() / 2;
  _fireBtn->x = FIRE_X, _fireBtn->y = FIRE_Y;
  _fireBtn->visible = false;
  addChild(_fireBtn);
  _choco = std::make_shared<ChocoObj>([this](int code, double value) { act(code, value); });
  _choco->x = CHOCO_X, _choco->y = CHOCO_Y;
  addChild(_choco);
  _paddle = std::make_shared<rt::Image>(atlas->getTexture("paddle0000"));
  _paddle->pivotX = 40, _paddle->pivotY = 15;
  _paddle->visible = false;
  addChild(_paddle);
}

void ActPan::init(int cake) {
  ensureBuilt();
  visible = true;
  _cookObj.showBubble(bubbleText(Lang::current()));
  // Kept because the chocolate's look is worked out twice later, when it is armed and when it
  // lands in the pan.
  _cake = cake;
  _fireBtn->visible = false;
  _paddle->visible = false;
  if (_range)
    _range->init();
  else
    rt::trace("cook", "ActPan has no gas range lent");
  if (_pan)
    _pan->init([this](int code, double value) { act(code, value); });
  else
    rt::trace("cook", "ActPan has no pan lent");
  _stir.reset();
  setActs({"fire", "choco", "mix"});
  nextActLater(NEXT_DELAY);
}

void ActPan::onAct() {
  if (_nowAct == "fire") {
    _fireBtn->visible = true;
    _fireBtn->alpha = 1;
    // Here the start value is set by hand and the tween runs up to 1, passing it slightly before
    // settling.
    _fireBtn->scaleX = _fireBtn->scaleY = 0.3f;
    tweenOf(*_fireBtn, 0.3, {{"scale", 1.f}}, {.transition = rt::Transitions::easeOutBack});
    // Listens only once the button has popped up; act() takes the listener off again at the first
    // tap.
    later(HANDLE_DELAY, [this] { _fireBtn->addEventListener(rt::Event::TRIGGERED, this, &ActPan::onFire); });
  } else if (_nowAct == "choco") {
    _choco->init(variantOf(_cake));
  } else if (_nowAct == "mix") {
    if (ProgressObj* bar = CookObj::bar()) bar->initBar(STIR_TOTAL);
    _stir.reset();
    if (_pan) _pan->act("spin", 0);
    _paddle->x = PADDLE_X, _paddle->y = PADDLE_Y;
    _paddle->alpha = 1;
    _paddle->visible = true;
    _paddle->touchable = true;
    // Starts at 660 and ends at the x set above, 360.
    tweenOf(*_paddle, 0.3, {{"x", PADDLE_X + SLIDE_DX}}, {.from = true});
    // Waits for the slide-in to end, so the drag and the tween do not both move the paddle.
    later(HANDLE_DELAY, [this] {
      _stir.attach(_paddle, *this,
                   {.began = [] { SoundMgr::getInstance().playSound("SOUND_TOUCH"); },
                    .over = [this](rt::Point at) { return onPan(at); },
                    .stirred = [this](int count, int way) { act(count, way); },
                    .moved = [this] { _cookObj.playSound("SOUND_DOUGH_MIX_LOW"); }});
    });
  }
}

void ActPan::onFire(rt::Event&) {
  act(0, 0);
}

bool ActPan::onPan(rt::Point sceneLocal) const {
  if (!_pan) return false;
  // The pan is lent and need not share this scene's space, so the point is converted through
  // global coordinates.
  return _pan->hitsPicture(_pan->globalToLocal(localToGlobal(sceneLocal)));
}

void ActPan::act(int code, double value) {
  if (_nowAct == "fire") {
    _fireBtn->removeEventListener(rt::Event::TRIGGERED, this, &ActPan::onFire);
    if (_range) _range->fire(GasRangeObj::CIRCLE);
    tweenOf(*_fireBtn, 0.5, {{"alpha", 0.f}});
    _nowAct.clear();  // one tap lights it
    nextActLater(FIRE_NEXT);
  } else if (_nowAct == "choco") {
    if (_pan) _pan->act("choco", variantOf(_cake));
    // A second report from the chocolate now matches no branch, so the pan is filled once.
    _nowAct.clear();
    nextActLater(NEXT_DELAY);
  } else if (_nowAct == "mix" && !_stir.done()) {
    if (code == 0 && _pan) _pan->act("spin", 1);
    // Each stir is worth 1/150 of the melting, so 150 stirs add up to one whole.
    if (_pan) _pan->act("mix", 1.0 / STIR_TOTAL, value);
    ProgressObj* bar = CookObj::bar();
    if (bar && bar->incBar()) {
      // Finishing first closes the done() test above, so a stir arriving during the fade is not
      // counted.
      _stir.finish();
      bar->clearEff();
      _cookObj.stopSound();
      _paddle->touchable = false;
      _stir.detach();
      tweenOf(*_paddle, 0.5, {{"alpha", 0.f}});
      nextActLater(NEXT_DELAY);
    }
  }
}

void ActPan::destroy() {
  CookScene::destroy();
  // Before build() the chocolate and the button are null, so nothing below may run.
  if (!isBuilt()) return;
  _choco->destroy();
  if (_range) _range->destroy();
  if (_pan) _pan->destroy();
  _fireBtn->removeEventListener(rt::Event::TRIGGERED, this, &ActPan::onFire);
  _stir.detach();
  _actArr.clear();
  _nowAct.clear();
}

}  // namespace game
