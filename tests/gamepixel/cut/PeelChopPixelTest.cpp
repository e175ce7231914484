// The peeled and chopped cutters drawn on the offscreen display, written to
// <build>/gamepixel/peelchop_*.png for a reviewer: the kiwi part peeled under its peeler, the potato
// peeled, scored, turned and part diced, the meat scored and part diced, and the red pepper sliced
// into its strips and part chopped under the knife.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/cook/CookObj.h"
#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/CutPictures.h"
#include "game/cook/cut/PeelCutters.h"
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

class PeelChopPixelTest : public CuttingBoardShots {
 protected:
  // Frames are drawn, so the render texture's queued stamps are carried out as in the game.
  PeelChopPixelTest() { drawEachFrame = true; }
  void cut() {
    frames(1);
    CuttingBoardShots::cut();
  }
  /// Drags the peeler's tip down the fruit in `columns` of the 60 px columns, from its left.
  void peel(const SkinPeelObj& obj, int columns) {
    rt::Point tip = obj.localToGlobal({obj.peeler()->x, obj.peeler()->y});
    finger.down(tip.x, tip.y + 4);
    auto to = [&](float x, float y) {
      finger.moveBy(x - tip.x, y - tip.y);
      tip = {x, y};
    };
    const rt::Rect first = obj.cells().cellRect(0), last = obj.cells().cellRect(CoverGrid::COUNT - 1);
    const rt::Point tl = obj.container()->localToGlobal({first.x, first.y});
    const rt::Point br = obj.container()->localToGlobal({last.x + last.width, last.y + last.height});
    for (int c = 0; c < columns && !obj.peeled(); ++c) {
      const float cx = std::min(tl.x + 20 + 60.f * static_cast<float>(c), br.x - 20);
      to(cx, tl.y - 20);
      for (float cy = tl.y - 10; cy <= br.y + 10 && !obj.peeled(); cy += 10) to(cx, cy);
    }
    finger.up();
  }
};

TEST_F(PeelChopPixelTest, PeeledAndChoppedMidway) {
  display = rt::Display::open({.headless = true});
  const CuttingBoard board = stageCuttingBoard(app->stage(), [this](double s) { advance(s); });
  auto act = board.act;

  // The kiwi: the left part of its skin peeled off, the peeler held on the fruit.
  ASSERT_TRUE(act->addObj(C::KIWI_SKIN, CutPictures::of(C::KIWI_SKIN)));
  act->showFood(C::KIWI_SKIN);
  frames(40);
  auto kiwi = std::dynamic_pointer_cast<SkinPeelObj>(act->cutter(C::KIWI_SKIN));
  peel(*kiwi, 1);
  frames(5);
  EXPECT_GT(kiwi->cells().markedCount(), 0);
  EXPECT_FALSE(kiwi->peeled());
  write("peelchop_kiwi.png");
  act->destroyObj();

  // The potato: peeled, five scoring cuts, the turn and two cross cuts.
  ASSERT_TRUE(act->addObj(C::POTATO_SKIN, CutPictures::of(C::POTATO_SKIN)));
  act->showFood(C::POTATO_SKIN);
  frames(40);
  auto potato = std::dynamic_pointer_cast<SkinPeelObj>(act->cutter(C::POTATO_SKIN));
  peel(*potato, 10);
  ASSERT_TRUE(potato->peeled());
  frames(35);
  for (int i = 0; i < 5; ++i) cut();
  frames(35);
  for (int i = 0; i < 2; ++i) cut();
  frames(20);
  EXPECT_EQ(potato->cutCnt(), 7);
  write("peelchop_potato.png");
  act->destroyObj();

  // The meat: five scoring cuts, the turn and three cross cuts.
  ASSERT_TRUE(act->addObj(C::MEAT_CHOP, CutPictures::of(C::MEAT_CHOP)));
  act->showFood(C::MEAT_CHOP);
  frames(25);
  for (int i = 0; i < 5; ++i) cut();
  frames(35);
  for (int i = 0; i < 3; ++i) cut();
  frames(20);
  EXPECT_EQ(act->cutter(C::MEAT_CHOP)->cutCnt(), 8);
  write("peelchop_meat.png");
  act->destroyObj();

  // The red pepper: four slices, the knife in, two chops.
  ASSERT_TRUE(act->addObj(C::RPAPRIKA_CHOP, CutPictures::of(C::RPAPRIKA_CHOP)));
  act->showFood(C::RPAPRIKA_CHOP);
  frames(25);
  for (int i = 0; i < 4; ++i) cut();
  frames(45);
  for (int i = 0; i < 2; ++i) tap();
  frames(4);
  EXPECT_EQ(act->cutter(C::RPAPRIKA_CHOP)->cutCnt(), 2);
  write("peelchop_pepper.png");
  act->destroyObj();
}

}  // namespace
}  // namespace game::testing
