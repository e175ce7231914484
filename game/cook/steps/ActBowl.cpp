/*
 * Plays a bowl recipe as a queue of named sub-acts. init() loads the names, onAct() arms the
 * ingredient or tool for the one in _nowAct, and act() receives its reports, passes them to the
 * bowl and schedules the next. What a code and value mean therefore depends on _nowAct. The egg
 * drop and the whisk's stirs are detected in this scene but go through act() as well, so progress
 * is decided in one place.
 */
#include "game/cook/steps/ActBowl.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/material/ButterAni.h"
#include "game/cook/material/EggAni.h"
#include "game/cook/material/KettleObj.h"
#include "game/cook/material/LiquidObj.h"
#include "game/cook/material/PowderObj.h"
#include "game/cook/material/PowderSObj.h"
#include "game/cook/tool/BowlObj.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "runtime/display/Image.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

// Each entry lists Korean, English, Japanese, the number of eggs, then the sub-acts. An egg act is
// listed once however many eggs there are, because act() queues it again. Names such as "milk" and
// "milk2" share one object here but reach the bowl unchanged.
const std::array<ActBowl::Recipe, 3> ActBowl::RECIPES{{
    {"반죽을\n해보자.",
     "Let's make\n a dough.",
     "生地を\n作ろう",
     1,
     {"powder", "milk", "sugar", "baking", "butter", "eggOne", "powderMix"}},
    {"아이스크림을\n만들자.",
     "Let's make\n ice cream.",
     "アイスクリームを作ろう.",
     2,
     {"milk2", "cream", "sugar2", "egg", "icecreamMix"}},
    {"", "", "", 0, {"syrup", "syrupMix"}},
}};

const ActBowl::Recipe& ActBowl::recipe(int n) {
  // The range is tested before the cast, since a negative number would turn into a huge index.
  return n >= 0 && n < static_cast<int>(RECIPES.size()) ? RECIPES[static_cast<size_t>(n)] : RECIPES[0];
}

std::string ActBowl::bubbleText(int n, const std::string& lang) {
  const Recipe& r = recipe(n);
  // The order here is Korean, Japanese, English, unlike the fields of Recipe.
  return Lang::of<const char*>(lang, r.ko, r.ja, r.en);
}

ActBowl::ActBowl(CookObj& cookObj) : CookScene(cookObj) {}

ActBowl::~ActBowl() = default;

void ActBowl::build() {
  // One callback serves the ingredients and does not say who is calling; act() judges a report by
  // the current sub-act alone.
  auto report = [this](int code, double value) { act(code, value); };
  CookObj* cook = &_cookObj;
  auto place = [this](const std::shared_ptr<rt::DisplayObject>& obj, float px, float py) {
    obj->x = px, obj->y = py;
    addChild(obj);
  };
  _powder = std::make_shared<PowderObj>(cook, report, PowderObj::POWDER);
  place(_powder, 350, 370);
  _milk = std::make_shared<LiquidObj>(cook, report, LiquidObj::MILK);
  place(_milk, 350, 420);
  _sugar = std::make_shared<PowderSObj>(PowderSObj::SUGAR, report);
  place(_sugar, SHAKER_X, SHAKER_Y);
  _baking = std::make_shared<PowderSObj>(PowderSObj::BAKING, report);
  place(_baking, SHAKER_X, SHAKER_Y);
  _butter = std::make_shared<ButterAni>(report);
  place(_butter, 345, 465);
  _cream = std::make_shared<LiquidObj>(cook, report, LiquidObj::CREAM);
  place(_cream, 350, 400);
  _kettle = std::make_shared<KettleObj>(cook, report);
  place(_kettle, 350, 400);
  _egg = std::make_shared<EggAni>(cook, report);
  place(_egg, EGG_X, EGG_Y);
  // Added last, so the whisk is drawn over the ingredients.
  _whisk = std::make_shared<rt::Image>(Assets::getAtlasCook()->getTexture("whisk0000"));
  _whisk->pivotX = 40, _whisk->pivotY = 160;
  _whisk->visible = false;
  place(_whisk, WHISK_X, WHISK_Y);
}

void ActBowl::init(int recipeNumber) {
  // Must come first: the whisk used below does not exist until build() has run.
  ensureBuilt();
  visible = true;
  _recipe = recipeNumber;
  const Recipe& r = recipe(recipeNumber);
  _cookObj.showBubble(bubbleText(recipeNumber, Lang::current()));
  _whisk->visible = false;
  if (_bowl)
    _bowl->init(recipeNumber);
  else
    rt::trace("cook", "ActBowl has no bowl lent: nothing to pour into");
  _eggCount = 0;
  _eggTotal = r.eggs;
  _stir.reset();
  // With an empty name act() matches no branch, so a late report from a former run has no effect.
  _nowAct.clear();
  _armed = 0;
  setActs(r.acts);
  nextActLater(NEXT_DELAY);
}

void ActBowl::onAct() {
  ++_armed;
  if (_nowAct == "powder") {
    _powder->init();
  } else if (_nowAct == "milk" || _nowAct == "milk2") {
    _milk->init();
  } else if (_nowAct == "sugar" || _nowAct == "sugar2") {
    _sugar->x = SHAKER_X, _sugar->y = SHAKER_Y;
    _sugar->init();
  } else if (_nowAct == "baking") {
    _baking->x = SHAKER_X, _baking->y = SHAKER_Y;
    _baking->init();
  } else if (_nowAct == "butter") {
    _butter->init();
  } else if (_nowAct == "cream") {
    _cream->init();
  } else if (_nowAct == "syrup") {
    _kettle->init(KettleObj::PINK);
  } else if (_nowAct == "eggOne" || _nowAct == "egg") {
    armEgg();
  } else if (isStir()) {
    armStir();
  }
}

bool ActBowl::isStir() const {
  return _nowAct == "powderMix" || _nowAct == "icecreamMix" || _nowAct == "syrupMix";
}

// Runs once for each egg, so the same object is put back at its start before it is armed again.
void ActBowl::armEgg() {
  _egg->x = EGG_X, _egg->y = EGG_Y;
  _egg->init();
  later(HANDLE_DELAY, [this] {
    _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN);
    _egg->addEventListener(rt::Event::TOUCH, this, &ActBowl::onEggTouch);
  });
}

void ActBowl::armStir() {
  if (ProgressObj* bar = CookObj::bar()) bar->init(STIR_TOTAL);
  _stir.reset();
  if (_bowl) _bowl->act("spin", 0);
  _whisk->x = WHISK_X, _whisk->y = WHISK_Y;
  _whisk->alpha = 1;
  _whisk->visible = true;
  _whisk->touchable = true;
  // The resting x is set first because a "from" tween ends there: the whisk slides from 650 to
  // 350.
  tweenOf(*_whisk, 0.3, {{"x", WHISK_X + SLIDE_DX}}, {.from = true});
  later(HANDLE_DELAY, [this] {
    // Attached only after the slide-in, so that a drag does not compete with the tween. Each
    // counted stir comes back through act() with its count and direction.
    _stir.attach(_whisk, *this,
                 {.began = [] { SoundMgr::getInstance().playSound("SOUND_TOUCH"); },
                  .over = [this](rt::Point at) { return onBowl(at); },
                  .stirred = [this](int count, int way) { act(count, way); },
                  .moved = [this] { _cookObj.playSound("SOUND_DOUGH_MIX_LOW"); }});
  });
}

bool ActBowl::onBowl(rt::Point sceneLocal) const {
  if (!_bowl) return false;
  // The bowl is lent and may sit under another parent, so the point goes through global space into
  // the bowl's own.
  return _bowl->hitsPicture(_bowl->globalToLocal(localToGlobal(sceneLocal)));
}

void ActBowl::onEggTouch(rt::TouchEvent& e) {
  rt::Touch* touch = e.getTouch(_egg.get());
  if (!touch) return;
  switch (touch->phase()) {
    case rt::TouchPhase::BEGAN:
      _cookObj.hideDragGuide();
      SoundMgr::getInstance().playSound("SOUND_TOUCH");
      break;
    case rt::TouchPhase::MOVED: {
      // Measured in the scene's space, because the egg's x and y are in that space too.
      const rt::Point move = touch->getMovement(this);
      _egg->x += move.x, _egg->y += move.y;
      break;
    }
    case rt::TouchPhase::ENDED:
      // The egg's own position decides, not the finger's, so it counts as dropped even when held
      // by its edge.
      if (onBowl({_egg->x, _egg->y})) {
        act(0, 0);
      } else {
        // Missed: back to its place, and the hint once it is there.
        tweenOf(*_egg, 0.1, {{"x", EGG_X}, {"y", EGG_Y}});
        later(0.1, [this] { _cookObj.showDragGuide(HINT_X, HINT_Y, HINT_TURN); });
      }
      break;
    default:
      break;
  }
}

void ActBowl::stirDone() {
  // Marked finished before anything else, so that the done() test in act() turns away further
  // stirs.
  _stir.finish();
  if (ProgressObj* bar = CookObj::bar()) bar->incScore();
  _cookObj.stopSound();
  _whisk->touchable = false;
  _stir.detach();
  tweenOf(*_whisk, 0.3, {{"alpha", 0.f}});
  nextActLater();
}

void ActBowl::act(int code, double value) {
  // A reference, not a copy: it follows _nowAct, so each branch must be through with it before
  // asking for the next sub-act.
  const std::string& now = _nowAct;
  if (now == "powder" || now == "milk" || now == "milk2" || now == "sugar" || now == "sugar2" ||
      now == "baking" || now == "cream" || now == "syrup") {
    // Code 0 passes on an amount and may come many times; another code means the ingredient is
    // finished.
    if (code == 0) {
      if (_bowl) _bowl->act(now, value);
    } else {
      nextActLater();
    }
  } else if (now == "butter") {
    if (_bowl) _bowl->act("butter");
    nextActLater();
  } else if (now == "eggOne" || now == "egg") {
    if (code == 0) {
      // Dropped on the bowl: it cracks at the place of its number and waits for three taps.
      _cookObj.hideDragGuide();
      _egg->removeEventListener(rt::Event::TOUCH, this, &ActBowl::onEggTouch);
      _egg->ani();
      // The first egg cracks at (240, 440); the index is capped at 1, so a second or later one
      // uses (245, 380).
      const rt::Point crack = EGG_CRACK[static_cast<size_t>(std::min(_eggCount, 1))];
      tweenOf(*_egg, 0.2, {{"x", crack.x}, {"y", crack.y}});
    } else {
      // The bowl gets the egg's index before the count goes up: 0 for the first, 1 for the second.
      if (_bowl) _bowl->act(now, _eggCount);
      ++_eggCount;
      // With two eggs the count becomes 1 and the act goes back to the front, ahead of the rest of
      // the recipe; then it becomes 2 and nothing is queued.
      if (_eggCount < _eggTotal) _actArr.push_front(now);
      nextActLater();
    }
  } else if (isStir() && !_stir.done()) {
    if (code == 0 && _bowl) _bowl->act("spin", 1);
    // Each stir adds 1/200, or 0.005, so 200 stirs make one whole. The value carries the
    // direction.
    if (_bowl) _bowl->act(now, 1.0 / STIR_TOTAL, value);
    ProgressObj* bar = CookObj::bar();
    if (bar && bar->incBar()) stirDone();
  }
}

// The bowl is told to end but not freed, as it is only lent. The ingredients are null before
// build(), hence the early return.
void ActBowl::destroy() {
  CookScene::destroy();
  if (!isBuilt()) return;
  if (_bowl) _bowl->destroy();
  _egg->removeEventListener(rt::Event::TOUCH, this, &ActBowl::onEggTouch);
  _stir.detach();
  _egg->destroy();
  _powder->destroy();
  _milk->destroy();
  _sugar->destroy();
  _baking->destroy();
  _butter->destroy();
  _cream->destroy();
  _kettle->destroy();
  _cookObj.hideDragGuide();
  _actArr.clear();
  _nowAct.clear();
}

}  // namespace game
