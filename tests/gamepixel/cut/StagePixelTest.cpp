// Multi-stage cutters drawn on the offscreen display mid-way, written to <build>/gamepixel/cut_*.png
// for a reviewer: the pumpkin after its lengthwise cut and two slices, the avocado split in halves.

#include <gtest/gtest.h>

#include <string>

#include "game/cook/CookObj.h"
#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/CutPictures.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/CuttingBoard.h"
#include "tests/support/game/CuttingBoardShots.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class StagePixelTest : public CuttingBoardShots {
 protected:
  /// One move of (dx, dy) ending on (x, y), then the finger lifted.
  void swipe(float x, float y, float dx, float dy) { finger.swipeTo(x, y, dx, dy); }
};

TEST_F(StagePixelTest, PumpkinAndAvocadoMidway) {
  display = rt::Display::open({.headless = true});
  const CuttingBoard board = stageCuttingBoard(app->stage(), [this](double s) { advance(s); });
  auto act = board.act;

  // The pumpkin after its lengthwise cut and two slices: the mark, the window at the line, eight
  // pieces, the line moved on.
  ASSERT_TRUE(act->addObj(C::PUMPKIN, CutPictures::of(C::PUMPKIN)));
  act->showFood(C::PUMPKIN);
  frames(25);
  swipe(C::lineB->x, C::lineB->y, -10, 0);
  frames(35);
  for (int i = 0; i < 2; ++i) swipe(C::line->x, C::line->y, 0, 10);
  frames(20);
  EXPECT_EQ(act->cutter(C::PUMPKIN)->cutCnt(), 3);
  write("cut_pumpkin.png");
  act->destroyObj();

  // The avocado just split: the halves apart, the stone in the right one, the tap hint to come.
  ASSERT_TRUE(act->addObj(C::AVOCADO, CutPictures::of(C::AVOCADO)));
  act->showFood(C::AVOCADO);
  frames(25);
  swipe(400, 760, 0, 0);
  frames(25);
  swipe(C::line->x, C::line->y, 0, 10);
  frames(30);
  EXPECT_EQ(act->cutter(C::AVOCADO)->cutCnt(), 2);
  write("cut_avocado.png");
  act->destroyObj();
}

}  // namespace
}  // namespace game::testing
