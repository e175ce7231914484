/*
 * Paints the food into a render texture and erases bite marks from that texture, so the picture
 * itself stays whole for the next serving. show repaints the canvas and starts the drop, makeLip
 * erases from what is there, and shake only scales the container. The food and lip images are
 * brushes kept out of the display tree. destroy is final: its flag stops both build and show.
 */
#include "game/eat/TouchFoodObj.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/Assets.h"
#include "game/Platform.h"
#include "runtime/anim/Juggler.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/events/Event.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180;
constexpr double DROP_TIME = 0.5;
// The area of the screen where bite marks land.
constexpr float LIP_X = 150, LIP_W = 170, LIP_Y = 360, LIP_H = 260;

// Null without a running app; the callers then skip the animation and leave the food at rest.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

}  // namespace

TouchFoodObj::TouchFoodObj() {
  visible = false;
  buildOnce();
}

// Defined here because the unique_ptr member needs the complete RenderTexture type to delete it.
TouchFoodObj::~TouchFoodObj() = default;

void TouchFoodObj::build() {
  if (_destroyed) return;
  auto atlas = Assets::getAtlasEat();

  dish = std::make_shared<rt::MovieClip>(atlas->getTextures("dish"));
  dish->stop();
  dish->pivotX = std::floor(dish->width() / 2), dish->pivotY = std::floor(dish->height() / 2);
  dish->x = DISH_X, dish->y = DISH_Y;
  dish->touchable = false;
  addChild(dish);

  // The first food's picture sets the canvas size for all foods; without it the canvas is 1 by 1.
  auto first = atlas->getTexture("food00000");
  const int w = first ? static_cast<int>(first->width()) : 1;
  const int h = first ? static_cast<int>(first->height()) : 1;
  renderT = std::make_unique<rt::RenderTexture>(w, h);
  canvas = std::make_shared<rt::Image>(renderT->texture());
  canvas->touchable = false;
  foodSp = std::make_shared<rt::Sprite>();
  foodSp->addChild(canvas);
  foodSp->pivotX = std::floor(static_cast<float>(w) / 2),
  foodSp->pivotY = std::floor(static_cast<float>(h) / 2);
  foodSp->x = FOOD_X, foodSp->y = FOOD_Y;
  foodSp->touchable = false;
  foodSp->visible = false;
  addChild(foodSp);

  food = std::make_shared<rt::Image>(first);
  lip = std::make_shared<rt::Image>(atlas->getTexture("lip0000"));
  lip->pivotX = std::floor(lip->width() / 2), lip->pivotY = std::floor(lip->height() / 2);
  // Drawn with ERASE, the lip's opaque parts remove canvas pixels instead of adding colour.
  lip->blendMode = rt::BlendMode::ERASE;
  visible = false;
}

void TouchFoodObj::show(int menu) {
  ensureBuilt();
  if (_destroyed || !foodSp) return;
  _idx = menu;
  visible = true;
  const std::string picture = "food" + std::to_string(menu) + "0000";  // "food00000" to "food50000"
  auto texture = Assets::getAtlasEat()->getTexture(picture);
  if (!texture) rt::trace("eat", "no picture for food " + std::to_string(menu));
  food->setTexture(texture);
  // The brush still has the previous food's size. Size, scale and rotation are put right before
  // the pivot is worked out from its width and height.
  food->readjustSize();
  food->setScale(1);
  food->rotation = 0;
  food->pivotX = std::floor(food->width() / 2), food->pivotY = std::floor(food->height() / 2);
  food->alpha = 1;
  // The centre of the canvas: the container's own position in its own coordinates.
  food->x = std::floor(foodSp->pivotX), food->y = std::floor(foodSp->pivotY);
  // Without the clear, the last food and its bites would remain under the new picture.
  renderT->clear();
  renderT->draw(*food);
  _marks.clear();

  foodSp->visible = true;
  // A `from` tween ends at the values the object has when it starts, so the resting state is set
  // first; the drop then runs from scale 1.5, half transparent and turned -15 degrees.
  foodSp->setScale(1);
  foodSp->alpha = 1;
  foodSp->rotation = 0;
  if (rt::Juggler* j = juggler()) {
    j->removeTweens(foodSp.get());
    j->tween(*foodSp, DROP_TIME, {{"scale", 1.5f}, {"alpha", 0.5f}, {"rotation", -15 * DEG}},
             {.transition = rt::Transitions::easeOutBack, .from = true});
  }
}

void TouchFoodObj::hide() {
  if (foodSp) foodSp->visible = false;
}

void TouchFoodObj::shake(bool strong) {
  if (!foodSp) return;
  // Back to 1 first: a tap in mid-shake at, say, 1.1 would otherwise make 1.1 the scale the new
  // shake settles at.
  foodSp->setScale(1);
  rt::Juggler* j = juggler();
  if (!j) return;
  j->tween(*foodSp, strong ? 1.0 : 0.5, {{"scale", strong ? 1.2f : 1.05f}},
           {.transition = rt::Transitions::easeOutElastic, .from = true});
}

void TouchFoodObj::makeLip(int set, bool critical) {
  if (!foodSp || !renderT || set < 0 || set > 2) return;
  const float scale = critical ? CRITICAL_SCALE : 1.f;
  // The container's present transformation, so the marks follow a shake's scale.
  const rt::Matrix toFood = foodSp->transformationMatrix().inverted();
  for (int i = 0; i < LIP_SET[set]; ++i) {
    const float sx = LIP_X + static_cast<float>(rt::random()) * LIP_W;
    const float sy = LIP_Y + static_cast<float>(rt::random()) * LIP_H;
    // A turn between -30 and 30 degrees, in radians.
    const float turn = (-30 + static_cast<float>(rt::random()) * 60) * DEG;
    const rt::Point p = toFood.transform({sx, sy});
    lip->x = p.x, lip->y = p.y;
    lip->rotation = turn;
    lip->setScale(scale);
    renderT->draw(*lip);
    _marks.push_back({p.x, p.y, scale});
  }
}

void TouchFoodObj::destroy() {
  visible = false;
  _destroyed = true;
  // The tweens go before the container is released, so the juggler does not go on animating it.
  if (rt::Juggler* j = juggler(); j && foodSp) j->removeTweens(foodSp.get());
  if (dish) dish->removeFromParent(true);
  if (foodSp) foodSp->removeFromParent(true);
  dish.reset(), foodSp.reset(), canvas.reset();
  // Neither brush has a parent, so removing the container does not reach them.
  if (food) food->dispose();
  if (lip) lip->dispose();
  food.reset(), lip.reset();
  // The canvas image shows this texture, so the texture goes after the image.
  renderT.reset();
}

}  // namespace game
