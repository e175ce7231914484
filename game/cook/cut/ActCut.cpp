/*
 * Leads the player through the cutting of one dish, food by food. init() copies the dish's plan
 * into two queues, the cutters to show and the targets for the progress bar, and nextAct() takes
 * from them until no cutter is left, then tells the controller that the scene is cleared. The
 * steps are delayed calls keyed to this object, so init() and destroy() can drop whatever an
 * interrupted run left pending.
 */
#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/CutParts.h"

#include <array>

#include "game/Platform.h"
#include "game/cook/CookObj.h"
#include "game/cook/cut/CutPictures.h"
#include "game/util/Lang.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/events/Event.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// The cutters of the cakes, in the order they are built (bottom to top).
constexpr std::array<int, 6> CAKE_CUTTERS = {CutTemplete::STRAWBERRY,  CutTemplete::MANGO_CHOP,
                                             CutTemplete::SWEETPOTATO, CutTemplete::CHERRY,
                                             CutTemplete::RASPBERRY,   CutTemplete::BLUEBERRY};

using cutparts::juggler;

}  // namespace

// Each entry pairs cutters with bar targets, and the lists may differ in length: dish 0 cuts two
// strawberries against one target of 2, dish 4 gives cherry and raspberry a target of 1 each. Dish
// 1 has no cutting step.
const ActCut::DishPlan& ActCut::planOf(int dish) {
  static const std::array<DishPlan, DISHES> plans = {{
      {{STRAWBERRY, STRAWBERRY}, {2}},
      {{}, {}},
      {{MANGO_CHOP}, {1}},
      {{SWEETPOTATO}, {1}},
      {{CHERRY, RASPBERRY}, {1, 1}},
      {{BLUEBERRY}, {1}},
  }};
  static const DishPlan none;
  return dish >= 0 && dish < DISHES ? plans[static_cast<size_t>(dish)] : none;
}

const char* ActCut::bubbleText(const std::string& lang) {
  return Lang::of<const char*>(lang, "재료를\n다듬자.", "材料を整えてみよう.",
                               "Let's prepare\n the ingredients for cooking.");
}

ActCut::ActCut(CookObj* cookObj) : _cookObj(cookObj) {
  buildOnce(BuildOn::ADDED);
}

ActCut::~ActCut() = default;

void ActCut::build() {
  // The order of adding is the drawing order: board below, foods on it, knife and guide on top.
  addTool(TOOL_BOARD, CutPictures::tool(TOOL_BOARD));
  for (int id : CAKE_CUTTERS) addObj(id, CutPictures::of(id));
  addTool(CUT_ANI, CutPictures::tool(CUT_ANI));
  addTool(CUT_GUIDE, CutPictures::tool(CUT_GUIDE));
  visible = false;
}

void ActCut::init(int dish, int) {
  const DishPlan& plan = planOf(dish);
  // Both lists must hold something, as front() on an empty queue is undefined.
  if (plan.ids.empty() || plan.targets.empty()) {
    rt::trace("cut", "ActCut.init " + std::to_string(dish) + " ignored: the dish has no cutting step");
    return;
  }
  // A call left from an earlier start would otherwise take a food from the queue filled below.
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
  visible = true;
  // The prompt in the bubble is the cooking screen's (the cutting scene shows it).
  rt::trace("cut", "ActCut.init dish " + std::to_string(dish));
  hideArrow();
  // A line an interrupted cutter left behind is parked out of reach, not only made invisible.
  hideLine();
  hideLineB();
  _actArr.assign(plan.ids.begin(), plan.ids.end());
  _cutArr.assign(plan.targets.begin(), plan.targets.end());
  if (rt::Juggler* j = juggler()) {
    j->delayedCall(this, FIRST_DELAY, [this] {
      if (_actArr.empty()) return;
      const int id = _actArr.front();
      _actArr.pop_front();
      showFood(id);
    });
  }
  const int target = _cutArr.front();
  _cutArr.pop_front();
  if (ProgressObj* bar = CookObj::bar()) bar->initScore(target);
}

void ActCut::nextAct() {
  rt::Juggler* j = juggler();
  if (!j) return;
  if (!_actArr.empty()) {
    ProgressObj* bar = CookObj::bar();
    // The bar is reset only when full and a target is left. Dish 4 gets a new target after the
    // cherry, while dish 0 keeps its bar through both strawberries.
    if (bar && bar->isComplete() && !_cutArr.empty()) {
      const int target = _cutArr.front();
      _cutArr.pop_front();
      j->delayedCall(this, NEXT_DELAY, [target] {
        if (ProgressObj* b = CookObj::bar()) b->initScore(target);
      });
    }
    // The finished cutter has to go before the next appears, so CLEAR_DELAY must stay below
    // NEXT_DELAY.
    j->delayedCall(this, CLEAR_DELAY, [this] { destroyObj(); });
    // Taken now rather than inside the call, so the queue already shows what remains.
    const int id = _actArr.front();
    _actArr.pop_front();
    j->delayedCall(this, NEXT_DELAY, [this, id] { showFood(id); });
  } else {
    j->delayedCall(this, CLEAR_DELAY, [this] {
      if (_cookObj) {
        _cookObj->clearScene();
      } else {
        rt::trace("cut", "the cutting step ended without a cooking controller to tell");
      }
    });
  }
}

void ActCut::destroy() {
  visible = false;
  destroyObj();
  CutTemplete::destroy();
  if (rt::Juggler* j = juggler()) j->removeDelayedCalls(this);
  hideArrow();
  hideLine();
  hideLineB();
}

}  // namespace game
