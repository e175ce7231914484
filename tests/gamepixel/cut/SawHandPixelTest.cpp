// A sawn bread and two ingredients prepared by hand, drawn on the offscreen display half-way through
// and written to <build>/gamepixel/ for a reviewer: the mac bread with the knife in the middle of its
// saw, the baguette after two slices, the lettuce with two leaves torn off and the third held turned,
// and the big shrimp with its head gone and its legs pulled down.

#include <gtest/gtest.h>

#include <string>

#include "game/cook/CookObj.h"
#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/CutPictures.h"
#include "game/cook/cut/HandCutters.h"
#include "game/cook/cut/SawCutters.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/backend/render/Display.h"
#include "tests/support/game/CuttingBoard.h"
#include "tests/support/game/CuttingBoardShots.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class SawHandPixelTest : public CuttingBoardShots {
 protected:
  void down(float x, float y) { finger.down(x, y); }
  void by(float dx, float dy) { finger.moveBy(dx, dy); }
  void up() { finger.up(); }
  /// Ends the cutter shown half-way and clears its guides, as the step does when it ends.
  static void next(ActCut& act) {
    act.destroy();
    act.visible = true;
  }
};

TEST_F(SawHandPixelTest, BreadsAndHandWorkMidway) {
  display = rt::Display::open({.headless = true});
  const CuttingBoard board = stageCuttingBoard(app->stage(), [this](double s) { advance(s); });
  auto act = board.act;

  // The mac bread half sawn: the knife stopped in the middle of its stroke.
  ASSERT_TRUE(act->addObj(C::MACBREAD, CutPictures::of(C::MACBREAD)));
  act->showFood(C::MACBREAD);
  frames(25);
  down(240, 700);
  by(0, 10);
  frames(30);
  up();
  auto mac = std::dynamic_pointer_cast<MacBreadObj>(act->cutter(C::MACBREAD));
  EXPECT_EQ(mac->sawState(), SawObj::SAW_STARTED);
  write("saw_macbread.png");
  next(*act);

  // The baguette after two slices, the knife moved to the next.
  ASSERT_TRUE(act->addObj(C::BAGUETTE, CutPictures::of(C::BAGUETTE)));
  act->showFood(C::BAGUETTE);
  frames(55);
  for (int slice = 0; slice < 2; ++slice) {
    down(300 - 60.f * static_cast<float>(slice), 495);
    for (int i = 0; i < 51; ++i) by(0, i % 2 ? -10.f : 10.f);
    up();
    frames(15);
  }
  EXPECT_EQ(act->cutter(C::BAGUETTE)->cutCnt(), 2);
  frames(20);
  write("saw_baguette.png");
  next(*act);

  // The lettuce: two leaves off, the third held at 25 degrees.
  ASSERT_TRUE(act->addObj(C::LETTUCE, CutPictures::of(C::LETTUCE)));
  act->showFood(C::LETTUCE);
  frames(25);
  for (int leaf = 0; leaf < 2; ++leaf) {
    down(240, 300);
    by(leaf % 2 ? -45.f : 45.f, 0);
    up();
  }
  down(240, 300);
  by(25, 0);
  frames(20);
  EXPECT_EQ(act->cutter(C::LETTUCE)->cutCnt(), 2);
  write("hand_lettuce.png");
  up();
  next(*act);

  // The big shrimp: head wiggled off, legs pulled down, the shell still on.
  ASSERT_TRUE(act->addObj(C::SHRIMPB, CutPictures::of(C::SHRIMPB)));
  act->showFood(C::SHRIMPB);
  frames(25);
  down(240, 300);
  for (int i = 0; i < 60; ++i) by(0, i % 2 ? -5.f : 5.f);
  up();
  frames(25);
  down(240, 300);
  by(0, 10);
  up();
  frames(40);
  EXPECT_EQ(CookObj::progressObj->count(), 2);
  write("hand_shrimpb.png");
  next(*act);
}

}  // namespace
}  // namespace game::testing
