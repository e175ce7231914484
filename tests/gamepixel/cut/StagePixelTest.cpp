// Multi-stage cutters drawn on the offscreen display mid-way, written to <build>/gamepixel/cut_*.png
// for a reviewer: the pumpkin after its lengthwise cut and two slices, the avocado split in halves.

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
#include "game/cook/cut/StageCutters.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class StagePixelTest : public GameHarness {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }

  void write(const std::string& name) {
    display->renderFrame(app->stage());
    const rt::Bitmap picture = display->readFrame();
    const auto out = std::filesystem::path(ZELU_CATALOGUE_DIR).parent_path() / "gamepixel" / name;
    std::filesystem::create_directories(out.parent_path());
    const auto png = rt::encodePng(picture);
    ASSERT_FALSE(png.empty());
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  void frames(int n) { advance(n / 60.0); }
  /// One move of (dx, dy) ending on (x, y), then the finger lifted.
  void swipe(float x, float y, float dx, float dy) {
    app->touches().touchBegan(1, x - dx, y - dy);
    frames(1);
    app->touches().touchMoved(1, x, y);
    frames(1);
    app->touches().touchEnded(1, x, y);
    frames(1);
  }
  std::unique_ptr<rt::Display> display;
};

TEST_F(StagePixelTest, PumpkinAndAvocadoMidway) {
  display = rt::Display::open({.headless = true});
  AniMgr::getInstance().initData(AniMgr::COOK);
  SoundMgr::getInstance().init();
  auto room = std::make_shared<BgObj>();
  app->stage().addChild(room);
  room->initBg(std::nullopt, false);
  room->setY(-80);
  auto table = std::make_shared<rt::MovieClip>(Assets::getAtlasCook()->getTextures("table"));
  table->y = 349;
  app->stage().addChild(table);
  auto cook = std::make_shared<CookObj>();
  app->stage().addChild(cook);
  cook->visible = true;
  auto act = std::make_shared<ActCut>(cook.get());
  cook->addChildAt(act, 1);
  act->init(2);
  frames(50);
  act->destroy();
  act->visible = true;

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
