// The cream layer drawn on the offscreen display: the cream shows only where the spoon's brush has
// painted its mask, and the whole layer once it is done. The frames go to
// <build>/gamepixel/cook_cream_*.png for a reviewer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/cook/CookObj.h"
#include "game/cook/steps/SpreadCream.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class CreamMaskPixelTest : public GameHarness {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }
  /// Whether the colour at (x, y) is the same in both frames, but for the blending's rounding.
  static bool same(const rt::Bitmap& a, const rt::Bitmap& b, int x, int y) {
    return sameColour(a, b, x, y, 6);
  }
};

TEST_F(CreamMaskPixelTest, CreamShowsWhereTheBrushPaintedAndWholeWhenDone) {
  auto display = rt::Display::open({.headless = true});
  AniMgr::getInstance().initData(AniMgr::COOK);
  SoundMgr::getInstance().init();
  auto cook = std::make_shared<CookObj>();
  app->stage().addChild(cook);
  cook->visible = true;
  cook->mMat(1);
  cook->moveScene(CookObj::SCENE_CREAM, false);
  auto& step = dynamic_cast<SpreadCream&>(*cook->scene(CookObj::SCENE_CREAM));
  advance(1.0);
  // The spoon out of the way of the samples.
  step.spoon()->visible = false;

  const rt::Bitmap bare = shoot(*display, app->stage(), "cook_cream_bare.png");

  // One dab on the sponge's cut face, where the cream lies: its top-left corner at (140, 460), the brush
  // 56 x 40.
  step.draw({140, 460});
  const rt::Bitmap dab = shoot(*display, app->stage(), "cook_cream_dab.png");
  EXPECT_FALSE(same(bare, dab, 168, 480)) << "cream under the dab";
  EXPECT_TRUE(same(bare, dab, 230, 480)) << "no cream beside it";
  EXPECT_TRUE(same(bare, dab, 300, 450)) << "nor further on";

  // Dabs over the sponge, none on the middle four cells, until the layer is done: 60 cells.
  const rt::Rect hole{204.6f, 471.1f, 70.8f, 39.8f};
  for (float y = 418; y < 600 && step.nowAct() == "cream"; y += 10)
    for (float x = 98; x < 380 && step.nowAct() == "cream"; x += 10)
      if (!rt::Rect{x, y, 56, 40}.intersects(hole)) step.draw({x, y});
  ASSERT_NE(step.nowAct(), "cream");
  EXPECT_EQ(step.cream().grid().markedCount(), CreamStep::DRAW_TOTAL);
  advance(0.1);
  const rt::Bitmap whole = shoot(*display, app->stage(), "cook_cream_whole.png");
  // The cream picture itself, without its mask, tells where the hole has cream to show.
  auto mask = step.cream().cream()->mask;
  step.cream().cream()->mask = nullptr;
  const rt::Bitmap unmasked = drawnFrame(*display, app->stage());
  step.cream().cream()->mask = mask;
  // The cream lies on the sponge's cut face: nothing of it shows above the sponge's top edge.
  EXPECT_TRUE(same(bare, unmasked, 150, 452)) << "cream above the sponge";
  int content = 0, shown = 0, early = 0;
  for (int y = static_cast<int>(hole.y) + 1; y < static_cast<int>(hole.bottom()); ++y)
    for (int x = static_cast<int>(hole.x) + 1; x < static_cast<int>(hole.right()); ++x) {
      if (same(bare, unmasked, x, y)) continue;
      ++content;
      shown += same(whole, unmasked, x, y);
      early += !same(bare, dab, x, y);
    }
  ASSERT_GT(content, 100) << "the cream picture has content over the middle cells";
  EXPECT_EQ(shown, content) << "the finished layer shows whole, unpainted cells included";
  EXPECT_EQ(early, 0);
  cook->destroy();
}

}  // namespace
}  // namespace game::testing
