// The message box drawn on the offscreen display for two keys in Korean, English and Japanese: one PNG
// per case under <build>/gamepixel/popmsg/ for a reviewer, and a probe that the text was drawn and
// stands out from the box behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/Main.h"
#include "game/ui/PopMsg.h"
#include "game/ui/PopMsgData.h"
#include "game/util/Instances.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/FontRegistry.h"
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class PopMsgPixelTest : public GameHarness {
 protected:
  CatalogueFonts fonts;
};

TEST_F(PopMsgPixelTest, TwoKeysInEachLanguage) {
  auto display = rt::Display::open({.headless = true});
  for (const char* lang : {"ko", "en", "ja"}) {
    for (const char* key : {"not_enough_gold", "unlock_deco_gold"}) {
      SCOPED_TRACE(std::string(lang) + " " + key);
      Instances::resetAll();
      Main::LANG = lang;
      auto box = std::static_pointer_cast<PopMsg>(PopMsg::getInstance().shared());
      box->x = 240, box->y = 400;
      app->stage().addChild(box);
      box->init(key, PopMsgUnlock{});
      advance(0.4);  // the opening tween has ended
      const rt::Bitmap frame =
          shoot(*display, app->stage(), std::string("popmsg/") + lang + "_" + key + ".png");
      ASSERT_EQ(frame.width, 480);

      // The text is drawn: without it, some pixel of the text box changes.
      box->msgTxt().visible = false;
      const rt::Bitmap bare = drawnFrame(*display, app->stage());
      box->msgTxt().visible = true;
      const PixelArea textBox{80, 290, 320, 160};
      EXPECT_GT(differing(frame, bare, textBox, 0, Channels::RGBA), 0);
      // The largest change a letter makes to the box behind it.
      EXPECT_GT(largestChange(frame, bare, textBox), 120) << "the text barely shows over its box";
      box->removeFromParent();
    }
  }
}

}  // namespace
}  // namespace game::testing
