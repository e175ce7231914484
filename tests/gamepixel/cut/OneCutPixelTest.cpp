// The one-cut, two-stroke and three-guide cutters drawn on the offscreen display mid-way, written to
// <build>/gamepixel/cut_*.png for a reviewer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Assets.h"
#include "game/cook/CookObj.h"
#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/CutPictures.h"
#include "game/cook/cut/PhisicsCut.h"
#include "game/cook/cut/SingleCutObj.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "tests/support/game/CuttingBoard.h"
#include "tests/support/game/CuttingBoardShots.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class OneCutPixelTest : public CuttingBoardShots {};

TEST_F(OneCutPixelTest, OneCutTwoStrokesAndThreeGuidesMidway) {
  display = rt::Display::open({.headless = true});
  const CuttingBoard board = stageCuttingBoard(app->stage(), [this](double s) { advance(s); });
  auto act = board.act;

  // The crab stick with its lying guide and arrow, before the cut.
  ASSERT_TRUE(act->addObj(C::CRABSTICK, CutPictures::of(C::CRABSTICK)));
  act->showFood(C::CRABSTICK);
  frames(25);
  write("cut_crabstick_guide.png");
  // The shrimp head just cut along its lying line: the slash, the parts apart.
  act->destroyObj();
  ASSERT_TRUE(act->addObj(C::SHRIMPH, CutPictures::of(C::SHRIMPH)));
  act->showFood(C::SHRIMPH);
  frames(25);
  cut(-10);
  frames(6);
  EXPECT_EQ(act->cutter(C::SHRIMPH)->cutCnt(), 1);
  write("cut_shrimph.png");
  act->destroyObj();

  // The hard roll after its first stroke: the first crack, the second guide and the left arrow.
  ASSERT_TRUE(act->addObj(C::HARDROLL2, CutPictures::of(C::HARDROLL2)));
  act->showFood(C::HARDROLL2);
  frames(25);
  app->touches().touchBegan(1, 300, 600);
  frames(1);
  app->touches().touchMoved(1, 300, 620);
  frames(1);
  app->touches().touchEnded(1, 300, 620);
  frames(20);
  EXPECT_EQ(act->cutter(C::HARDROLL2)->cutCnt(), 1);
  write("cut_hardroll2.png");
  act->destroyObj();

  // The bacon with its middle guide cut: the strips spread from the middle.
  ASSERT_TRUE(act->addObj(C::BACON, CutPictures::of(C::BACON)));
  act->showFood(C::BACON);
  frames(25);
  app->touches().touchBegan(1, 230, 520);
  frames(1);
  app->touches().touchMoved(1, 230, 530);
  frames(1);
  app->touches().touchEnded(1, 230, 530);
  frames(20);
  EXPECT_EQ(act->cutter(C::BACON)->cutCnt(), 1);
  write("cut_bacon.png");
  act->destroyObj();
}

}  // namespace
}  // namespace game::testing
