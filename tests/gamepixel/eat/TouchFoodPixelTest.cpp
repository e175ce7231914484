// The food of the eating screen drawn on the offscreen display: bite marks erase the food's own
// canvas, and the next food comes whole. Writes <build>/gamepixel/eat_food.png (bitten) to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/eat/TouchFoodObj.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class TouchFoodPixelTest : public GameHarness {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }
};

/// Pixels of the food's area (around its centre) that differ between two frames.
int changed(const rt::Bitmap& a, const rt::Bitmap& b) {
  return differing(a, b, {150, 420, 180, 140}, 0, Channels::RGBA);
}

TEST_F(TouchFoodPixelTest, BiteMarksEraseTheFoodAndTheNextFoodIsWhole) {
  auto display = rt::Display::open({.headless = true});
  auto food = std::make_shared<TouchFoodObj>();
  app->stage().addChild(food);
  food->show(0);
  advance(0.6);  // the drop-in is over
  const rt::Bitmap whole = drawnFrame(*display, app->stage());

  food->makeLip(1);
  food->makeLip(2, true);
  const rt::Bitmap bitten = shoot(*display, app->stage(), "eat_food.png");
  EXPECT_GT(changed(whole, bitten), 500) << "seven marks take pixels out of the food";

  food->show(0);
  advance(0.6);
  EXPECT_EQ(changed(whole, drawnFrame(*display, app->stage())), 0) << "every mark of the last food is gone";
  food->destroy();
}

}  // namespace
}  // namespace game::testing
