// The message box drawn on the offscreen display for two keys in Korean and in Japanese: one PNG per
// case under <build>/gamepixel/popmsg/ for a reviewer, and a probe that the text was drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../game/GameHarness.h"
#include "game/manager/StateHooks.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopMsgData.h"
#include "game/util/Instances.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/image/ImageCodec.h"

namespace game::testing {
namespace {

class PopMsgPixelTest : public GameHarness {
 protected:
  static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "2", 1); }
};

TEST_F(PopMsgPixelTest, TwoKeysInKoreanAndJapanese) {
  auto display = rt::Display::open({.headless = true});
  const auto dir = std::filesystem::path(ZELU_CATALOGUE_DIR).parent_path() / "gamepixel" / "popmsg";
  std::filesystem::create_directories(dir);
  for (const char* lang : {"ko", "ja"}) {
    for (const char* key : {"not_enough_gold", "unlock_deco_gold"}) {
      SCOPED_TRACE(std::string(lang) + " " + key);
      Instances::resetAll();
      StateHooks::current().lang = [lang] { return std::string(lang); };
      auto box = PopMsg::getInstance();
      box->x = 240, box->y = 400;
      app->stage().addChild(box);
      box->init(key, PopMsgUnlock{});
      advance(0.4);  // the opening tween has ended
      display->renderFrame(app->stage());
      const rt::Bitmap frame = display->readFrame();
      ASSERT_EQ(frame.width, 480);
      const auto png = rt::encodePng(frame);
      ASSERT_FALSE(png.empty());
      std::ofstream(dir / (std::string(lang) + "_" + key + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

      // Somewhere along the text's middle row a glyph differs from the box behind it.
      const int row = 400 - 110 + 80;
      bool inked = false;
      for (int x = 90; x < 390 && !inked; ++x)
        inked = !std::equal(frame.at(x, row), frame.at(x, row) + 4, frame.at(81, row));
      EXPECT_TRUE(inked);
      box->removeFromParent();
    }
  }
}

}  // namespace
}  // namespace game::testing
