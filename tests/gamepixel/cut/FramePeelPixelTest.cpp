// The frame-peeled cutters drawn on the offscreen display, written to <build>/gamepixel/peel_*.png
// for a reviewer: the banana half open in its skin, the peeled banana in its first slicing pass and
// the onion peeled, turned and part sliced.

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

class FramePeelPixelTest : public CuttingBoardShots {
 protected:
  /// A stroke of one move anywhere on the stage.
  void swipe(float dx, float dy) {
    finger.down(240, 600);
    finger.moveBy(dx, dy);
    finger.up();
  }
};

TEST_F(FramePeelPixelTest, BananasAndOnionMidway) {
  display = rt::Display::open({.headless = true});
  const CuttingBoard board = stageCuttingBoard(app->stage(), [this](double s) { advance(s); });
  auto act = board.act;

  // The banana in its skin: two downward swipes.
  ASSERT_TRUE(act->addObj(C::BANANASKIN, CutPictures::of(C::BANANASKIN)));
  act->showFood(C::BANANASKIN);
  frames(25);
  for (int i = 0; i < 2; ++i) swipe(0, 20);
  frames(20);
  EXPECT_EQ(act->cutter(C::BANANASKIN)->cutCnt(), 2);
  write("peel_bananaskin.png");
  act->destroyObj();

  // The banana: peeled by five strokes, then three slices of the first pass.
  ASSERT_TRUE(act->addObj(C::BANANA, CutPictures::of(C::BANANA)));
  act->showFood(C::BANANA);
  frames(25);
  for (int i = 0; i < 5; ++i) swipe(20, 0);
  frames(40);
  for (int i = 0; i < 3; ++i) cut();
  frames(20);
  EXPECT_EQ(act->cutter(C::BANANA)->cutCnt(), 3);
  write("peel_banana.png");
  act->destroyObj();

  // The onion: four taps, the turn, two slices.
  ASSERT_TRUE(act->addObj(C::ONION, CutPictures::of(C::ONION)));
  act->showFood(C::ONION);
  frames(25);
  for (int i = 0; i < 4; ++i) tap();
  frames(35);
  for (int i = 0; i < 2; ++i) cut();
  frames(20);
  EXPECT_EQ(act->cutter(C::ONION)->cutCnt(), 6);
  write("peel_onion.png");
  act->destroyObj();
}

}  // namespace
}  // namespace game::testing
