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

namespace game::testing {
namespace {

class TouchFoodPixelTest : public GameHarness {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }
};

/// Pixels of the food's area (around its centre) that differ between two frames.
int changed(const rt::Bitmap& a, const rt::Bitmap& b) {
  int n = 0;
  for (int y = 420; y < 560; ++y)
    for (int x = 150; x < 330; ++x)
      if (!std::equal(a.at(x, y), a.at(x, y) + 4, b.at(x, y))) ++n;
  return n;
}

TEST_F(TouchFoodPixelTest, BiteMarksEraseTheFoodAndTheNextFoodIsWhole) {
  auto display = rt::Display::open({.headless = true});
  auto food = std::make_shared<TouchFoodObj>();
  app->stage().addChild(food);
  food->show(0);
  advance(0.6);  // the drop-in is over
  display->renderFrame(app->stage());
  const rt::Bitmap whole = display->readFrame();

  food->makeLip(1);
  food->makeLip(2, true);
  display->renderFrame(app->stage());
  const rt::Bitmap bitten = display->readFrame();
  EXPECT_GT(changed(whole, bitten), 500) << "seven marks take pixels out of the food";

  const auto out = std::filesystem::path(ZELU_CATALOGUE_DIR).parent_path() / "gamepixel" / "eat_food.png";
  std::filesystem::create_directories(out.parent_path());
  const auto png = rt::encodePng(bitten);
  std::ofstream(out, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  food->show(0);
  advance(0.6);
  display->renderFrame(app->stage());
  EXPECT_EQ(changed(whole, display->readFrame()), 0) << "every mark of the last food is gone";
  food->destroy();
}

}  // namespace
}  // namespace game::testing
