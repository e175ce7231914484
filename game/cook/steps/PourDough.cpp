/*
 * Shows a bowl being poured into a cake mould. init picks the mould and dough pictures for the
 * cake and queues one sub-act, "bowl", whose start sets the liquid object going. That object
 * reports to act, where progress scales up the filling and the final report moves the step on.
 */
#include "game/cook/steps/PourDough.h"

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/material/LiquidObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

namespace game {

int PourDough::mouldFrame(int cake) {
  return cake == ICE_CAKE ? 1 : cake % 3;
}

// Evaluated left to right, so cakes 0, 1 and 2 give frames 0, 2 and 4, and cake 5 gives 4 again.
int PourDough::doughFrame(int cake) {
  return cake % 3 * 2;
}

PourDough::PourDough(CookObj& cookObj) : CookScene(cookObj) {}

void PourDough::build() {
  auto atlas = Assets::getAtlasCook2();
  _mould = std::make_shared<rt::Sprite>();
  _mould->x = MOULD_X, _mould->y = MOULD_Y;
  _mould->scaleX = _mould->scaleY = MOULD_SCALE;
  _mould->touchable = false;
  _back = Assets::clip(*atlas, "ironBowl", {.centred = true});
  _dough = Assets::clip(*atlas, "ironBowlDough", {.centred = true});
  _ice = Assets::image(*atlas, "ironBowlIceCream0000", {.centred = true});
  _front = Assets::clip(*atlas, "ironBowlC", {.y = FRONT_DY, .centred = true});
  // The order matters: both fillings go in between back and front, so the front wall covers their
  // lower edge.
  for (const std::shared_ptr<rt::DisplayObject>& part :
       {std::shared_ptr<rt::DisplayObject>(_back), std::shared_ptr<rt::DisplayObject>(_dough),
        std::shared_ptr<rt::DisplayObject>(_ice), std::shared_ptr<rt::DisplayObject>(_front)})
    _mould->addChild(part);
  addChild(_mould);
  _bowl = std::make_shared<LiquidObj>(
      &_cookObj, [this](int code, double value) { act(code, value); }, LiquidObj::BOWL_SAUCE);
  _bowl->x = BOWL_X, _bowl->y = BOWL_Y;
  _bowl->scaleX = _bowl->scaleY = BOWL_SCALE;
  addChild(_bowl);
}

void PourDough::init(int cake) {
  ensureBuilt();
  visible = true;
  _cake = cake;
  // Both fillings start hidden; act shows the one that suits the cake at the first progress
  // report.
  _dough->visible = false;
  _ice->visible = false;
  _back->setCurrentFrame(mouldFrame(cake));
  _front->setCurrentFrame(mouldFrame(cake));
  _dough->setCurrentFrame(doughFrame(cake));
  setActs({"bowl"});
  nextActLater(NEXT_DELAY);
}

void PourDough::onAct() {
  // The dough's own colour: the stream is not the kind's default.
  if (_nowAct == "bowl") _bowl->init(false, LiquidObj::Rgba{1, 1, 0.9f, 1});
}

void PourDough::act(int code, double value) {
  if (_nowAct != "bowl") return;
  // Code 0 is progress and value the filling's scale, so 0.5 draws it at half size; any other code
  // ends the pouring.
  if (code == 0) {
    rt::DisplayObject& poured = _cake == ICE_CAKE ? static_cast<rt::DisplayObject&>(*_ice) : *_dough;
    poured.visible = true;
    poured.scaleX = poured.scaleY = static_cast<float>(value);
    return;
  }
  nextAct();
}

void PourDough::destroy() {
  CookScene::destroy();
  if (!isBuilt()) return;
  _bowl->destroy();
  _actArr.clear();
  // With no current sub-act, a late report from the bowl is ignored by act.
  _nowAct.clear();
}

}  // namespace game
