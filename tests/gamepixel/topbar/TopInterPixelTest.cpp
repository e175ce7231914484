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
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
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
    const rt::Bitmap frame = shoot(*display, app->stage(), open ? "topbar/open.png" : "topbar/closed.png");
    ASSERT_EQ(frame.width, 480);

    // The digits are drawn: without them, some pixel of the plate changes.
    bar->goldNum()->visible = false;
    const rt::Bitmap bare = drawnFrame(*display, app->stage());
    bar->goldNum()->visible = true;
    EXPECT_GT(differing(frame, bare, {140, 10, 180, 45}, 0, Channels::RGBA), 0);
  }
}

}  // namespace
}  // namespace game::testing
