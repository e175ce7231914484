/*
 * Runs an appliance scene as three acts driven by touch handlers and timers. init() resets the
 * contents, door and dial and queues close, timer and open; onAct() arms the door or the dial, and
 * the handler that recognises the finished gesture removes itself. The bar then advances and the
 * next act is requested, straight away for the door and at the end of runDown() for the dial.
 * _nowAct tells the shared door handler which way to swipe, and _look.bakes decides which display
 * objects exist, so code touching the baked contents has to test it first.
 */
#include "game/cook/steps/RoastOven.h"

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/ani/FogAni.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"

namespace game {

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr float APPLIANCE_SCALE = 10.f / 7;

std::shared_ptr<rt::Sprite> group(float px, float py, float scale = 1) {
  auto g = std::make_shared<rt::Sprite>();
  g->x = px, g->y = py;
  g->scaleX = g->scaleY = scale;
  g->touchable = false;
  return g;
}

void sound(const char* name, int loops = 1) {
  SoundMgr::getInstance().playSound(name, loops);
}

}  // namespace

const RoastOven::Look RoastOven::OVEN{"RoastOven",
                                      "오븐에\n구워보자.",
                                      "Let's bake\n in the oven.",
                                      "オーブンで焼いてみよう.",
                                      "oven0000",
                                      616,
                                      "ovenDoor",
                                      546,
                                      "timer0000",
                                      "timerBar0000",
                                      true};
const RoastOven::Look RoastOven::FREEZER{
    "FreezeCooler",    "꽁꽁~\n얼어라.", "Freeze~", "かちかち〜凍れ~", "cooler0000", 612, "coolerDoor", 542,
    "coolerTimer0000", "coolerBar0000",  false};

// Lang::of takes Japanese before English, while Look stores English before Japanese; swapping the
// two would still compile.
std::string RoastOven::bubbleText(const Look& look, const std::string& lang) {
  return Lang::of<const char*>(lang, look.ko, look.ja, look.en);
}

// _look is a reference, so the Look passed in has to outlive the scene, as the static OVEN and
// FREEZER do.
RoastOven::RoastOven(CookObj& cookObj, const Look& look) : CookScene(cookObj), _look(look) {}

// Adding order is drawing order: the contents go in between body and door so that the closed door
// covers them, and the dial, arrow and steam lie over the door.
void RoastOven::build() {
  auto atlas = Assets::getAtlasCook2();
  _body = Assets::image(*atlas, _look.body,
                        {.x = 240, .y = _look.bodyY, .centred = true, .scale = APPLIANCE_SCALE});
  addChild(_body);
  if (_look.bakes)
    buildOvenContents();
  else
    buildFreezerContents();
  _door = Assets::clip(*atlas, _look.door,
                       {.x = 240, .y = _look.doorY, .centred = true, .scale = APPLIANCE_SCALE});
  _door->touchable = true;
  addChild(_door);
  _dialGroup = group(DIAL_X, DIAL_Y);
  _dialGroup->touchable = true;
  _dialFace = std::make_shared<rt::Image>(atlas->getTexture(_look.dial));
  _dialGroup->addChild(_dialFace);
  _hand = Assets::image(*atlas, _look.hand, {.x = HAND_X, .y = HAND_Y, .centred = true});
  _dialGroup->addChild(_hand);
  _turnArrow = std::make_shared<rt::Image>(atlas->getTexture("turnArrow0000"));
  _turnArrow->x = TURN_X, _turnArrow->y = TURN_Y;
  _turnArrow->touchable = false;
  _dialGroup->addChild(_turnArrow);
  addChild(_dialGroup);
  _dirArrow = Assets::image(*atlas, "dirArrow0000", {.x = ARROW_X, .y = ARROW_Y, .centred = true});
  addChild(_dirArrow);
  if (_look.bakes) {
    _steam = std::make_shared<FogAni>();
    _steam->x = STEAM_X, _steam->y = STEAM_Y;
    _steam->touchable = false;
    addChild(_steam);
  }
}

void RoastOven::buildOvenContents() {
  auto atlas = Assets::getAtlasCook2();
  _mould = group(240, 545, APPLIANCE_SCALE);
  _back = Assets::clip(*atlas, "ironBowl", {.centred = true});
  _dough = Assets::clip(*atlas, "ironBowlDough", {.centred = true});
  _front = Assets::clip(*atlas, "ironBowlC", {.y = 25, .centred = true});
  _mould->addChild(_back);
  _mould->addChild(_dough);
  _mould->addChild(_front);
  addChild(_mould);
  _board = group(240, 530);
  _board->addChild(Assets::image(*atlas, "woodBoard0000", {.centred = true, .scale = 0.75f}));
  // Three columns and two rows around the board's centre: piece 4 is in column 1, row 1, so x =
  // -95 + 95 = 0 and y = -60 + 95 = 35.
  for (int i = 0; i < POTATOES; ++i) {
    auto& piece = _potatoes[static_cast<size_t>(i)];
    piece = Assets::clip(*atlas, "boardSPotato",
                         {.x = static_cast<float>(-95 + 95 * (i % 3)),
                          .y = static_cast<float>(-60 + 95 * (i / 3)),
                          .centred = true});
    _board->addChild(piece);
  }
  addChild(_board);
}

// Of the contents just _mould is set here; _back, _dough, _front, _board and the potatoes stay
// null, and the bakes tests in init() and onAct() keep the freezer away from them.
void RoastOven::buildFreezerContents() {
  auto atlas = Assets::getAtlasCook2();
  _mould = group(240, 545, 10.f / 8);
  _mould->addChild(Assets::image(*atlas, "ironBowl0001", {.centred = true}));
  _mould->addChild(Assets::image(*atlas, "ironBowlIceCream0000", {.centred = true}));
  _mould->addChild(Assets::image(*atlas, "ironBowlC0001", {.y = 22, .centred = true}));
  addChild(_mould);
}

void RoastOven::init(int entry) {
  ensureBuilt();
  visible = true;
  _entry = entry;
  _cookObj.showBubble(bubbleText(_look, Lang::current()));
  if (ProgressObj* bar = CookObj::bar()) bar->initBar(BAR_TOTAL);
  if (_look.bakes) {
    const bool potatoes = entry == 1;
    _mould->visible = !potatoes;
    _board->visible = potatoes;
    // A negative mMat() counts as cake 0. The dough clip holds an unbaked and a baked frame per
    // look: cake 4 gives mould frame 4 % 3 = 1 and dough frame 1 * 2 = 2, which the open act
    // advances to 3.
    const int cake = _cookObj.mMat() < 0 ? 0 : _cookObj.mMat();
    _back->setCurrentFrame(cake % 3);
    _front->setCurrentFrame(cake % 3);
    _dough->setCurrentFrame(cake % 3 * 2);
    _dough->visible = true;
    _dough->scaleX = _dough->scaleY = 1;
    for (auto& piece : _potatoes) piece->setCurrentFrame(0);
  }
  _dirArrow->visible = false;
  _dialGroup->visible = false;
  _door->setCurrentFrame(0);
  _dial = 0;
  _runSteps = 0;
  setActs({"close", "timer", "open"});
  nextActLater(NEXT_DELAY);
}

void RoastOven::onAct() {
  if (_nowAct == "close") {
    armDoor(-180);
  } else if (_nowAct == "timer") {
    armDial();
  } else if (_nowAct == "open") {
    if (_look.bakes) {
      if (_entry == 1) {
        for (auto& piece : _potatoes) piece->setCurrentFrame(1);
      } else {
        _dough->setCurrentFrame(_dough->currentFrame() + 1);
      }
    }
    _dialGroup->visible = false;
    // The door has shown DOOR_RUNNING since setTimer(); setting DOOR_CLOSED first lets the opening
    // tween play from frame 7 down to 0.
    _door->setCurrentFrame(DOOR_CLOSED);
    armDoor(0);
  }
}

void RoastOven::armDoor(float arrowTurn) {
  _dirArrow->rotation = static_cast<float>(arrowTurn * DEG);
  _dirArrow->visible = true;
  _door->addEventListener(rt::Event::TOUCH, this, &RoastOven::onDoorTouch);
}

void RoastOven::onDoorTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(_door.get());
  if (!touch) return;
  if (touch->phase() == rt::TouchPhase::BEGAN) {
    sound("SOUND_TOUCH");
    return;
  }
  if (touch->phase() != rt::TouchPhase::MOVED) return;
  const float dy = touch->getMovement(this).y;
  const bool closing = _nowAct == "close";
  // One move must carry the swipe: a slow drag of small moves never counts.
  if (closing ? !(dy < -SWIPE_DY) : !(dy > SWIPE_DY)) return;
  ProgressObj* bar = CookObj::bar();
  if (bar) bar->incBar();
  if (!closing) {
    if (bar) bar->clearEff();
    if (_steam) _steam->init();
  }
  _dirArrow->visible = false;
  // Without this removal the rest of the same drag could count as a second swipe and advance the
  // bar again.
  _door->removeEventListener(rt::Event::TOUCH, this, &RoastOven::onDoorTouch);
  tweenOf(*_door, 0.2, {{"currentFrame", closing ? static_cast<float>(DOOR_CLOSED) : 0.f}});
  sound("SOUND_DOOR_OPEN");
  nextActLater(NEXT_DELAY);
}

void RoastOven::armDial() {
  _dial = 0;
  turnHand();
  _dialGroup->visible = true;
  _dialGroup->alpha = 1;
  _turnArrow->visible = true;
  _dialGroup->addEventListener(rt::Event::TOUCH, this, &RoastOven::onDialTouch);
}

void RoastOven::turnHand() {
  _hand->rotation = static_cast<float>(_dial * DEG);
}

void RoastOven::onDialTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(_dialGroup.get());
  if (!touch) return;
  if (touch->phase() == rt::TouchPhase::BEGAN) {
    _turn.begin(-1);
    sound("SOUND_OVEN_BTN");
    return;
  }
  if (touch->phase() != rt::TouchPhase::MOVED) return;
  const rt::Point move = touch->getMovement(this);
  // An advancing move adds one step however far the finger went, and a result of zero or less adds
  // nothing, so the dial cannot be wound back; 225 degrees take 45 such moves.
  if (_turn.feed(move.x, move.y) > 0) {
    _dial += DIAL_STEP;
    turnHand();
    // The exact comparison works because multiples of 5 are exact in a double. A DIAL_SET that is
    // no multiple of DIAL_STEP would be stepped over.
    if (_dial == DIAL_SET) setTimer();
  }
}

void RoastOven::setTimer() {
  _dialGroup->removeEventListener(rt::Event::TOUCH, this, &RoastOven::onDialTouch);
  _turnArrow->visible = false;
  _door->setCurrentFrame(DOOR_RUNNING);
  sound("SOUND_OVEN_TIMER", 2);
  sound("SOUND_OVEN_START");
  runDown();
}

// Takes one step a call and schedules itself again. From 225 degrees, 281 steps leave about 0.2,
// so a 282nd follows and the hand stops near -0.6; the next call finds nothing left and ends the
// act, at least 2.82 s after the start.
void RoastOven::runDown() {
  if (_dial > 0) {
    _dial -= RUN_STEP;
    ++_runSteps;
    turnHand();
    later(RUN_DELAY, [this] { runDown(); });
    return;
  }
  if (ProgressObj* bar = CookObj::bar()) bar->incBar();
  tweenOf(*_dialGroup, 0.5, {{"alpha", 0.f}});
  sound("SOUND_OVEN_END");
  nextActLater(NEXT_DELAY);
}

// Can be called during an act, so both listeners are removed whichever is armed. Before build()
// the door and dial are null, hence the early return.
void RoastOven::destroy() {
  CookScene::destroy();
  if (!isBuilt()) return;
  _door->removeEventListener(rt::Event::TOUCH, this, &RoastOven::onDoorTouch);
  _dialGroup->removeEventListener(rt::Event::TOUCH, this, &RoastOven::onDialTouch);
  if (_steam) _steam->destroy();
  _actArr.clear();
  _nowAct.clear();
}

}  // namespace game
