// The cutting board drawn on the offscreen display, written to <build>/gamepixel/cut_*.png for a
// reviewer: the mango cake's cutting step mid-way (scored, turned, two cross cuts, cubes on the
// board) and three slice members part-way through their cuts.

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

class CutPixelTest : public CuttingBoardShots {};

TEST_F(CutPixelTest, CakeStepMidwayAndThreeSliceMembers) {
  display = rt::Display::open({.headless = true});
  const CuttingBoard board = stageCuttingBoard(
      app->stage(), [this](double s) { advance(s); }, false);
  auto act = board.act;

  // The mango cake: tapped, three scoring cuts, the turn, two cross cuts.
  act->init(2);
  frames(50);
  tap();
  frames(31);
  for (int i = 0; i < 3; ++i) cut();
  frames(31);
  for (int i = 0; i < 2; ++i) cut();
  frames(20);
  EXPECT_EQ(C::phisics->numChildren(), 8);
  write("cut_mango_midway.png");
  act->destroy();

  // Three slice members on the same board, each part-way.
  struct Member {
    int id;
    int cuts;
    const char* file;
  };
  for (const Member m : {Member{C::SAUSAGE, 3, "cut_sausage.png"}, Member{C::SQUID, 3, "cut_squid.png"},
                         Member{C::CUCUMBER_DIAGNOL, 11, "cut_cucumberd.png"}}) {
    ASSERT_TRUE(act->addObj(m.id, CutPictures::of(m.id)));
    act->visible = true;
    act->showFood(m.id);
    frames(25);
    for (int i = 0; i < m.cuts; ++i) cut(m.id == C::CUCUMBER_DIAGNOL ? -10 : 0);
    frames(20);
    EXPECT_EQ(act->cutter(m.id)->cutCnt(), m.cuts);
    write(m.file);
    act->destroyObj();
  }
}

}  // namespace
}  // namespace game::testing
