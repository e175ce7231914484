/*
 * Plays a cake's decoration as a queue of sub-acts taken from its recipe, ending with the candle
 * chooser. onAct arms the tool, piece or touch area that the current sub-act needs, and their
 * reports all come back through act, which reads the code according to _nowAct. _idx counts the
 * decoration pieces already shown and is passed to the cake object with each report, so it must
 * advance in step with what the recipe places. A finished sub-act clears _nowAct and asks for the
 * next one, which also makes late reports harmless. DecoCake2 is the same drag on its own, with a
 * single figure.
 */
#include "game/cook/steps/DecoCake.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/cook/FoodObj.h"
#include "game/cook/ani/CustomAni.h"
#include "game/cook/material/SauceObj.h"
#include "game/cook/material/SieveObj.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "game/util/TezUtil.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

void touchSound() {
  SoundMgr::getInstance().playSound("SOUND_TOUCH");
}

// With from set, the tween starts at the given values and ends at the object's present ones, so
// the object must already stand in its final state.
rt::TweenOptions easeFrom(rt::Transition transition) {
  rt::TweenOptions o;
  o.transition = transition;
  o.from = true;
  return o;
}

/// A touch that begins on `target` in `e`.
bool began(rt::Event& e, const rt::DisplayObject* target) {
  auto* te = dynamic_cast<rt::TouchEvent*>(&e);
  return te && te->getTouch(target, rt::TouchPhase::BEGAN) != nullptr;
}

/// The dollop sub-acts and the piping clip each plays.
int pipingOf(const std::string& act) {
  // The result doubles as the index into _creamAni; -1 tells onAct and act that the sub-act is not
  // a cream one.
  if (act == "cream") return 0;
  if (act == "cream2") return 1;
  if (act == "cream3") return 2;
  return -1;
}

// Indexed by digit: rows of 0-3 and 4-7, then 8 and 9 in the two middle columns, which leaves the
// right end of the last row for the OK button.
constexpr std::array<rt::Point, DecoCake::DIGITS> DIGIT_PLACES{{{57, 407},
                                                                {178, 407},
                                                                {300, 407},
                                                                {421, 407},
                                                                {57, 530},
                                                                {178, 530},
                                                                {300, 530},
                                                                {421, 530},
                                                                {178, 652},
                                                                {300, 652}}};

}  // namespace

// Each "addMat" uses up one entry of the second list and each cream sub-act one of the third, in
// order, so the lists must match the sub-acts. Cake 5 has two cream sub-acts and so two counts: 5
// dollops for "cream", 10 for "cream3".
const DecoCake::Recipe& DecoCake::recipeOf(int cake) {
  static const std::array<Recipe, 6> RECIPES{{
      {{"syrup", "addMat", "addMat", "cream"}, {0, 1}, {9}},
      {{"addMat", "cream2", "addMat"}, {2, 3}, {5}},
      {{"sieve", "addMat", "addMat", "addMat"}, {4, 5, 6}, {}},
      {{"sieve2", "cream", "addMat", "addMat"}, {7, 8}, {11}},
      {{"cream", "addMat", "addMat", "addMat", "addMat", "addMat"}, {9, 10, 11, 12, 13}, {5}},
      {{"cream", "addMat", "cream3", "addMat"}, {14, 15}, {5, 10}},
  }};
  return RECIPES[static_cast<size_t>(cake >= 0 && cake < 6 ? cake : 0)];
}

// The digit is not checked; it must be 0-9.
rt::Point DecoCake::digitPlace(int digit) {
  return DIGIT_PLACES[static_cast<size_t>(digit)];
}

DecoCake::DecoCake(CookObj& cookObj) : CookScene(cookObj) {}

DecoCake::~DecoCake() {
  // Before the build the button pointers are null, and no listener has been added.
  if (isBuilt()) {
    listenTap(false);
    listenOk(false);
    for (auto& b : _vBtn) b->removeEventListener(rt::Event::TOUCH, this);
  }
}

void DecoCake::build() {
  auto atlas = Assets::getAtlasCook2();
  _touchArea = std::make_shared<rt::Quad>(300.f, 400.f, 0xFFFFFF);
  _touchArea->x = 240 - 150, _touchArea->y = 500 - 200;
  _touchArea->alpha = 0;  // never seen, still hit
  _touchArea->touchable = false;
  addChild(_touchArea);
  for (int n = 0; n < PIECES; ++n) {
    auto piece =
        Assets::image(*atlas, std::string("mat") + std::to_string(n) + "0000",
                      {.x = MAT_X, .y = MAT_Y, .centred = true, .wholePixel = true, .touchable = true});
    piece->visible = false;
    piece->touchable = false;
    _vMat[static_cast<size_t>(n)] = piece;
    addChild(piece);
  }
  for (int d = 0; d < DIGITS; ++d) {
    auto btn = std::make_shared<rt::Sprite>();
    auto bg = Assets::clip(*Assets::getAtlasCook2(), "candleBg", {.playing = false});
    bg->touchable = true;  // the button is hit through its background
    bg->pivotX = std::floor(bg->width() / 2), bg->pivotY = std::floor(bg->height() / 2);
    btn->addChild(bg);
    auto num = Assets::clip(*Assets::getAtlasCook2(), "candleNum", {.playing = false});
    num->pivotX = std::floor(num->width() / 2), num->pivotY = std::floor(num->height() / 2);
    num->setCurrentFrame(d);
    btn->addChild(num);
    btn->name = std::to_string(d);
    btn->x = DIGIT_PLACES[static_cast<size_t>(d)].x, btn->y = DIGIT_PLACES[static_cast<size_t>(d)].y;
    btn->visible = false;
    btn->touchable = false;
    _vBtn[static_cast<size_t>(d)] = btn;
    _vBg[static_cast<size_t>(d)] = bg;
    addChild(btn);
  }
  _okSp = std::make_shared<rt::Sprite>();
  _okSp->addChild(Assets::image(*atlas, Lang::ko() ? "okBtn0000" : "okBtn0001",
                                {.centred = true, .wholePixel = true, .touchable = true}));
  _okChk = Assets::image(*Assets::getAtlasCook(), "chk0000",
                         {.y = -15, .centred = true, .wholePixel = true, .touchable = true});
  _okChk->touchable = false;
  _okSp->addChild(_okChk);
  _okSp->x = OK_X, _okSp->y = OK_Y;
  _okSp->visible = false;
  addChild(_okSp);
  _sieve = std::make_shared<SieveObj>();
  addChild(_sieve);
  _syrup = std::make_shared<SauceObj>(SauceObj::TYPE_TUBE, SauceObj::COLOR_PINK, "syrupR",
                                      [this](int code, double value) { act(code, value); });
  addChild(_syrup);
  const char* names[] = {"cream", "cream2", "cream3"};
  for (size_t i = 0; i < _creamAni.size(); ++i) {
    _creamAni[i] = std::make_shared<CustomAni>(names[i]);
    _creamAni[i]->touchable = false;
    addChild(_creamAni[i]);
  }
  visible = false;
}

// Returns the step to its start, whatever an earlier run left: pieces and buttons hidden, digit
// backgrounds at frame 0 (not chosen), counters at 0.
void DecoCake::init(int cake) {
  ensureBuilt();
  visible = true;
  _idx = 0;
  _type = cake >= 0 && cake < 6 ? cake : 0;
  for (auto& piece : _vMat) piece->visible = piece->touchable = false;
  for (int d = 0; d < DIGITS; ++d) {
    _vBtn[static_cast<size_t>(d)]->visible = false;
    _vBg[static_cast<size_t>(d)]->setCurrentFrame(0);
  }
  _okSp->visible = false;
  const Recipe& recipe = recipeOf(_type);
  setActs(recipe.acts);
  // The recipes leave the chooser out; it closes the queue of each cake, so it goes on after the
  // recipe's own sub-acts.
  _actArr.push_back("candle");
  _matArr = recipe.mats;
  _matIdx = 0;
  _creamArr = recipe.creams;
  _creamIdx = 0;
  _curMat.reset();
  _nowAct.clear();
  nextActLater(0.5);
}

void DecoCake::onAct() {
  if (_nowAct == "syrup") {
    _syrup->x = 360, _syrup->y = 450;
    _syrup->init();
  } else if (_nowAct == "sieve" || _nowAct == "sieve2") {
    const bool second = _nowAct == "sieve2";
    _sieve->x = 300, _sieve->y = second ? 360.f : 440.f;
    // The sieve gets its callback at each start, whereas the syrup tube was given its own when
    // built.
    _sieve->init([this](int code, double value) { act(code, value); }, second ? 1 : 0);
  } else if (_nowAct == "addMat") {
    armMat();
  } else if (pipingOf(_nowAct) >= 0) {
    armCream();
  } else if (_nowAct == "candle") {
    armCandle();
  }
}

void DecoCake::armMat() {
  if (_matIdx >= static_cast<int>(_matArr.size())) {
    rt::trace("cook", "DecoCake: no piece left to drag");
    return;
  }
  // Takes the next piece of the recipe and moves the index on: cake 3 has pieces 7 and 8, so its
  // first "addMat" arms _vMat[7] and its second _vMat[8].
  _curMat = _vMat[static_cast<size_t>(_matArr[static_cast<size_t>(_matIdx++)])];
  _curMat->visible = true;
  _curMat->touchable = true;
  _curMat->alpha = 1;
  _curMat->x = MAT_X, _curMat->y = MAT_Y;
  // Slides in from x 700 to MAT_X. The hint follows when the slide ends at 0.3 s, and dragging
  // opens at 0.5 s, so finger and tween never both move the piece.
  tweenOf(*_curMat, 0.3, {{"x", 700.f}}, {.from = true});
  later(0.3, [this] { _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN); });
  later(0.5, [this] {
    _drag.attach(_curMat, {.began =
                               [this] {
                                 _cookObj.hideDragGuide();
                                 touchSound();
                               },
                           .moved = {},
                           .released = [this](rt::Point at) { act(onCake(localToGlobal(at)) ? 0 : 1, 0); }});
  });
}

bool DecoCake::onCake(rt::Point stagePoint) const {
  // With no cake object lent, a drop counts as a miss.
  return _foodObj && _foodObj->covers(stagePoint);
}

void DecoCake::dropMat(int code) {
  if (!_curMat) return;
  // A miss sends the piece back to its start and leaves the drag attached, so the player can try
  // again; _idx and _nowAct stay as they are.
  if (code != 0) {
    _curMat->x = MAT_X, _curMat->y = MAT_Y;
    _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN);
    return;
  }
  _cookObj.hideDragGuide();
  _curMat->visible = false;
  _curMat->touchable = false;
  _drag.detach();
  _curMat.reset();
  // The second piece of cake 0 and the last of cake 5 each bring several pieces of the cake along.
  const int count = (_type == 0 && _idx == 2) ? 3 : (_type == 5 && _idx == 16) ? 2 : 1;
  // Cake 0 gets here with _idx 2, after the syrup and its first piece, shows 2, 3 and 4 and goes
  // on at 5. Cake 5 arrives with 16, after 5 dollops, a piece and 10 dollops, and shows 16 and 17.
  for (int k = 0; k < count; ++k)
    if (_foodObj) _foodObj->act("addMat", _type, _idx + k);
  _idx += count;
  SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
  _nowAct.clear();
  nextActLater(0.5);
}

// Picks the dollop count of this cream sub-act and waits for the first tap. With no count left in
// the recipe the total is 0, and the sub-act ends after one dollop.
void DecoCake::armCream() {
  _creamCnt = 0;
  _creamTotal =
      _creamIdx < static_cast<int>(_creamArr.size()) ? _creamArr[static_cast<size_t>(_creamIdx)] : 0;
  ++_creamIdx;
  if (_foodObj) {
    const rt::Point& at = _foodObj->getPos(_type, _idx);
    _cookObj.showTouchGuide(at.x + 10, at.y - 50);
  }
  listenTap(true);
}

// Removing first keeps a single listener however often this is called. The area's touchable flag
// follows the listening, and act reads it to tell whether a tap is awaited.
void DecoCake::listenTap(bool on) {
  if (!_touchArea) return;
  _touchArea->removeEventListener(rt::Event::TOUCH, this, &DecoCake::onTap);
  _touchArea->touchable = on;
  if (on) _touchArea->addEventListener(rt::Event::TOUCH, this, &DecoCake::onTap);
}

void DecoCake::onTap(rt::Event& e) {
  if (!began(e, _touchArea.get())) return;
  touchSound();
  act(0, 0);
}

void DecoCake::armCandle() {
  for (int d = 0; d < DIGITS; ++d) {
    auto& btn = *_vBtn[static_cast<size_t>(d)];
    btn.visible = true;
    btn.touchable = true;
    btn.alpha = 1;
    btn.setScale(1);
    // Digits pop up one after another, digit d taking d tenths of a second; 0 is left out since
    // its tween would last no time.
    if (d > 0) tweenOf(btn, 0.1 * d, {{"scale", 0.f}}, easeFrom(rt::Transitions::easeOutBack));
  }
  // Touches open after 0.5 s, when digits 6 to 9 are still growing; squash copes with that by
  // dropping their tweens.
  later(0.5, [this] {
    for (int d = 0; d < DIGITS; ++d) {
      auto& btn = _vBtn[static_cast<size_t>(d)];
      btn->addEventListener(rt::Event::TOUCH, static_cast<const void*>(this), [this, d](rt::Event& e) {
        if (!began(e, _vBtn[static_cast<size_t>(d)].get())) return;
        touchSound();
        act(d, 0);
      });
    }
  });
}

void DecoCake::squash(rt::DisplayObject& obj) {
  // Running tweens go first, or an unfinished pop-up would fight the squash over the scale. The
  // elastic tween then settles at 1 on both axes.
  if (platform().app) platform().app->juggler().removeTweens(&obj);
  obj.scaleX = 1.05f, obj.scaleY = 0.95f;
  rt::TweenOptions o;
  o.transition = rt::Transitions::easeOutElastic;
  tweenOf(obj, 0.5, {{"scaleX", 1.f}, {"scaleY", 1.f}}, o);
}

// The background frame is the state of a digit: 0 not chosen, 1 first place, 2 second. The list
// holds the digits in reading order. Touching 3 then 7 gives [3, 7]; touching 3 again leaves [7],
// still on frame 2; touching 5 then finds the first place free and gives [5, 7].
void DecoCake::chooseDigit(int d) {
  if (d < 0 || d >= DIGITS) return;
  std::vector<int>& list = _cookObj.candleArr();
  rt::MovieClip& bg = *_vBg[static_cast<size_t>(d)];
  if (bg.currentFrame() != 0) {
    TezUtil::find_delete(list, d);
    bg.setCurrentFrame(0);
    // OK is offered only while at least one digit is chosen.
    if (list.empty()) {
      _okSp->visible = false;
      listenOk(false);
    }
    return;
  }
  // With two digits chosen a third touch does nothing; one of them has to be touched off first.
  if (list.size() >= 2) return;
  if (list.empty()) {
    bg.setCurrentFrame(1);
    list.push_back(d);
  } else if (_vBg[static_cast<size_t>(list.front())]->currentFrame() == 1) {
    bg.setCurrentFrame(2);
    list.push_back(d);
  } else {
    bg.setCurrentFrame(1);
    list.insert(list.begin(), d);
  }
  squash(*_vBtn[static_cast<size_t>(d)]);
  if (!_okSp->visible) {
    _okSp->visible = true;
    _okChk->visible = false;
    _okSp->alpha = 1;
    listenOk(true);
  }
}

void DecoCake::listenOk(bool on) {
  if (!_okSp) return;
  _okSp->removeEventListener(rt::Event::TOUCH, this, &DecoCake::onOk);
  _okSp->touchable = on;
  if (on) _okSp->addEventListener(rt::Event::TOUCH, this, &DecoCake::onOk);
}

void DecoCake::onOk(rt::Event& e) {
  if (!began(e, _okSp.get())) return;
  touchSound();
  pressOk();
}

void DecoCake::pressOk() {
  // No branch of act answers to "ok", so a digit reported from now on changes nothing.
  _nowAct = "ok";
  for (auto& btn : _vBtn) {
    btn->touchable = false;
    btn->removeEventListener(rt::Event::TOUCH, this);
  }
  // Only the first press counts; a second would queue the fade, the candles and the next sub-act
  // again.
  _okSp->removeEventListener(rt::Event::TOUCH, this, &DecoCake::onOk);
  squash(*_okSp);
  _okChk->visible = true;
  // The tick shows for 0.5 s, buttons fade until 1.0 s, the candles then go on the cake, and the
  // next sub-act is asked for at 1.5 s.
  later(0.5, [this] {
    for (auto& btn : _vBtn) tweenOf(*btn, 0.5, {{"alpha", 0.f}});
    tweenOf(*_okSp, 0.5, {{"alpha", 0.f}});
  });
  later(1.0, [this] {
    if (_foodObj) _foodObj->setCandle(_cookObj.candleArr());
  });
  nextActLater(1.5);
}

// The meaning of code depends on the sub-act: for the tube and sieve 0 is progress, with value
// passed on to the cake, and anything else is the end; for a drop 0 is a hit; for cream 0 is a tap
// and 1 a finished dollop; for the chooser it is the digit.
void DecoCake::act(int code, double value) {
  if (_nowAct == "syrup" || _nowAct == "sieve" || _nowAct == "sieve2") {
    if (code == 0) {
      if (_foodObj) _foodObj->act(_nowAct == "syrup" ? "alpha" : "alpha2", _type, _idx, value);
      return;
    }
    // The whole syrup or powder counts as one piece, however many progress reports came.
    ++_idx;
    _nowAct.clear();
    nextActLater(0.5);
  } else if (_nowAct == "addMat") {
    dropMat(code);
  } else if (int piping = pipingOf(_nowAct); piping >= 0) {
    if (code == 0) {
      // The area is closed from a tap until its dollop is counted half a second later, so a tap in
      // between is dropped.
      if (!_touchArea->touchable) return;
      _cookObj.hideTouchGuide();
      listenTap(false);
      if (_foodObj) {
        const rt::Point& at = _foodObj->getPos(_type, _idx);
        auto& ani = *_creamAni[static_cast<size_t>(piping)];
        ani.x = at.x + 60, ani.y = at.y - 120;
        ani.init();
        _foodObj->act("scale", _type, _idx);
      }
      // Moves on before the dollop is counted, so the guide shown for the next tap points at the
      // next place.
      ++_idx;
      later(0.5, [this] { act(1, 0); });
      return;
    }
    // With a total of 5, dollops 1 to 4 open the area again and the fifth ends the sub-act.
    if (++_creamCnt < _creamTotal) {
      if (_foodObj) {
        const rt::Point& at = _foodObj->getPos(_type, _idx);
        _cookObj.showTouchGuide(at.x + 10, at.y - 50);
      }
      listenTap(true);
    } else {
      _nowAct.clear();
      nextActLater(0.5);
    }
  } else if (_nowAct == "candle") {
    chooseDigit(code);
  }
}

void DecoCake::destroy() {
  CookScene::destroy();
  // The parts below are null until built, so a step that was never started stops here.
  if (!isBuilt()) return;
  _syrup->destroy();
  _sieve->destroy();
  for (auto& ani : _creamAni) ani->destroy();
  for (auto& btn : _vBtn) {
    btn->touchable = false;
    btn->removeEventListener(rt::Event::TOUCH, this);
  }
  listenOk(false);
  listenTap(false);
  _drag.detach();
  _curMat.reset();
  _nowAct.clear();
}

// ---- DecoCake2 ----

DecoCake2::DecoCake2(CookObj& cookObj) : CookScene(cookObj) {}

void DecoCake2::build() {
  _deco = Assets::clip(*Assets::getAtlasCook2(), "deco",
                       {.x = MAT_X, .y = MAT_Y, .centred = true, .wholePixel = true, .playing = false});
  _deco->visible = false;
  addChild(_deco);
  visible = false;
}

void DecoCake2::init(int topping) {
  ensureBuilt();
  visible = true;
  _deco->visible = false;
  // The topping number is the clip's frame; act reads it back from the clip when the figure lands.
  _deco->setCurrentFrame(topping);
  setActs({"addMat"});
  nextActLater(0.5);
}

void DecoCake2::onAct() {
  if (_nowAct != "addMat") return;
  _deco->visible = true;
  _deco->touchable = true;
  _deco->alpha = 1;
  _deco->x = MAT_X, _deco->y = MAT_Y;
  tweenOf(*_deco, 0.3, {{"x", 700.f}}, {.from = true});
  later(0.3, [this] { _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN); });
  // Dragging waits until the 0.3 s slide is over, as for the pieces of DecoCake.
  later(0.5, [this] {
    _drag.attach(_deco, {.began =
                             [this] {
                               _cookObj.hideDragGuide();
                               touchSound();
                             },
                         .moved = {},
                         .released =
                             [this](rt::Point at) {
                               act(_foodObj && _foodObj->covers(localToGlobal(at)) ? 0 : 1, 0);
                             }});
  });
}

void DecoCake2::act(int code, double) {
  if (_nowAct != "addMat") return;
  // A miss keeps the drag attached and only resets the figure and the hint.
  if (code != 0) {
    _deco->x = MAT_X, _deco->y = MAT_Y;
    _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN);
    return;
  }
  _cookObj.hideDragGuide();
  _deco->visible = false;
  _deco->touchable = false;
  _drag.detach();
  if (_foodObj) _foodObj->act("deco", _deco->currentFrame());
  SoundMgr::getInstance().playSound("SOUND_MAT_PUTDOWN");
  _nowAct.clear();
  nextActLater(0.5);
}

void DecoCake2::destroy() {
  CookScene::destroy();
  _drag.detach();
  if (_deco) _deco->touchable = false;
  _nowAct.clear();
}

}  // namespace game
