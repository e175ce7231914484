#include <gtest/gtest.h>

#include "runtime/backend/render/Display.h"

namespace rt {
namespace {

TEST(Letterbox, StageFitsTheWindowCentredAndTouchesMapBack) {
  const struct {
    int w, h;
    float scale, offsetX, offsetY;
  } cases[] = {
      {480, 800, 1, 0, 0},      {960, 1600, 2, 0, 0},
      {1280, 800, 1, 400, 0},  // wide window: bars left and right
      {480, 1000, 1, 0, 100},  // tall window: bars top and bottom
      {240, 800, 0.5f, 0, 200},
  };
  for (const auto& c : cases) {
    Display::Fit fit = Display::fitStage(c.w, c.h, 480, 800);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.offset.x, c.offsetX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(fit.offset.y, c.offsetY) << c.w << "x" << c.h;
  }
  EXPECT_FLOAT_EQ(Display::fitStage(0, 0, 480, 800).scale, 1);  // a minimised window: no division by zero
}

}  // namespace
}  // namespace rt
