/*
 * Takes a cake from order to serving by working through the scene numbers in `_sceneList`.
 * nextScene ends the running scene and takes the next number; moveScene raises the cover, then
 * resets the shared helpers and starts the scene with its argument; clearScene plays the effect
 * and schedules the following nextScene. Scenes hold a reference to this object and reach the
 * bubble, hints and sounds through it. Calls made with later() are filed under the controller, so
 * destroy() and the destructor can cancel them together.
 */
#include "game/cook/CookObj.h"

#include <algorithm>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/cook/BubbleObj.h"
#include "game/cook/CookScene.h"
#include "game/cook/CustomerAct.h"
#include "game/cook/FoodObj.h"
#include "game/cook/MatMenuObj.h"
#include "game/cook/SelectMenuObj.h"
#include "game/cook/ani/ChangeAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/cook/steps/ActBowl.h"
#include "game/cook/steps/ActPan.h"
#include "game/cook/steps/ActSteam.h"
#include "game/cook/steps/CutBread.h"
#include "game/cook/steps/DecoCake.h"
#include "game/cook/steps/PourDough.h"
#include "game/cook/steps/RoastOven.h"
#include "game/cook/steps/SpreadCream.h"
#include "game/cook/tool/BowlObj.h"
#include "game/cook/tool/GasRangeObj.h"
#include "game/cook/tool/PanObj.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AdMgr.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharAni.h"
#include "game/ui/PopMsg.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

std::shared_ptr<ProgressObj> CookObj::progressObj;

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

// Drops the class-wide bar at an instance reset so that the next build makes a fresh one.
// `registered` keeps a second build from adding a second hook; the hook clears it so that a bar
// made after the reset gets a hook too.
void forgetBarOnReset() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Instances::onReset([] {
    CookObj::progressObj.reset();
    registered = false;
  });
}

}  // namespace

// The menu (1) comes back near the end of each cake: `_mMat` is set by then, so it opens with
// argument 1, and scene 13 afterwards gets `_deco`. Dish 3 visits the oven (7) twice and dish 4
// the bowl (2) twice, so roastListOf and bowlListOf must supply one entry per visit. A number
// outside 0-5 yields just {14}.
std::vector<int> CookObj::recipeOf(int dish) {
  switch (dish) {
    case 0:
    case 1:
    case 2:
    case 5:
      return {2, 6, 7, dish == 1 ? 4 : 3, 9, 10, 11, 12, 1, 13, 14};
    case 3:
      return {2, 6, 7, 5, 3, 7, 9, 10, 11, 12, 1, 13, 14};
    case 4:
      return {2, 4, 2, 6, 8, 3, 9, 10, 11, 12, 1, 13, 14};
    default:
      return {14};
  }
}

// One start argument per bowl visit, in order: dish 4 starts its first scene 2 with 1 and its
// second with 2.
std::vector<int> CookObj::bowlListOf(int dish) {
  if (dish == 4) return {1, 2};
  return {0};
}

// The same for the oven: dish 3 gets 0 on its first visit and 1 on its second.
std::vector<int> CookObj::roastListOf(int dish) {
  if (dish == 3) return {0, 1};
  return {0};
}

ProgressObj* CookObj::bar() {
  if (!progressObj) rt::trace("cook", "no progress bar: no cooking controller was drawn");
  return progressObj.get();
}

CookObj::CookObj(Game* game) : _game(game) {
  buildOnce(BuildOn::ADDED);
}

// Completion handlers are removed before stop() so that stopping a channel cannot call back into a
// controller being destroyed. The bar can outlive this object, so its session is cleared, but only
// while it still points here: a newer controller may have taken it over.
CookObj::~CookObj() {
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
  for (auto& kept : _channels) {
    kept.channel.onComplete(nullptr);
    kept.channel.stop();
  }
  if (progressObj && progressObj->session() == this) progressObj->setSession(nullptr);
}

// Child order is drawing order: the table lies at the back, the hints, effects and cover in front.
// The food and utensils are made before the steps because makeStep lends out their raw pointers;
// the members here keep them alive.
void CookObj::build() {
  auto table = std::make_shared<rt::MovieClip>(Assets::getAtlasCook()->getTextures("table"));
  table->y = 349;
  table->touchable = false;
  _table = table;
  addChild(table);
  // One bar for the whole run: a second controller (a test, a rebuilt screen) takes it over.
  if (!progressObj) {
    forgetBarOnReset();
    progressObj = std::make_shared<ProgressObj>(this);
  }
  progressObj->setSession(this);
  progressObj->x = BAR_X, progressObj->y = BAR_Y;
  progressObj->touchable = false;
  addChild(progressObj);
  _bubble = std::make_shared<BubbleObj>();
  _bubble->x = 330, _bubble->y = 170;
  _bubble->touchable = false;
  addChild(_bubble);
  _foodObj = std::make_shared<FoodObj>(this);
  addChild(_foodObj);
  _bowl = std::make_shared<BowlObj>();
  _gas = std::make_shared<GasRangeObj>();
  _pan = std::make_shared<PanObj>(this);
  addChild(_bowl);
  addChild(_gas);
  addChild(_pan);

  _customer = std::make_shared<CustomerAct>(*this);
  addChild(_customer);
  _selectMenu = std::make_shared<SelectMenuObj>(*this);
  addChild(_selectMenu);
  // Fourteen slots let the scene number serve as the index; number 14 needs none, since serving
  // reuses the customer object.
  _steps.resize(14);
  for (int n = SCENE_BOWL; n <= SCENE_TOPPING; ++n) {
    _steps[n] = makeStep(n);
    addChild(_steps[n]);
  }
  _backBtn = std::make_shared<rt::Sprite>();
  auto back = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("backBtn0000"));
  back->pivotX = back->width() / 2, back->pivotY = back->height() / 2;
  _backBtn->addChild(back);
  _backBtn->x = BACK_X, _backBtn->y = BACK_Y;
  addChild(_backBtn);
  // Scene 0 and `_matMenu` are added after the back button and so lie over it, while scenes 2-13
  // lie under it.
  _steps[0] = std::make_shared<YesOrNo>(*this);
  addChild(_steps[0]);
  _matMenu = std::make_shared<MatMenuObj>(*this);
  addChild(_matMenu);

  _dragGuide = std::make_shared<GuideAni>(GuideAni::DRAG);
  _dragGuide->touchable = false;
  addChild(_dragGuide);
  _touchGuide = std::make_shared<GuideAni>(GuideAni::TOUCH);
  _touchGuide->touchable = false;
  addChild(_touchGuide);
  _pressGuide = std::make_shared<GuideAni>(GuideAni::PRESS);
  _pressGuide->touchable = false;
  addChild(_pressGuide);
  _successAni = std::make_shared<SuccessAni>();
  _successAni->touchable = false;
  addChild(_successAni);
  _changeAni = std::make_shared<ChangeAni>();
  addChild(_changeAni);

  _customer->setFoodObj(_foodObj.get());
  _customer->setBubbleObj(_bubble.get());
  _selectMenu->setMenuObj(_matMenu.get());
  visible = false;
}

// One step scene a number, lent the utensils it works with.
std::shared_ptr<CookScene> CookObj::makeStep(int number) {
  switch (number) {
    case SCENE_BOWL: {
      auto step = std::make_shared<ActBowl>(*this);
      step->setBowlObj(_bowl.get());
      return step;
    }

    case SCENE_CUT:
      return std::make_shared<CutStep>(*this);

    case SCENE_PAN: {
      auto step = std::make_shared<ActPan>(*this);
      step->setGasRangeObj(_gas.get());
      step->setPanObj(_pan.get());
      return step;
    }

    case SCENE_STEAM: {
      auto steam = std::make_shared<ActSteam>(*this);
      steam->setGasRangeObj(_gas.get());
      return steam;
    }

    case SCENE_POUR:
      return std::make_shared<PourDough>(*this);

    case SCENE_OVEN:
      return std::make_shared<RoastOven>(*this);

    case SCENE_FREEZE:
      return std::make_shared<FreezeCooler>(*this);

    case SCENE_SAW:
      return std::make_shared<CutBread>(*this);

    case SCENE_CREAM:
      return std::make_shared<SpreadCream>(*this);

    case SCENE_CREAM2:
      return std::make_shared<SpreadCream2>(*this);

    case SCENE_DECO: {
      auto deco = std::make_shared<DecoCake>(*this);
      deco->setFoodObj(_foodObj.get());
      return deco;
    }

    case SCENE_TOPPING: {
      auto topping = std::make_shared<DecoCake2>(*this);
      topping->setFoodObj(_foodObj.get());
      return topping;
    }

    default:
      return nullptr;
  }
}

// Without an app nothing is scheduled, `fn` is dropped and the id is 0. Filing the call under
// `this` is what lets removeDelayedCalls(this) find it, so the lambdas may capture `this` without
// a life token.
rt::JuggleId CookObj::later(double seconds, std::function<void()> fn) {
  if (!platform().app) return 0;
  return platform().app->juggler().delayedCall(this, seconds, std::move(fn));
}

// Before build() `_steps` is empty and the other pointers are null, so the result is null for any
// number.
CookScene* CookObj::scene(int number) const {
  if (number == SCENE_CUSTOMER || number == SCENE_SERVE) return _customer.get();
  if (number == SCENE_MENU) return _selectMenu.get();
  if (number >= 0 && number < static_cast<int>(_steps.size())) return _steps[number].get();
  return nullptr;
}

// Building comes first because the back button is used here. `_char` stays null when the manager's
// character is not a CharAni, so calls on it are guarded.
void CookObj::init() {
  ensureBuilt();
  visible = true;
  _char = dynamic_cast<CharAni*>(AniMgr::getInstance().getChar().get());
  _channels.clear();
  _lastSound.clear();
  _backBtn->addEventListener(rt::Event::TOUCH, this, &CookObj::onBack);
  moveScene(SCENE_CUSTOMER, true);
}

// The helpers exist only after build(), hence the guard. Removing the delayed calls also drops a
// moveScene still waiting behind the cover, which would otherwise start a scene on the stopped
// screen. nextScene may already have ended `_current`, so a scene's destroy() has to bear a second
// call.
void CookObj::destroy() {
  visible = false;
  for (auto& kept : _channels) kept.channel.onComplete(nullptr);
  _channels.clear();
  _lastSound.clear();
  if (isBuilt()) {
    hideTouchGuide();
    hideDragGuide();
    hidePressGuide();
    _bubble->destroy();
    _foodObj->destroy();
    _backBtn->removeEventListener(rt::Event::TOUCH, this, &CookObj::onBack);
  }
  if (_current) _current->destroy();
  _current = nullptr;
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
  rt::trace("cook", "cooking stopped");
}

// nextScene takes the menu off the queue at once, leaving it empty until mMat(cake) appends the
// recipe. `_mMat` must be back at -1 before the menu starts, since moveScene turns that into
// argument 0.
void CookObj::startCook() {
  visible = true;
  _mMat = -1;
  _deco = -1;
  _candleArr.clear();
  _bowlList.clear();
  _roastList.clear();
  _sceneList = {SCENE_MENU};
  nextScene(true);
}

// Works in two passes. With `cover` it only starts the cover and calls itself again 0.5 seconds
// later; until then `_current` and `_currentNumber` still name the previous scene. The second pass
// makes the switch.
void CookObj::moveScene(int number, bool cover) {
  ensureBuilt();
  if (cover) {
    if (_char) _char->initSceneAni(CharAni::SCENE_COOK);
    _changeAni->init();
    later(COVER_SECONDS, [this, number] { moveScene(number, false); });
    return;
  }
  // What the previous scene left behind is cleared before next->init. The other way round, a
  // prompt shown from the new scene's init, as CutStep does, would be hidden again.
  if (progressObj) progressObj->init();
  for (auto& kept : _channels) kept.channel.onComplete(nullptr);
  _channels.clear();
  _lastSound.clear();
  hideTouchGuide();
  hideDragGuide();
  hidePressGuide();
  _bubble->destroy();
  _backBtn->visible = true;
  _backBtn->alpha = 1;
  if (auto* t = dynamic_cast<rt::MovieClip*>(_table.get())) t->setCurrentFrame(0);

  CookScene* next = scene(number);
  _current = next;
  _currentNumber = number;
  rt::trace("cook", "scene " + std::to_string(number) + " " + (next ? next->sceneName() : "?"));
  if (!next) return;
  int arg = 0;
  switch (number) {
    case SCENE_CUSTOMER:
      _customer->setChar(_char);
      arg = CustomerAct::ORDER;
      break;
    case SCENE_YES_NO:
      _foodObj->visible = true;
      break;
    case SCENE_MENU:
      arg = _mMat == -1 ? 0 : 1;
      break;
    case SCENE_BOWL:
      // The comma keeps both the taking and the erasing under the `if`. Each visit uses up one
      // entry, so {1, 2} gives 1, then 2; an empty list leaves the argument at 0.
      if (!_bowlList.empty()) arg = _bowlList.front(), _bowlList.erase(_bowlList.begin());
      break;
    case SCENE_OVEN:
      if (!_roastList.empty()) arg = _roastList.front(), _roastList.erase(_roastList.begin());
      break;
    case SCENE_STEAM:
    case SCENE_FREEZE:
      break;
    case SCENE_DECO:
      // The food is set up for the cake before the step starts, since the step was lent this same
      // object.
      _foodObj->init(_mMat);
      arg = _mMat;
      break;
    case SCENE_TOPPING:
      arg = _deco;
      break;
    case SCENE_SERVE:
      _foodObj->act("dish", 0);
      arg = CustomerAct::FINISH;
      break;
    default:
      // Scenes 3, 4, 6, 9, 10 and 11 end up here and start with the cake number.
      arg = _mMat;
      break;
  }
  next->init(arg);
}

// The old scene ends before the cover rises, so its timed calls cannot fire during the change. The
// number leaves the queue before moveScene, so the queue holds only scenes still ahead; an empty
// one leads to the screen change.
void CookObj::nextScene(bool cover) {
  if (_current) _current->destroy();
  if (_sceneList.empty()) {
    endCook();
    return;
  }
  int number = _sceneList.front();
  _sceneList.erase(_sceneList.begin());
  moveScene(number, cover);
}

void CookObj::endCook() {
  rt::trace("cook", "cookToGame");
  NavigationEvent::changeScreen(*this, "cookToGame", true);
}

// Scenes go behind those already queued, but the bowl and roast lists are replaced. Dish 4 has no
// oven scene, so the roast list is left alone. With -1 the given scenes go first in their own
// order: {2, 3} put before {14} makes {2, 3, 14}.
void CookObj::addRecipe(int dish, const std::vector<int>& scenes) {
  if (dish == -1) {
    _sceneList.insert(_sceneList.begin(), scenes.begin(), scenes.end());
    return;
  }
  if (dish >= 0 && dish <= 5) {
    _bowlList = bowlListOf(dish);
    if (dish != 4) _roastList = roastListOf(dish);
  }
  auto recipe = recipeOf(dish);
  _sceneList.insert(_sceneList.end(), recipe.begin(), recipe.end());
}

void CookObj::mMat(int cake) {
  _mMat = cake;
  addRecipe(cake);
}

// moveScene turns the button on again at each scene change, so hiding it lasts no longer than the
// running scene.
void CookObj::setBackBtn(bool on) {
  if (_backBtn) _backBtn->visible = on;
}

void CookObj::showBubble(const std::string& text) {
  if (_bubble) _bubble->show(text);
}

void CookObj::hideBubble() {
  if (_bubble) _bubble->hide();
}

// Goes straight to SoundMgr, so the sound is not in `_channels`: stopSound does not reach it, and
// quick repeats are not filtered out.
void CookObj::soundWhisk() {
  SoundMgr::getInstance().playSound(rt::random() < 0.5 ? "SOUND_HOOK_IN" : "SOUND_HOOK_OUT");
}

// The question box may hold its callback longer than this controller lives, so the life token is
// tested before `this` is used.
void CookObj::onBack(rt::Event& e) {
  auto& touch = static_cast<rt::TouchEvent&>(e);
  if (!touch.getTouch(_backBtn.get(), rt::TouchPhase::ENDED)) return;
  SoundMgr::getInstance().playSound("SOUND_CLICK");
  std::weak_ptr<void> life = lifeToken();
  PopMsg::getInstance().init("end_cook", std::function<void()>([this, life] {
                               if (!life.expired()) endCook();
                             }));
}

void CookObj::showClear(int kind) {
  if (!_successAni) {
    rt::trace("cook", "success effect asked for before the controller was drawn");
    return;
  }
  _successAni->init(kind);
}

// The queue decides what follows. With scenes left, the next one is called after 2 seconds; with
// none, the closing effect gets 3 seconds, and nextScene then finds the queue empty and leaves the
// screen.
void CookObj::clearScene() {
  stopSound(true);
  if (!_current) {
    // No cooking is running (a controller drawn but never started): nothing to go on to.
    showClear(CLEAR_SCENE);
    rt::trace("cook", "clearScene with no scene running");
    return;
  }
  if (!_sceneList.empty()) {
    showClear(CLEAR_SCENE);
    if (_char) _char->playAni(rt::random() < 0.5 ? CharAni::ANI_COOK_CLEAR1 : CharAni::ANI_COOK_CLEAR2);
    later(NEXT_SECONDS, [this] { nextScene(); });
    // No advert when a single scene is left: clearing scene 12 leaves {1, 13, 14} and asks for
    // one, clearing 13 leaves {14} and does not. At 2.1 seconds the request falls 0.1 after
    // nextScene, during the cover change.
    if (_sceneList.size() > 1) {
      // The second probability of the version reply, as it stands at the clear.
      double prob = FULL_BANNER_PROB2;
      if (auto* ads = dynamic_cast<AdMgr*>(&AdService::get())) prob = ads->full_banner_prob2();
      later(AD_SECONDS, [prob] { AdService::get().showFullBanner(prob); });
    }
  } else {
    showClear(CLEAR_FOOD);
    if (_char) _char->playAni(CharAni::ANI_COOK_COMPLETE);
    later(LAST_SECONDS, [this] { nextScene(); });
  }
}

// Asking again for the sound still remembered does nothing, so repeated calls do not pile up
// channels. The id ties a completion handler to its own entry, because positions shift when
// earlier entries are erased.
void CookObj::playSound(const std::string& sound, int loops) {
  if (sound == _lastSound) return;
  _lastSound = sound;
  rt::SoundChannel channel = SoundMgr::getInstance().playSound(sound, loops);
  const int id = ++_nextChannelId;
  if (channel) {
    // A channel that plays out takes only itself off the list, never another sound's channel.
    std::weak_ptr<void> life = lifeToken();
    channel.onComplete([this, life, id, sound] {
      if (life.expired()) return;
      auto it = std::find_if(_channels.begin(), _channels.end(), [id](const Kept& k) { return k.id == id; });
      if (it != _channels.end()) _channels.erase(it);
      // Forgetting the name lets the same sound start again; the comparison spares the name of
      // another sound started since.
      if (_lastSound == sound) _lastSound.clear();
    });
  }
  _channels.push_back({id, std::move(channel)});
}

// Clearing the name allows the same sound to restart at once. With its handler removed, a stopped
// entry stays listed until moveScene, init or destroy empties the list, so a second call without
// `all` stops that same last entry, not an earlier one.
void CookObj::stopSound(bool all) {
  _lastSound.clear();
  if (all) {
    for (auto& kept : _channels) {
      kept.channel.onComplete(nullptr);
      kept.channel.stop();
    }
  } else if (!_channels.empty()) {
    _channels.back().channel.onComplete(nullptr);
    _channels.back().channel.stop();
  }
}

// `turn` is in degrees and is stored in radians: 90 becomes about 1.571.
void CookObj::showTouchGuide(float hintX, float hintY, float turn, bool flag) {
  if (!_touchGuide) {
    rt::trace("cook", "tap hint asked for before the controller was drawn");
    return;
  }
  _touchGuide->x = hintX, _touchGuide->y = hintY;
  _touchGuide->rotation = static_cast<float>(turn * DEG);
  _touchGuide->init(flag);
}

void CookObj::hideTouchGuide() {
  if (_touchGuide) _touchGuide->destroy();
}

void CookObj::showDragGuide(float hintX, float hintY, float turn) {
  if (!_dragGuide) return;
  _dragGuide->x = hintX, _dragGuide->y = hintY;
  _dragGuide->rotation = static_cast<float>(turn * DEG);
  _dragGuide->init();
}

void CookObj::hideDragGuide() {
  if (_dragGuide) _dragGuide->destroy();
}

void CookObj::showPressGuide(float hintX, float hintY, float turn) {
  if (!_pressGuide) return;
  _pressGuide->x = hintX, _pressGuide->y = hintY;
  _pressGuide->rotation = static_cast<float>(turn * DEG);
  _pressGuide->init();
}

void CookObj::hidePressGuide() {
  if (_pressGuide) _pressGuide->destroy();
}

}  // namespace game
