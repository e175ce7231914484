// A preview of the kitchen hub put together from its parts until the hub screen itself exists: the
// room, the heroine, the top bar and the activity buttons at the hub's places, in Korean for a new
// player (the buttons other than cook locked) and in English with every button open. Written to
// <build>/gamepixel/hub/preview_*.png for a reviewer; the probe is that the buttons show in each
// language and that a locked face differs from an open one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/ui/TopInter.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/TextureAtlas.h"
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/HeroineInRoom.h"
#include "tests/support/game/PixelCompare.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

class HubPreviewPixelTest : public GameHarness {
 protected:
  CatalogueFonts fonts;
};

TEST_F(HubPreviewPixelTest, ActivityButtonsInKoreanLockedAndInEnglishOpen) {
  auto display = rt::Display::open({.headless = true});
  const HeroineInRoom scene = stageHeroineInRoom(app->stage(), 485);
  ASSERT_TRUE(scene.heroine);

  // The activity buttons at the hub's places: the name, the place and whether it can lock.
  struct Place {
    const char* name;
    float x, y;
    bool lockable;
  } places[] = {{"cookBtn", 1, 608, false},      {"eatBtn", 97, 608, true},   {"decoBtn", 193, 608, true},
                {"boardBtn", 289, 608, true},    {"zeluBtn", 385, 606, true}, {"friBtn", 2, 78, false},
                {"houseRankBtn", 395, 77, false}};
  std::vector<std::shared_ptr<rt::Image>> buttons;
  for (const Place& p : places) {
    auto image =
        std::make_shared<rt::Image>(Assets::getAtlas()->requireTexture(std::string(p.name) + "0000"));
    image->x = p.x, image->y = p.y;
    app->stage().addChild(image);
    buttons.push_back(image);
  }
  Main::LANG = "ko";
  auto bar = std::make_shared<TopInter>(nullptr);
  app->stage().addChild(bar);
  bar->drawGame();
  bar->init();
  advance(0.5);

  // The top bar keeps the language it was built in; the buttons switch.
  std::vector<rt::Bitmap> shots;
  for (int lang : {0, 1}) {  // Korean for a new player, then English with every button open
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // Korean 0000, English 0001; the locked faces are the second group of three (0003-0005).
      int frame = lang + (lang == 0 && places[i].lockable ? 3 : 0);
      char name[32];
      std::snprintf(name, sizeof name, "%s%04d", places[i].name, frame);
      buttons[i]->setTexture(Assets::getAtlas()->requireTexture(name));
    }
    shots.push_back(shoot(*display, app->stage(), lang == 0 ? "hub/preview_ko.png" : "hub/preview_en.png"));
    ASSERT_EQ(shots.back().width, 480);
  }
  // Each button changes between the two shots (language, and lock for all but cook).
  for (const Place& p : places) {
    EXPECT_GT(differing(shots[0], shots[1], {int(p.x) + 10, int(p.y) + 10, 50, 50}), 100) << p.name;
  }
}

}  // namespace
}  // namespace game::testing
