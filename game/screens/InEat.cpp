/*
 * Runs the eating screen as chains of delayed calls on the application's juggler. showFood puts a
 * food on the plate, the bites of autoEat and onTouch meet in chkEat, and finishFood pays out and
 * schedules the next showFood. The points left, _curF, are the shared gate: at zero or below no
 * bite counts. Foods finished outside a fever feed advanceFever, which starts the separate ticking
 * of decFever until resetFever ends it. The display objects exist only between build and
 * disposeTemporarily, so initialize has to build first, and leaving hands an unfinished food to
 * FoodMgr for the next entry.
 */
#include "game/screens/InEat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/eat/FeverAni.h"
#include "game/eat/ProgressEObj.h"
#include "game/eat/ProgressFObj.h"
#include "game/eat/TouchFoodObj.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopUpgrade.h"
#include "game/util/Lang.h"
#include "game/util/TezUtil.h"
#include "runtime/anim/Juggler.h"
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

constexpr float CHAR_X = 240, CHAR_Y = 390;
constexpr float TABLE_Y = 342;
// The count bubble: at the upper left, below the top bar that lies over every screen.
constexpr float BUBBLE_X = 8, BUBBLE_Y = 68;
constexpr float FEVER_GAUGE_X = -1, FEVER_GAUGE_Y = 280;
constexpr float FOOD_GAUGE_X = -1, FOOD_GAUGE_Y = 295;
constexpr float BACK_X = 5, BACK_Y = 620;
constexpr float UPGRADE_X = 315, UPGRADE_Y = 630;
constexpr float RANKING_X = 400, RANKING_Y = 80;
constexpr float MARK_X = 240, MARK_Y = 450, MARK_RISE = 100;
constexpr double MARK_TIME = 0.4;
constexpr float MOUTH_X = 240, MOUTH_Y = 205;
constexpr double BURST = 0.1;
constexpr float BG_RAISE = -80;

// True unless the driver description contains "software" in any letter case; an empty description
// counts as hardware.
bool hardwareDriver() {
  std::string driver = rt::Renderer::driverDescription();
  // The parameter is unsigned char because std::tolower is undefined for the negative values a
  // plain char may hold.
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

std::shared_ptr<rt::Button> eatButton(const std::string& name, float x, float y) {
  auto btn = std::make_shared<rt::Button>(Assets::getAtlasEat()->getTexture(name));
  btn->x = x, btn->y = y;
  return btn;
}

}  // namespace

// Whether bursts are drawn is settled once here; the display objects wait for initialize.
InEat::InEat(Game& game) : Screen(game), _particles(hardwareDriver()) {}

// The delayed calls capture this, so none may stay queued once the screen is gone. The check
// covers a screen that outlives the application object.
InEat::~InEat() {
  if (platform().app) juggler().removeDelayedCalls(this);
}

// Returns null when the configuration is missing or cannot be parsed, so users of the result check
// it. _effects must exist already, since the new system becomes its child; the juggler gets it
// later, in initialize.
std::shared_ptr<rt::ParticleSystem> InEat::makeEffect(float px, float py) {
  std::string xml = Assets::getXml("ParticleConfigEat");
  if (xml.empty()) {
    rt::trace("asset", "no particle configuration ParticleConfigEat");
    return nullptr;
  }
  std::shared_ptr<rt::ParticleSystem> ps;
  try {
    ps =
        rt::ParticleSystem::fromXml(xml, "ParticleConfigEat", Assets::getAtlasPng()->getTexture("eatPs0000"));
  } catch (const rt::ParticleConfigError& err) {
    rt::trace("asset", err.what());
    return nullptr;
  }
  ps->setEmitterX(px);
  ps->setEmitterY(py);
  ps->touchable = false;
  _effects->addChild(ps);
  return ps;
}

// ---- entry and leave ---------------------------------------------------------------------------

void InEat::build() {
  _built = true;
  auto atlas = Assets::getAtlasEat();
  // 1, 2: the fever background (opaque, it hides the kitchen) and the fever stars.
  _feverBg = Assets::image(*Assets::getAtlasEat(), "feverBg0000");
  _feverBg->blendMode = rt::BlendMode::NONE;
  _feverBg->visible = false;
  addChild(_feverBg);
  _star = std::make_shared<FeverStarAni>();
  addChild(_star);
  // 3: the heroine.
  _char = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  // Without a heroine the screen still runs: _char stays null, and initialize and autoEat test it
  // before use.
  if (_char) {
    _char->x = CHAR_X, _char->y = CHAR_Y;
    _char->touchable = false;
    addChild(_char);
  } else {
    rt::trace("eat", "no heroine");
  }
  // 4, 5: the table and the two gauges.
  _table = Assets::image(*Assets::getAtlasEat(), "table0000", {.y = TABLE_Y});
  addChild(_table);
  _gaugeF = std::make_shared<ProgressFObj>();
  _gaugeF->x = FEVER_GAUGE_X, _gaugeF->y = FEVER_GAUGE_Y;
  _gaugeF->touchable = false;
  addChild(_gaugeF);
  _gaugeE = std::make_shared<ProgressEObj>();
  _gaugeE->x = FOOD_GAUGE_X, _gaugeE->y = FOOD_GAUGE_Y;
  _gaugeE->touchable = false;
  addChild(_gaugeE);
  // 6: the count bubble with its counter centred on it.
  _bubbleBg = Assets::image(*Assets::getAtlasEat(), "bubbleBg0000", {.x = BUBBLE_X, .y = BUBBLE_Y});
  addChild(_bubbleBg);
  auto bubbleDigits = atlas->getTextures("numObjYM");
  _bubbleNum = std::make_shared<CustomNumObj>(5, bubbleDigits, false, CustomNumObj::ALIGN_CENTER);
  // The first digit's texture stands for the size of all of them; with no textures the size is 0
  // and the pivot stays at the origin.
  const float digitW = bubbleDigits.empty() || !bubbleDigits[0] ? 0 : bubbleDigits[0]->width();
  const float digitH = bubbleDigits.empty() || !bubbleDigits[0] ? 0 : bubbleDigits[0]->height();
  // Centres the pivot on five digit slots, rounded down to whole pixels: a digit 21 wide gives
  // 52.5, so 52.
  _bubbleNum->pivotX = std::floor(digitW * 5 / 2), _bubbleNum->pivotY = std::floor(digitH / 2);
  _bubbleNum->x = BUBBLE_X + std::floor(_bubbleBg->width() / 2);
  _bubbleNum->y = BUBBLE_Y + std::floor(_bubbleBg->height() / 2);
  _bubbleNum->touchable = false;
  addChild(_bubbleNum);
  // 7: the plate and the food.
  _food = std::make_shared<TouchFoodObj>();
  _food->touchable = false;
  addChild(_food);
  // 8: the touch area over everything below it.
  _touchArea = std::make_shared<rt::Quad>(480.f, 800.f, 0x000000);
  // Fully transparent: the quad shows nothing and serves as the target onTouch asks for.
  _touchArea->alpha = 0;
  addChild(_touchArea);
  // 9: the buttons.
  _backBtn = eatButton("backBtn0000", BACK_X, BACK_Y);
  // The buttons are added after the touch area, so they lie above it and a press on one is not
  // taken for a bite.
  addChild(_backBtn);
  _rankBtn = eatButton(Lang::langFrameName("rankBtn"), UPGRADE_X, UPGRADE_Y);
  addChild(_rankBtn);
  _rankVBtn = eatButton(Lang::langFrameName("rankVBtn"), RANKING_X, RANKING_Y);
  addChild(_rankVBtn);
  // 10: the tap numbers, reused in turn.
  _markLayer = std::make_shared<rt::Sprite>();
  _markLayer->touchable = false;
  addChild(_markLayer);
  auto markDigits = atlas->getTextures("numObjYB");
  const float markW = markDigits.empty() || !markDigits[0] ? 0 : markDigits[0]->width();
  const float markH = markDigits.empty() || !markDigits[0] ? 0 : markDigits[0]->height();
  _marks.clear();
  for (int i = 0; i < MARK_POOL; ++i) {
    auto mark = std::make_shared<CustomNumObj>(4, markDigits, false, CustomNumObj::ALIGN_CENTER);
    mark->pivotX = std::floor(markW * 4 / 2), mark->pivotY = std::floor(markH / 2);
    mark->visible = false;
    _markLayer->addChild(mark);
    _marks.push_back(mark);
  }
  // 11: the bursts, only on a hardware renderer.
  _effects = std::make_shared<rt::Sprite>();
  _effects->touchable = false;
  addChild(_effects);
  // On a software renderer both systems stay null, and every later use tests for that.
  if (_particles) {
    _mouthPs = makeEffect(MOUTH_X, MOUTH_Y);
    _tapPs = makeEffect(MOUTH_X, MOUTH_Y);
  }
  // 12, 13: the fever text and the upgrade popup.
  _feverTxt = std::make_shared<FeverTxtAni>();
  addChild(_feverTxt);
  _popUpgrade = std::make_shared<PopUpgrade>(*this);
  _popUpgrade->x = 240, _popUpgrade->y = 400;
  addChild(_popUpgrade);
}

void InEat::initialize() {
  // Entering again without leaving first tears down the old objects. That also stores a half-eaten
  // food, which showFood below then picks up again.
  if (_built) disposeTemporarily();
  if (const auto& bg = _game.getBgObj()) {
    bg->initBg(std::nullopt, false);
    bg->setY(BG_RAISE);
  }
  build();
  if (_char) _char->init(CharAni::SCENE_EAT, _game.shared());
  // Has to come before showFood, which adds plusFoodHP and plusFoodGold to the food it serves.
  updatePower();
  showBubble(FoodMgr::getInstance().getTotalFood());

  // _makeArr is the screen's own list, so shuffling and rotating it does not disturb the order
  // held by FoodMgr.
  _makeArr = FoodMgr::getInstance().getMakeFoodArr();
  TezUtil::shuffle(_makeArr);

  // build makes these targets anew at each entry, so a listener is not registered twice on the
  // same object.
  _touchArea->addEventListener(rt::Event::TOUCH, this, &InEat::onTouch);
  _backBtn->addEventListener(rt::Event::TRIGGERED, this, &InEat::onBack);
  _rankBtn->addEventListener(rt::Event::TRIGGERED, this, &InEat::onUpgrade);
  _rankVBtn->addEventListener(rt::Event::TRIGGERED, this, &InEat::onRanking);

  resetFever();
  for (const auto& ps : {_mouthPs, _tapPs})
    if (ps) juggler().add(ps);
  // Starts the heroine's biting; from the first bite on, autoEat keeps itself going.
  juggler().delayedCall(this, FIRST_BITE, [this] { autoEat(); });

  _finished = 0;
  // Must be 0 before a food is served, because catchUp draws only the mark sets from _lipStep
  // upwards.
  _lipStep = 0;
  // Taps stay off until the delayed step in showFood turns them on.
  _touchOn = false;
  showFood(false);
  visible = true;
  rt::trace("eat", "open with " + std::to_string(_makeArr.size()) + " foods");
}

void InEat::disposeTemporarily() {
  visible = false;
  if (platform().app) juggler().removeDelayedCalls(this);
  _touchOn = false;
  // Without this return a second call would reach the end with _curF already 0 and wipe the food
  // stored by the first one.
  if (!_built) return;
  _built = false;
  // The juggler is handed the systems in initialize, so they are taken out of it before the
  // pointers are dropped.
  for (const auto& ps : {_mouthPs, _tapPs})
    if (ps && platform().app) juggler().remove(ps.get());
  _mouthPs.reset(), _tapPs.reset();
  if (_food) _food->destroy();
  if (_gaugeE) _gaugeE->destroy();
  if (_gaugeF) _gaugeF->destroy();
  if (_star) _star->destroy();
  if (_feverTxt) _feverTxt->destroy();
  if (_bubbleNum) _bubbleNum->destroy();
  for (const auto& mark : _marks) mark->destroy();
  // The raw pointers serve this loop only, and the owning pointers are reset after it. The marks
  // and the bursts are not listed because they hang below _markLayer and _effects.
  for (auto* o : std::initializer_list<rt::DisplayObject*>{
           _feverBg.get(), _star.get(), _table.get(), _gaugeF.get(), _gaugeE.get(), _bubbleBg.get(),
           _bubbleNum.get(), _food.get(), _touchArea.get(), _backBtn.get(), _rankBtn.get(), _rankVBtn.get(),
           _markLayer.get(), _effects.get(), _feverTxt.get(), _popUpgrade.get()})
    if (o) o->removeFromParent(true);
  _feverBg.reset(), _star.reset(), _table.reset(), _gaugeF.reset(), _gaugeE.reset(), _bubbleBg.reset();
  _bubbleNum.reset(), _food.reset(), _touchArea.reset(), _backBtn.reset(), _rankBtn.reset(),
      _rankVBtn.reset();
  _markLayer.reset(), _effects.reset(), _feverTxt.reset(), _popUpgrade.reset();
  _marks.clear();
  _char.reset();  // left in the tree for the next screen to take
  // Comes after the images and buttons cut from this atlas have been let go.
  Assets::removeTextureAtlas("eat");
  DataMgr::getInstance().saveLocal();
  rt::trace("eat", "leave, gold " + std::to_string(DataMgr::getInstance().getGold()));
  // The food on the plate waits for the next visit; a finished one leaves nothing.
  FoodMgr& food = FoodMgr::getInstance();
  // An index of -1 with amount 0 means nothing is kept; showFood tests for both before it resumes
  // a food.
  if (_curF > 0 && _idx >= 0) {
    food.setCurFoodIdx(_idx);
    food.setRemainAmount(_curF);
  } else {
    food.setCurFoodIdx(-1);
    food.setRemainAmount(0);
  }
  // A running fever is dropped directly, since its gauge, star and text are already gone; the next
  // entry clears the count and time through resetFever.
  _feverFlag = false;
  _curF = 0;
  _idx = -1;
}

// ---- powers and the bubble ---------------------------------------------------------------------

void InEat::updatePower() {
  // New powers count from their next use: bites read _myPw and _zeluPw each time, while the food
  // on the plate keeps the _totalF and _earnGold fixed when it was served.
  const DataMgr& data = DataMgr::getInstance();
  const auto touch = data.getEatTouchLevel();
  _myPw = touch.power;
  criEatProb = touch.critical;
  _zeluPw = data.getEatAutoLevel().power;
  feverMaxTime = data.getEatFeverLevel().value;
  const auto many = data.getEatManyLevel();
  plusFoodGold = many.gold;
  plusFoodHP = many.amount;
}

void InEat::showBubble(int count) {
  // Stored before the check, so bubbleCount answers even while there is no bubble to draw on.
  _bubble = count;
  if (!_bubbleNum || !_bubbleBg) return;
  _bubbleBg->visible = true;
  _bubbleBg->alpha = 1;
  _bubbleNum->visible = true;
  _bubbleNum->alpha = 1;
  _bubbleNum->num(count);
  _bubbleNum->setScale(count < 1000 ? 1.f : count < 10000 ? 0.8f : 0.6f);
}

// ---- foods -------------------------------------------------------------------------------------

void InEat::showFood(bool sound) {
  // Serves either the food kept from an earlier visit or the front of the rotation. In both cases
  // a food found in _makeArr ends up at its back, so the others come before it returns.
  if (sound) SoundMgr::getInstance().playSound("SOUND_FALL_FOOD");
  FoodMgr& food = FoodMgr::getInstance();
  const int kept = food.getCurFoodIdx();
  if (food.getRemainAmount() > 0 && kept >= 0) {
    _idx = kept;
    _totalF = food.getFoodAmount(_idx) + plusFoodHP;
    // The total is worked out with the present upgrade, and the kept amount is capped by it. A
    // food of 100 with plusFoodHP 20 has a total of 120, and 50 points left stay 50.
    _curF = std::min(food.getRemainAmount(), _totalF);
    // A kept food that is not in the rotation is still served, but not added to it.
    if (std::find(_makeArr.begin(), _makeArr.end(), _idx) != _makeArr.end()) {
      TezUtil::find_delete(_makeArr, _idx);
      _makeArr.push_back(_idx);
    }
    _gaugeE->init(_idx, _totalF);
    _gaugeE->setProgress(_curF);
    // The kept food is used up here; otherwise the next call would serve it again instead of
    // moving on.
    food.setRemainAmount(0);
    food.setCurFoodIdx(-1);
  } else {
    // Nothing schedules another try, so the plate stays empty and taps stay off until the next
    // entry.
    if (_makeArr.empty()) {
      rt::trace("eat", "no food made yet");
      _idx = -1, _totalF = _curF = 0;
      return;
    }
    // Front to back: [3, 1, 2] serves 3 and becomes [1, 2, 3]. A single food therefore repeats
    // forever.
    _idx = _makeArr.front();
    _makeArr.erase(_makeArr.begin());
    _makeArr.push_back(_idx);
    _totalF = _curF = food.getFoodAmount(_idx) + plusFoodHP;
    _gaugeE->init(_idx, _totalF);
  }
  // Fixed at serving time, so a gold upgrade bought during this food counts from the next one.
  _earnGold = food.getEarnGold(_idx) + plusFoodGold;
  _food->show(_idx);
  const int serving = ++_serving;
  // Taps wait for this delay, but autoEat may already bite during it. For a kept food this is also
  // where the marks of the earlier visit come back, through catchUp.
  juggler().delayedCall(this, SERVE_DELAY, [this, serving] {
    if (serving != _serving || _curF <= 0) return;  // finished meanwhile: nothing to catch up
    catchUp();
    _touchOn = true;
  });
}

// Draws the mark sets the food should already show. With 50 of 120 points left the share is about
// 0.42, below 0.6 but not below 0.3, so sets 0 and 1 are drawn, less any that _lipStep says are
// there.
void InEat::catchUp() {
  if (_curF <= 0 || _totalF <= 0) return;
  const double f = static_cast<double>(_curF) / _totalF;
  const int step = f < 0.3 ? 3 : f < 0.6 ? 2 : f < 0.8 ? 1 : 0;
  for (int set = _lipStep; set < step; ++set) _food->makeLip(set);
  _lipStep = std::max(_lipStep, step);
}

// Marks go by the share left before the bite, one set at most per bite and in order. A food of 100
// under bites of 30 is bitten at 1, 0.7, 0.4 and 0.1: the first bite draws nothing, the next three
// draw sets 0, 1 and 2, and the last also finishes the food at -20.
void InEat::chkEat(int points, bool critical) {
  if (points <= 0 || _curF <= 0 || _totalF <= 0) return;
  const double f = static_cast<double>(_curF) / _totalF;
  _gaugeE->progress(points);
  _curF -= points;
  if (f < 0.8 && _lipStep == 0) {
    _lipStep = 1;
    _food->makeLip(0, critical);
  } else if (f < 0.6 && _lipStep == 1) {
    _lipStep = 2;
    _food->makeLip(1, critical);
  } else if (f < 0.3 && _lipStep == 2) {
    _lipStep = 3;
    _food->makeLip(2, critical);
  }
  // Reached once per food, since the guard at the top refuses bites when nothing is left. The
  // value may be below zero, so tests use <= 0.
  if (_curF <= 0) finishFood();
}

void InEat::finishFood() {
  FoodMgr& food = FoodMgr::getInstance();
  DataMgr& data = DataMgr::getInstance();
  // The banner comes with the first food finished while the count is already above the entry.
  if (food.getTotalFood() > data.getMyCnt() && food.getIsNewRecord() == 0) {
    // The flag keeps the banner from coming again. With an entry of 10 and a count of 10, this
    // food only raises the count to 11; the next one brings the banner.
    food.setIsNewRecord(1);
    _game.showCustomPopup("alarm", nlohmann::json::array({"newRecord"}));
  }
  // Counted before the gold is paid, so the save that pays it holds the food eaten too.
  food.incTotalFood(1);
  // One piece per gold up to GOLD_PIECES, and at least one: 3 gold gives 3 pieces, 12 gives 5, 0
  // gives 1.
  const int pieces = std::max(1, std::min(GOLD_PIECES, _earnGold));
  HeartMgr::getInstance().makeGold(GOLD_X, GOLD_Y, _earnGold, pieces, 1, false);
  showBubble(food.getTotalFood());
  SoundMgr::getInstance().playSound("SOUND_MANY_COIN");
  // Cleared for the next food; a value left over would suppress its first marks.
  _lipStep = 0;
  ++_finished;
  rt::trace("eat",
            "finished food " + std::to_string(_idx) + " (count " + std::to_string(food.getTotalFood()) + ")");
  advanceFever();
  // Off until the next food has been served and its delay has passed.
  _touchOn = false;
  _food->hide();
  juggler().delayedCall(this, SERVE_DELAY, [this] { showFood(true); });
}

void InEat::autoEat() {
  // Scheduled before anything can return, so a skipped bite does not break the chain. It has no
  // end of its own and stops when the screen's delayed calls are removed.
  juggler().delayedCall(this, FoodMgr::EAT_SPEED, [this] { autoEat(); });
  if (_curF <= 0) return;  // between two foods the bite is skipped
  // This bite may finish the food and even start a fever; the sound and the animation follow all
  // the same.
  chkEat(_zeluPw);
  SoundMgr::getInstance().playSound("SOUND_AUTO_FOOD");
  if (_char) _char->ani(CharAni::ANI_EAT, true);
  juggler().delayedCall(this, MOUTH_DELAY, [this] {
    if (_mouthPs) _mouthPs->start(BURST);
  });
}

// ---- fever -------------------------------------------------------------------------------------

void InEat::resetFever() {
  // Used at entry and at the end of a fever. The one gauge has two scales: here it is set to count
  // foods up to FEVER_NUM, while startFever sets it to the fever's value.
  _feverFlag = false;
  _feverCnt = 0;
  _feverTime = 0;
  if (_feverBg) _feverBg->visible = false;
  if (_star) _star->destroy();
  if (_feverTxt) _feverTxt->destroy();
  if (_gaugeF) _gaugeF->init(FoodMgr::FEVER_NUM);
}

void InEat::advanceFever() {
  if (_feverFlag) return;  // foods of a fever do not count towards the next one
  ++_feverCnt;
  // Moves together with _feverCnt; both start again in resetFever once the fever is over.
  _gaugeF->progress(1);
  if (_feverCnt >= FoodMgr::FEVER_NUM) startFever();
}

void InEat::startFever() {
  _feverFlag = true;
  _feverTime = feverMaxTime;
  _gaugeF->init(static_cast<int>(feverMaxTime), true);
  _feverBg->visible = true;
  _star->init();
  _feverTxt->init();
  SoundMgr::getInstance().playSound("SOUND_FEVER");
  rt::trace("eat", "fever");
  // The first step is taken at once, and each step then schedules the next.
  decFever();
}

void InEat::decFever() {
  // The value is read at each step: a fever upgrade bought now resizes the steps left.
  const double v = feverMaxTime;
  // A value of 1000 gives n = 10 and a step of 1, so about 1000 steps of 0.01 s, roughly 10 s.
  // Below 200 n is 1 and a step is a hundredth of the value, so about 100 steps; the lower bound
  // also keeps the division below from meeting zero.
  const int n = std::max(1, static_cast<int>(v * 0.01));
  _feverTime -= v * (0.01 / n);
  _gaugeF->setProgress(_feverTime);
  if (_feverTime > 0)
    juggler().delayedCall(this, FEVER_STEP, [this] { decFever(); });
  else
    resetFever();
}

// ---- touches and buttons -----------------------------------------------------------------------

void InEat::onTouch(rt::TouchEvent& e) {
  // Only the start of a press bites; holding or dragging adds nothing.
  rt::Touch* t = e.getTouch(_touchArea.get(), rt::TouchPhase::BEGAN);
  if (!t || !_touchOn) return;
  const bool critical = rt::random() < criEatProb;
  // A critical tap takes triple: a power of 4 bites 12.
  const int points = critical ? 3 * _myPw : _myPw;
  // Shake and number come before the bite, because chkEat may finish the food and hide it. The
  // number shows the full points even when fewer were left.
  _food->shake(critical);
  showMark(points, critical);
  chkEat(points, critical);
  SoundMgr& sound = SoundMgr::getInstance();
  if (critical)
    sound.playSound("SOUND_CRI_FOOD");
  else
    sound.playSound(rt::random() < 0.5 ? "SOUND_TOUCH_FOOD0" : "SOUND_TOUCH_FOOD1");
  // Tested after chkEat, so the tap that finishes the food starting a fever already earns its
  // fever gold.
  if (_feverFlag) HeartMgr::getInstance().makeGold(GOLD_X, GOLD_Y, HeartMgr::FEVER_GOLD, 1, 1, false);
  if (_tapPs) {
    const rt::Point p = t->getLocation(this);
    _tapPs->setEmitterX(p.x);
    _tapPs->setEmitterY(p.y);
    _tapPs->start(BURST);
  }
}

void InEat::showMark(int points, bool critical) {
  if (_marks.empty()) return;
  // The front mark is the one used longest ago. A mark moves for 0.8 s, so an eleventh tap within
  // that time takes over the first tap's number.
  auto mark = _marks.front();
  _marks.erase(_marks.begin());
  _marks.push_back(mark);
  rt::Juggler& j = juggler();
  // A reused mark may still be moving, and its old tweens would pull y and alpha against the new
  // ones.
  j.removeTweens(mark.get());
  mark->visible = true;
  mark->alpha = 1;
  mark->x = MARK_X, mark->y = MARK_Y;
  mark->setScale(critical ? 1.5f : 1.f);
  mark->num(points);
  // Two tweens in a row on y: from 450 to 350 in 0.4 s, then on to 250 while fading out. The delay
  // of the second equals the length of the first, so they do not overlap.
  j.tween(*mark, MARK_TIME, {{"y", MARK_Y - MARK_RISE}});
  j.tween(*mark, MARK_TIME, {{"y", MARK_Y - 2 * MARK_RISE}, {"alpha", 0.f}}, {.delay = MARK_TIME});
}

void InEat::onBack(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  changeScreen("eatToGame");
}

void InEat::onUpgrade(rt::Event&) {
  // Nothing here stops the delayed calls, so the heroine goes on biting and a fever goes on
  // running down behind the popup.
  if (_popUpgrade) _popUpgrade->init();
}

void InEat::onRanking(rt::Event&) {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  PopMsg::getInstance().showCustomPopup("rank");
}

}  // namespace game
