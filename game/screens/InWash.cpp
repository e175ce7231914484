/*
 * Runs the dish-washing screen, one dish after another. initialize builds the scene and showDish
 * slides a dish in; padIn then brings the pad, whose drags reach revealAround through onPad and
 * uncover foam spots that fill the bar. When the bar reports full, padOut retires the pad and
 * startWash pays for the dish, plays the rinse and schedules either the next showDish or the way
 * back to the hub. The steps are chained by delayed calls owned by this screen, so
 * disposeTemporarily has to drop them before it releases the objects they use.
 */
#include "game/screens/InWash.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/objects/cookCommon/ProgressObj.h"
#include "game/util/TezUtil.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

rt::Juggler& juggler() {
  return platform().app->juggler();
}

constexpr float SINK_X = 240, SINK_Y = 555;
constexpr float CHAR_X = 240, CHAR_Y = 400;
// A dish enters from x = -60, stops at 240 and leaves to 240 - 400 = -160.
constexpr float DISH_X = 240, DISH_Y = 550, DISH_FROM = -60, DISH_OUT = 400;
constexpr float ARROW_X = 240, ARROW_Y = 540;
constexpr float FAUCET_X = 240, FAUCET_Y = 355;
constexpr float BAR_X = -1, BAR_Y = 293;
constexpr float PAD_X = 390, PAD_Y = 420, PAD_FROM = 690;
constexpr float BACK_X = 5, BACK_Y = 620;
constexpr float FOAM_SHIFT = 50;
constexpr float REWARD_X = 240, REWARD_Y = 500;
constexpr int REWARD_PIECES = 5;
constexpr double SLIDE = 0.3, PAD_DELAY = 0.5, PAD_LISTEN = 0.3, PAD_FADE = 0.5, WASH_DELAY = 0.5;
constexpr double FOAM_GROW = 0.3, MELT_MIN = 0.5, MELT_SPAN = 2.5;
// Except for the two MELT values above, these are seconds counted from startWash, and their order
// matters: the dish leaves at 5 and is gone by 5.3, before showDish uses the same object again at
// 6. After the last dish, the sparkle at 6 gets two seconds before the screen changes at 8.
constexpr double WATER_END = 4, SCORE_AT = 4.5, DISH_OUT_AT = 5, NEXT_AT = 6, SPARKLE_AT = 6, LEAVE_AT = 8;

// The comparison is made in lower case, so a driver text with "Software" in it counts too. The
// result decides whether build makes the particle effects at all.
bool hardwareDriver() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

}  // namespace

// Before the 50 shift; the rim clockwise from the top, then the inside.
const std::array<InWash::Point, InWash::FOAM_COUNT> InWash::FOAM_POINTS{{
    // the rim
    {193, 329},
    {247, 339},
    {294, 339},
    {309, 374},
    {328, 387},
    {351, 401},
    {365, 439},
    {365, 465},
    {350, 500},
    {320, 530},
    {280, 560},
    {240, 575},
    {200, 584},
    {160, 575},
    {120, 555},
    {90, 525},
    {65, 490},
    {57, 450},
    {65, 410},
    {84, 370},
    {125, 359},
    {151, 341},
    // the inside
    {213, 353},
    {180, 370},
    {145, 381},
    {250, 375},
    {110, 400},
    {150, 400},
    {190, 400},
    {230, 400},
    {310, 400},
    {90, 430},
    {130, 430},
    {170, 430},
    {210, 430},
    {250, 430},
    {290, 430},
    {330, 430},
    {90, 460},
    {130, 460},
    {170, 460},
    {210, 460},
    {250, 460},
    {290, 460},
    {330, 460},
    {110, 490},
    {150, 490},
    {190, 490},
    {230, 490},
    {270, 490},
    {310, 490},
    {130, 520},
    {170, 520},
    {210, 520},
    {250, 520},
    {290, 520},
    {320, 520},
    {170, 550},
    {210, 550},
    {240, 550},
    {338, 491},
    {270, 551},
    {272, 407},
}};

InWash::InWash(Game& game) : Screen(game), _hardware(hardwareDriver()) {}

InWash::~InWash() {
  // The pending calls capture this, so they must not outlive the screen; the app itself may
  // already be gone at shutdown.
  if (platform().app) juggler().removeDelayedCalls(this);
}

// Returns null when the configuration is missing or cannot be read, and the screen goes on without
// that effect. Callers therefore have to test the pointer. The effect joins both the _effects
// layer, which must exist by now, and the juggler, which drives it; leaving the screen has to take
// it out of both.
std::shared_ptr<rt::ParticleSystem> InWash::makeEffect(const char* config, const char* picture, float atX,
                                                       float atY) {
  std::string xml = Assets::getXml(config);
  if (xml.empty()) {
    rt::trace("asset", std::string("no particle configuration ") + config);
    return nullptr;
  }
  std::shared_ptr<rt::ParticleSystem> ps;
  try {
    ps = rt::ParticleSystem::fromXml(xml, config, Assets::getAtlasPng()->getTexture(picture));
  } catch (const rt::ParticleConfigError& err) {
    rt::trace("asset", err.what());
    return nullptr;
  }
  ps->setEmitterX(atX);
  ps->setEmitterY(atY);
  ps->touchable = false;
  _effects->addChild(ps);
  juggler().add(ps);
  return ps;
}

// The order of addChild is the drawing order: sink, heroine, dish, foam, arrow, water, faucet,
// bar, pad, back button. Water therefore falls over the dish and foam but comes out from behind
// the faucet, and the pad passes over everything except the back button.
void InWash::build() {
  _sink = Assets::image(*Assets::getAtlasWash(), "sink0000",
                        {.x = SINK_X, .y = SINK_Y, .centred = true, .wholePixel = true});
  addChild(_sink);

  _char = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  if (_char) {
    _char->x = CHAR_X, _char->y = CHAR_Y;
    _char->touchable = false;
    addChild(_char);
    _char->init(CharAni::SCENE_COOK, _game.shared());
  } else {
    rt::trace("wash", "no heroine");
  }

  _dish = std::make_shared<rt::MovieClip>(Assets::getAtlasWash()->getTextures("dish"));
  _dish->stop();
  _dish->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _dish->x = DISH_X, _dish->y = DISH_Y;
  _dish->touchable = false;
  addChild(_dish);

  auto foamTexture = Assets::getAtlasWash()->getTexture("foam0000");
  _foams.clear();
  for (const Point& p : FOAM_POINTS) {
    auto foam = std::make_shared<rt::Image>(foamTexture);
    foam->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
    // The points are top left corners, while the pivot is in the middle so that a spot grows from
    // its centre. Adding the pivot makes up for that: the point (193, 329) puts the corner at
    // (193, 379), and x, y become the centre that revealAround measures from.
    foam->x = p.x + foam->pivotX, foam->y = p.y + FOAM_SHIFT + foam->pivotY;
    foam->touchable = false;
    foam->visible = false;
    addChild(foam);
    _foams.push_back(foam);
  }

  _arrow = Assets::image(*Assets::getAtlasWash(), "rotArrow0000",
                         {.x = ARROW_X, .y = ARROW_Y, .centred = true, .wholePixel = true});
  addChild(_arrow);

  _effects = std::make_shared<rt::Sprite>();
  _effects->touchable = false;
  addChild(_effects);
  // Without these the three pointers stay null, which is a normal state for the rest of the
  // screen.
  if (_hardware) {
    _water1 = makeEffect("ParticleConfigWash", "eatPs0000", 240, 420);
    _water2 = makeEffect("ParticleConfigWash2", "eatPs0000", 240, 535);
    _sparkle = makeEffect("ParticleConfigClear2", "clearPs0000", 240, 450);
  }

  _faucet = Assets::image(*Assets::getAtlasWash(), "faucet0000",
                          {.x = FAUCET_X, .y = FAUCET_Y, .centred = true, .wholePixel = true});
  addChild(_faucet);

  _bar = std::make_shared<ProgressObj>();
  _bar->x = BAR_X, _bar->y = BAR_Y;
  _bar->touchable = false;
  addChild(_bar);

  _pad = Assets::image(*Assets::getAtlasWash(), "pad0000",
                       {.x = PAD_FROM, .y = PAD_Y, .centred = true, .wholePixel = true});
  _pad->touchable = true;
  _pad->visible = false;
  addChild(_pad);

  _backBtn = std::make_shared<rt::Button>(Assets::getAtlasWash()->getTexture("backBtn0000"));
  _backBtn->x = BACK_X, _backBtn->y = BACK_Y;
  addChild(_backBtn);
}

void InWash::initialize() {
  _dishNum = FoodMgr::getInstance().getDishNum();
  _washes = 0;
  if (_dishNum <= 0) {
    // Nothing to wash: straight back to the hub, nothing paid.
    rt::trace("wash", "no dirty dish: back to the hub");
    visible = true;
    // The zero delay leaves the change of screen to the juggler instead of starting it inside
    // initialize. Nothing has been built on this path, which is why disposeTemporarily tests its
    // pointers.
    juggler().delayedCall(this, 0, [this] { changeScreen("washToGame"); });
    return;
  }
  if (const auto& bg = _game.getBgObj()) {
    bg->initBg(std::nullopt, false);
    bg->setY(0);
  }
  build();
  _bar->init();
  // The dish counter is set up only when there is more than one dish to count.
  if (_dishNum > 1) _bar->initScore(_dishNum);
  _backBtn->addEventListener(rt::Event::TRIGGERED, this, &InWash::onBack);
  _firstDish = true;
  showDish(false);
  visible = true;
  rt::trace("wash", "open with " + std::to_string(_dishNum) + " dishes");
}

// Puts the shared objects back to their starting state, because one dish sprite and one set of
// foam serve all the dishes. The foam needs its scale back as well as being hidden, since the last
// rinse shrank it to 0. The pad follows after 0.5 s, when the 0.3 s slide of the dish is over.
void InWash::showDish(bool sound) {
  _bar->initBar(T_BAR);
  _arrow->visible = true;
  _pad->visible = false;
  for (const auto& foam : _foams) {
    foam->visible = false;
    foam->scaleX = foam->scaleY = 1;
  }
  _dish->setCurrentFrame(0);
  _dish->x = DISH_FROM, _dish->y = DISH_Y;
  juggler().tween(*_dish, SLIDE, {{"x", DISH_X}}, {.owner = this});
  if (sound) SoundMgr::getInstance().playSound("SOUND_WASH_DISH_IN");
  juggler().delayedCall(this, PAD_DELAY, [this] { padIn(); });
}

void InWash::padIn() {
  _moveCnt = 0;
  _pad->visible = true;
  _pad->touchable = true;
  _pad->alpha = 1;
  _pad->x = PAD_FROM, _pad->y = PAD_Y;
  juggler().tween(*_pad, SLIDE, {{"x", PAD_X}}, {.owner = this});
  // The pad slides for 0.3 s and starts to listen 0.3 s after that, so a drag cannot pull against
  // the slide. Seen from showDish, rubbing begins at 0.5 + 0.6 = 1.1 s.
  juggler().delayedCall(this, PAD_LISTEN + SLIDE, [this] {
    _padLive = true;
    _pad->addEventListener(rt::Event::TOUCH, this, &InWash::onPad);
  });
}

void InWash::onPad(rt::TouchEvent& e) {
  // Covers touches that still arrive after padOut, for instance during the fade.
  if (!_padLive) return;
  if (e.getTouch(_pad.get(), rt::TouchPhase::BEGAN)) {
    if (_arrow->visible) _arrow->visible = false;
    SoundMgr::getInstance().playSound("SOUND_TOUCH_MAT");
    return;
  }
  rt::Touch* t = e.getTouch(_pad.get(), rt::TouchPhase::MOVED);
  if (!t) return;
  const rt::Point d = t->getMovement(this);
  // The pad moves by the finger's movement and does not jump to the finger, so it can be held at
  // any point.
  _pad->x += d.x, _pad->y += d.y;
  revealAround(_pad->x, _pad->y);
  ++_moveCnt;
  // The rubbing sound plays on moves 1, 31, 61 and so on; padIn resets the count, so the first
  // move on each dish is heard.
  if (_moveCnt % 30 == 1)
    SoundMgr::getInstance().playSound(rt::random() < 0.5 ? "SOUND_HOOK_IN" : "SOUND_HOOK_OUT");
}

void InWash::revealAround(float px, float py) {
  for (const auto& foam : _foams) {
    // A visible spot has been counted already. Skipping it means each spot adds to the bar once
    // per dish, however often the pad crosses it.
    if (foam->visible) continue;
    if (TezUtil::getDistance(foam->x, foam->y, px, py) >= REVEAL_RADIUS) continue;
    foam->visible = true;
    foam->scaleX = foam->scaleY = 0;
    juggler().tween(*foam, FOAM_GROW, {{"scale", 1.f}}, {.owner = this});
    // A true result ends the rubbing: the pad goes at once, and the rinse follows half a second
    // later, so the last spots have time to grow to full size in 0.3 s.
    if (_bar->incBar()) {
      padOut();
      juggler().delayedCall(this, WASH_DELAY, [this] { startWash(); });
    }
  }
}

void InWash::padOut() {
  _padLive = false;
  _pad->touchable = false;
  _pad->removeEventListener(rt::Event::TOUCH, this, &InWash::onPad);
  juggler().tween(*_pad, PAD_FADE, {{"alpha", 0.f}}, {.owner = this});
  // Changes the picture while the foam lies over the dish; the melting foam then uncovers the
  // second frame.
  _dish->setCurrentFrame(1);
}

void InWash::startWash() {
  ++_washes;
  if (_water1) _water1->start();
  if (_water2) _water2->start();
  for (const auto& foam : _foams) {
    // Each spot melts at its own time: a draw of 0 starts it at 0.5 s, 0.5 at 1.75 s, and one near
    // 1 just before 3 s. With the 0.3 s shrink, all are gone by about 3.3 s, before the water ends
    // at 4.
    const double delay = MELT_MIN + MELT_SPAN * rt::random();
    juggler().tween(*foam, FOAM_GROW, {{"scale", 0.f}}, {.delay = delay, .owner = this});
  }
  rt::SoundChannel water = SoundMgr::getInstance().playSound("SOUND_WASH_WATER_START");
  // The channel is copied into the call, which can then stop this very sound later. An empty
  // channel schedules nothing.
  if (water) juggler().delayedCall(this, WATER_END, [water]() mutable { water.stop(); });

  // The dish leaves in the same save that pays for it: it is never washed twice nor for nothing.
  FoodMgr::getInstance().decDishNum();
  HeartMgr::getInstance().makeGoldHeart(REWARD_X, REWARD_Y, WASH_GOLD, WASH_HEART, REWARD_PIECES, false);
  // Lowered before the branch below reads it: with 2 dishes, the first rinse leaves 1 and brings
  // in another dish, the second leaves 0 and takes the closing branch.
  --_dishNum;
  rt::trace("wash", "washed, " + std::to_string(_dishNum) + " left");

  juggler().delayedCall(this, WATER_END, [this] {
    SoundMgr::getInstance().playSound("SOUND_WASH_WATER_END");
    for (const auto& w : {_water1, _water2})
      if (w) {
        // Stopping first ends the open flow; the new start of 0.1 s gives a last short spurt.
        w->stop();
        w->start(0.1);
      }
  });
  juggler().delayedCall(this, SCORE_AT, [this] { _bar->incScore(); });
  if (_dishNum > 0) {
    juggler().delayedCall(this, DISH_OUT_AT, [this] {
      juggler().tween(*_dish, SLIDE, {{"x", DISH_X - DISH_OUT}}, {.owner = this});
      SoundMgr::getInstance().playSound("SOUND_WASH_DISH_OUT");
    });
    juggler().delayedCall(this, NEXT_AT, [this] { showDish(true); });
  } else {
    // The way out is already scheduled here, so the back button goes, or a tap during the closing
    // scene would ask for a second change of screen.
    _backBtn->visible = false;
    _backBtn->removeEventListener(rt::Event::TRIGGERED, this, &InWash::onBack);
    juggler().delayedCall(this, SPARKLE_AT, [this] {
      if (_sparkle) _sparkle->start(1);
      SoundMgr::getInstance().playSound("SOUND_SCENE_CHANGE");
      if (_char) _char->ani(rt::random() < 0.5 ? CharAni::ANI_COOK_CLEAR1 : CharAni::ANI_COOK_CLEAR2);
    });
    juggler().delayedCall(this, LEAVE_AT, [this] { changeScreen("washToGame"); });
  }
}

void InWash::onBack(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  changeScreen("washToGame");
}

void InWash::disposeTemporarily() {
  visible = false;
  // Comes first, since the pending calls use the bar, dish and effects released below. Leaving
  // before startWash has run also cancels the rinse, and that dish stays dirty and unpaid; once
  // startWash has run, it is already off the count.
  juggler().removeDelayedCalls(this);
  _padLive = false;
  // The effects were added to the juggler separately, so removing their layer from the tree would
  // not stop them from being driven.
  for (const auto& ps : {_water1, _water2, _sparkle})
    if (ps) juggler().remove(ps.get());
  _water1.reset(), _water2.reset(), _sparkle.reset();
  if (_backBtn) _backBtn->removeEventListener(rt::Event::TRIGGERED, this, &InWash::onBack);
  if (_pad) _pad->removeEventListener(rt::Event::TOUCH, this, &InWash::onPad);
  for (auto* o :
       std::initializer_list<rt::DisplayObject*>{_bar.get(), _sink.get(), _faucet.get(), _dish.get(),
                                                 _pad.get(), _arrow.get(), _effects.get(), _backBtn.get()})
    if (o) o->removeFromParent(true);
  for (const auto& foam : _foams) foam->removeFromParent(true);
  _foams.clear();
  _bar.reset(), _sink.reset(), _faucet.reset(), _dish.reset(), _pad.reset(), _arrow.reset();
  _effects.reset(), _backBtn.reset();
  _char.reset();  // left in the tree for the next screen to take
  // Done after the objects that draw from this atlas have been released; the next build asks
  // Assets for it again.
  Assets::removeTextureAtlas("wash");
  Assets::removeTextureAtlas("cook");  // the bar's pictures; built again by the next screen that draws them
}

}  // namespace game
