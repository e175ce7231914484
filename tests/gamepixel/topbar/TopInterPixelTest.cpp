// The top bar drawn on the offscreen display with the pull-down closed and open, one PNG each under
// <build>/gamepixel/topbar/ for a reviewer, and a probe that the gold digits are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/TopInter.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/FontRegistry.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class TopInterPixelTest : public GameHarness {
 protected:
  CatalogueFonts fonts;
};

TEST_F(TopInterPixelTest, ClosedAndOpenInKorean) {
  auto display = rt::Display::open({.headless = true});
  Main::LANG = "ko";
  SoundMgr::getInstance().init();
  auto bar = std::make_shared<TopInter>(nullptr);
  app->stage().addChild(bar);
  bar->drawGame();
  bar->init();
  DataMgr::getInstance().incGold(1234567);

  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    bar->controlSetup(open);
    display->renderFrame(app->stage());
    const rt::Bitmap frame = display->readFrame();
    ASSERT_EQ(frame.width, 480);
    writeShot(frame, open ? "topbar/open.png" : "topbar/closed.png");

    // The digits are drawn: without them, some pixel of the plate changes.
    bar->goldNum()->visible = false;
    display->renderFrame(app->stage());
    const rt::Bitmap bare = display->readFrame();
    bar->goldNum()->visible = true;
    bool inked = false;
    for (int y = 10; y < 55 && !inked; ++y)
      for (int x = 140; x < 320 && !inked; ++x)
        inked = !std::equal(frame.at(x, y), frame.at(x, y) + 4, bare.at(x, y));
    EXPECT_TRUE(inked);
  }
}

}  // namespace
}  // namespace game::testing
