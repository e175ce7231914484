/*
 * Shows the contents of the mixing bowl as pictures drawn between a back and a front bowl clip, in
 * one group for the dough and one for the ice cream. build() creates them once, init() hides the
 * contents for a new recipe, and act() passes each change to a helper by layer name. The visible
 * flag doubles as state: a hidden layer has not been started, so its first growHeap(), pour() or
 * mixing call sets the scale or opacity it starts from.
 */
#include "game/cook/tool/BowlObj.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/tool/VesselHit.h"
#include "runtime/app/App.h"
#include "runtime/events/Event.h"

namespace game {

namespace {

// Mixing adds 1/200 or 1/100 a move; without the snap, float rounding leaves a mixture a hair
// short of opaque after its 100th move and the dough's second picture would show one move late.
constexpr float SNAP = 1e-4f;

// Snaps both ends of the range: 0.99995 becomes 1 and 0.00005 becomes 0. mixDough() needs the
// exact 1, since it tests for alpha < 1 to move on to its second picture.
float clampAlpha(double v) {
  if (v >= 1 - SNAP) return 1;
  if (v <= SNAP) return 0;
  return static_cast<float>(v);
}

std::shared_ptr<rt::Sprite> group(float x, float y) {
  auto g = std::make_shared<rt::Sprite>();
  g->touchable = false;
  g->x = x, g->y = y;
  return g;
}

}  // namespace

BowlObj::BowlObj(CookObj* cookObj) : _cookObj(cookObj) {
  buildOnce(BuildOn::ADDED);
}

void BowlObj::build() {
  auto atlas = Assets::getAtlasCook();
  _bowlB = Assets::clip(*atlas, "bowlB", {.x = 240, .y = 500, .centred = true});
  addChild(_bowlB);

  // The group turns about its own origin, and its layers are placed relative to that point: the
  // butter at (32, -7.7) starts at (272, 532.3) in the bowl.
  _doughGroup = group(240, 540);
  addChild(_doughGroup);
  // The table holds addresses of the members because the pictures do not exist yet. Its order is
  // the drawing order: _powderMix comes last so that it covers _powderMix2 until mixDough() fades
  // it.
  for (auto& [layer, texName, atX, atY] : {
           std::tuple{&_powder, "bowlPowder0000", 0.f, 0.f},
           std::tuple{&_milk, "bowlMilk0000", -15.f, 20.f},
           std::tuple{&_sugar, "bowlSugar0000", 0.f, 10.f},
           std::tuple{&_baking, "bowlBaking0000", 0.f, -30.f},
           std::tuple{&_butter, "bowlButter0000", 32.f, -7.7f},
           std::tuple{&_eggOne, "bowlEgg00000", 15.f, 20.f},
           std::tuple{&_powderMix2, "bowlPowderMix20000", 0.f, 0.f},
           std::tuple{&_powderMix, "bowlPowderMix0000", 0.f, 0.f},
       }) {
    *layer = Assets::image(*Assets::getAtlasCook(), texName, {.x = atX, .y = atY, .centred = true});
    _doughGroup->addChild(*layer);
  }

  _iceGroup = group(240, 540);
  addChild(_iceGroup);
  _milk2 = Assets::image(*Assets::getAtlasCook(), "bowlMilk20000", {.centred = true});
  _cream = Assets::image(*Assets::getAtlasCook(), "bowlCream0000", {.x = 40, .centred = true});
  _sugar2 = Assets::image(*Assets::getAtlasCook(), "bowlSugar0000", {.x = 30, .y = 15, .centred = true});
  _eggs[0] = Assets::image(*Assets::getAtlasCook(), "bowlEgg00000", {.x = 15, .y = 20, .centred = true});
  _eggs[1] = Assets::image(*Assets::getAtlasCook(), "bowlEgg" + std::to_string(1) + "0000",
                           {.x = 18, .y = -40, .centred = true});
  _icecreamMix = Assets::image(*Assets::getAtlasCook(), "bowlIcecreamMix0000", {.centred = true});
  _syrup = Assets::image(*Assets::getAtlasCook(), "bowlSyrup0000", {.x = 48, .centred = true});
  _syrupMix = Assets::image(*Assets::getAtlasCook(), "bowlSyrupMix0000", {.centred = true});
  for (const auto& layer : {_milk2, _cream, _sugar2, _eggs[0], _eggs[1], _icecreamMix, _syrup, _syrupMix})
    _iceGroup->addChild(layer);

  _bowlF = Assets::clip(*atlas, "bowlF", {.x = 240, .y = 583, .centred = true});
  addChild(_bowlF);
  _spinArrow = Assets::image(*Assets::getAtlasCook(), "spinArrow0000", {.x = 240, .y = 520, .centred = true});
  addChild(_spinArrow);
  visible = false;
}

// The names differ from those of act() for the ice-cream eggs: act() takes "egg" with an index,
// this takes "egg0" or "egg1".
std::shared_ptr<rt::Image> BowlObj::layer(const std::string& layerName) const {
  const std::pair<const char*, const std::shared_ptr<rt::Image>*> layers[] = {
      {"powder", &_powder},         {"milk", &_milk},
      {"sugar", &_sugar},           {"baking", &_baking},
      {"butter", &_butter},         {"eggOne", &_eggOne},
      {"powderMix2", &_powderMix2}, {"powderMix", &_powderMix},
      {"milk2", &_milk2},           {"cream", &_cream},
      {"sugar2", &_sugar2},         {"egg0", &_eggs[0]},
      {"egg1", &_eggs[1]},          {"icecreamMix", &_icecreamMix},
      {"syrup", &_syrup},           {"syrupMix", &_syrupMix},
  };
  for (const auto& [n, l] : layers)
    if (layerName == n) return *l;
  return nullptr;
}

// Hides the layers without touching their opacity, which is how _icecreamMix keeps its mixed state
// for recipe 2. A call before the build still sets visible, but build() then sets it back to
// false.
void BowlObj::init(int recipe, int frame) {
  visible = true;
  if (!isBuilt()) return;
  _bowlB->setCurrentFrame(frame);
  _bowlF->setCurrentFrame(frame);
  _spinArrow->visible = false;
  _doughGroup->rotation = 0;
  _iceGroup->rotation = 0;
  for (auto* g : {_doughGroup.get(), _iceGroup.get()})
    for (int i = 0; i < g->numChildren(); ++i) g->getChildAt(i)->visible = false;
  if (recipe == 2) _icecreamMix->visible = true;
}

void BowlObj::act(const std::string& part, double amount, double direction) {
  if (!isBuilt()) return;
  if (part == "powder")
    growHeap(*_powder, amount);
  else if (part == "sugar")
    growHeap(*_sugar, amount);
  else if (part == "sugar2")
    growHeap(*_sugar2, amount);
  else if (part == "baking")
    growHeap(*_baking, amount);
  else if (part == "milk")
    pour(*_milk, amount);
  else if (part == "milk2")
    pour(*_milk2, amount);
  else if (part == "cream")
    pour(*_cream, amount);
  else if (part == "syrup")
    pour(*_syrup, amount);
  else if (part == "butter")
    _butter->visible = true;
  else if (part == "eggOne")
    _eggOne->visible = true;
  else if (part == "egg") {
    // The amount is the egg's index here. The exact test keeps it inside the array and rejects
    // 0.5, which the cast would turn into egg 0.
    if (amount != 0 && amount != 1) return;
    auto& egg = _eggs[static_cast<size_t>(amount)];
    egg->visible = true;
    egg->alpha = 1;
  } else if (part == "powderMix")
    mixDough(amount, direction);
  else if (part == "icecreamMix")
    mixInto(*_iceGroup, *_icecreamMix, amount, direction);
  else if (part == "syrupMix")
    mixInto(*_iceGroup, *_syrupMix, amount, direction);
  else if (part == "spin") {
    if (amount == 0)
      _spinArrow->visible = true;
    else if (amount == 1)
      _spinArrow->visible = false;
  }
}

void BowlObj::destroy() {
  visible = false;
  if (!isBuilt() || !platform().app) return;
  for (auto* heap : {_powder.get(), _sugar.get(), _sugar2.get(), _baking.get()})
    platform().app->juggler().removeTweens(heap);
}

// The amount is the scale to reach, not a step: 0.5 and then 1 takes the heap from 0 to half and
// on to full size.
void BowlObj::growHeap(rt::Image& heap, double amount) {
  if (!heap.visible) {
    heap.visible = true;
    heap.alpha = 1;
    heap.scaleX = heap.scaleY = 0;
  }
  if (platform().app) platform().app->juggler().tween(heap, 0.2, {{"scale", static_cast<float>(amount)}});
}

// The amount is the opacity itself, not an addition as in the mixing calls: 0.3 and then 0.6 gives
// 0.6.
void BowlObj::pour(rt::Image& liquid, double amount) {
  if (!liquid.visible) {
    liquid.visible = true;
    liquid.alpha = 0;
  }
  liquid.alpha = clampAlpha(amount);
}

// Works in two stages. At 0.005 a move, _powderMix gains 0.01 each time and is opaque after 100
// moves; move 101 only shows _powderMix2 beneath it, and from move 102 _powderMix fades to uncover
// it. Meanwhile _powder loses 0.005 a move and is gone after 200.
void BowlObj::mixDough(double amount, double direction) {
  _doughGroup->rotation += static_cast<float>(direction * 0.1);
  if (!_powderMix->visible) {
    _powderMix->visible = true;
    _powderMix->alpha = 0;
  }
  if (!_powderMix2->visible) {
    if (_powderMix->alpha < 1)
      _powderMix->alpha = clampAlpha(_powderMix->alpha + 2 * amount);
    else
      _powderMix2->visible = true;
  } else {
    _powderMix->alpha = clampAlpha(_powderMix->alpha - 2 * amount);
  }
  _powder->alpha = clampAlpha(_powder->alpha - amount);
}

// The ingredients keep their opacity; the mixture drawn over them hides them as it becomes opaque,
// after 100 moves at 0.01.
void BowlObj::mixInto(rt::Sprite& group, rt::Image& mixture, double amount, double direction) {
  group.rotation += static_cast<float>(direction * 0.1);
  if (!mixture.visible) {
    mixture.visible = true;
    mixture.alpha = 0;
  }
  mixture.alpha = clampAlpha(mixture.alpha + amount);
}

bool BowlObj::hitsPicture(rt::Point local) const {
  return vesselPictureAt(*this, local);
}

}  // namespace game
