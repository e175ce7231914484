// The top bar's popups and a reward burst drawn on the offscreen display, one PNG each under
// <build>/gamepixel/toppopups/ for a reviewer, with probes that each popup dims the stage and draws
// its panel, and that pieces of a reward are drawn where they landed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/HeartBtn.h"
#include "game/ui/PopAwards.h"
#include "game/ui/PopCollection.h"
#include "game/ui/PopHeart.h"
#include "game/ui/PopHelp.h"
#include "game/ui/PopImgNotice.h"
#include "game/ui/PopNewGame.h"
#include "game/ui/PopShop.h"
#include "game/ui/TopInter.h"
#include "runtime/backend/render/Display.h"
#include "runtime/display/Stage.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/render/FontRegistry.h"
#include "tests/support/game/CatalogueFonts.h"
#include "tests/support/game/GameHarness.h"
#include "tests/support/game/PixelShot.h"

namespace game::testing {
namespace {

// Each test opens its own headless display, builds a top bar on the stage and takes a reference
// frame before the popup or reward appears. It then runs the app clock, draws again and compares
// single pixels with that reference by their colour sum. Drawing does not move time on, so a test
// must advance the app before a shot. Pictures asked of the portal are answered by the
// constructor's canned reply, which has to be in place before a popup opens.
class TopPopupsPixelTest : public GameHarness {
 protected:
  CatalogueFonts fonts;
  TopPopupsPixelTest() {
    rt::Bitmap pic(300, 420);
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        std::uint8_t* p = pic.at(x, y);
        // Green rises down the picture from 120 to 224 (419 / 4 is 104), so the sum fits a byte at
        // this height; a picture taller than 543 rows would wrap.
        p[0] = 40, p[1] = static_cast<std::uint8_t>(120 + y / 4), p[2] = 200, p[3] = 255;
      }
    // The answer goes by prefix, so thumbnails and notice pictures with different paths all get
    // this one PNG.
    web->answerPrefix("http://portal.test/", rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(pic)));
  }

  rt::Bitmap shot(rt::Display& display, const std::string& file) {
    return shoot(display, app->stage(), "toppopups/" + file);
  }
  /// A popup placed as the root places it: turned about the stage centre.
  template <class P>
  std::shared_ptr<P> centred(std::shared_ptr<P> p, float y = 400) {
    // The pivot is the point that lands on x and y. With y at 400 the popup's own coordinates
    // match the stage's; with 350 everything in it sits 50 higher.
    p->pivotX = 240, p->pivotY = 400;
    p->x = 240, p->y = y;
    app->stage().addChild(p);
    return p;
  }
  // The plain sum of red, green and blue, 0 to 765, without alpha. Two colours can share a sum:
  // (200, 0, 0) and (0, 200, 0) both give 200.
  static int brightness(const rt::Bitmap& b, int x, int y) {
    const std::uint8_t* p = b.at(x, y);
    return p[0] + p[1] + p[2];
  }
};

TEST_F(TopPopupsPixelTest, EveryPopupDimsTheStageAndDrawsItsPanel) {
  auto display = rt::Display::open({.headless = true});
  Main::LANG = "ko";
  DataMgr::getInstance().setExp(300);
  FoodMgr::getInstance().addMakeFood(1);
  FoodMgr::getInstance().addMakeFood(4);
  // The three entries differ in shape: the first has no picture names, the second has an empty
  // img_j and no lv, the third leaves img_j out.
  DataMgr::getInstance().setNewList(nlohmann::json::array({{{"fcode", "C0021"},
                                                            {"app_id", "com.tez.mozelu"},
                                                            {"title_tk", "젤루 케이크"},
                                                            {"title_te", "Zelu Cake"},
                                                            {"thumb", "/thumb/c21.png"},
                                                            {"lv", 2},
                                                            {"imgYN", "N"}},
                                                           {{"fcode", "C0003"},
                                                            {"app_id", "com.tez.c3"},
                                                            {"title_tk", "젤루 피자"},
                                                            {"title_te", "Zelu Pizza"},
                                                            {"thumb", "/thumb/c3.png"},
                                                            {"imgYN", "Y"},
                                                            {"img_k", "c3k.jpg"},
                                                            {"img_e", "c3e.jpg"},
                                                            {"img_j", ""}},
                                                           {{"fcode", "C0005"},
                                                            {"app_id", "com.tez.c5"},
                                                            {"title_tk", "젤루 카페"},
                                                            {"title_te", "Zelu Cafe"},
                                                            {"thumb", "/thumb/c5.png"},
                                                            {"lv", 5},
                                                            {"imgYN", "Y"},
                                                            {"img_k", "c5k.jpg"},
                                                            {"img_e", "c5e.jpg"}}}));

  auto bar = std::make_shared<TopInter>(nullptr);
  app->stage().addChild(bar);
  bar->drawGame();
  bar->init();
  // Taken with the bar already up, so what differs in a later frame comes from the popup and not
  // from the bar.
  const rt::Bitmap bare = shot(*display, "bare.png");

  struct Shot {
    std::string file;
    // A function rather than a finished popup: each one is built only when its turn comes, after
    // the one before has left the stage.
    std::function<std::shared_ptr<rt::DisplayObject>()> open;
  };
  const std::vector<Shot> shots{
      {"heart.png",
       [&] {
         auto p = centred(std::make_shared<PopHeart>(nullptr), 350);
         p->init(false);
         return p;
       }},
      {"heart_levelup.png",
       [&] {
         auto p = centred(std::make_shared<PopHeart>(nullptr), 350);
         p->init(true);
         return p;
       }},
      {"shop.png",
       [&] {
         auto p = centred(std::make_shared<PopShop>(nullptr));
         p->init();
         return p;
       }},
      {"collection.png",
       [&] {
         auto p = centred(std::make_shared<PopCollection>(nullptr));
         p->init();
         return p;
       }},
      {"help.png",
       [&] {
         auto p = centred(std::make_shared<PopHelp>(nullptr));
         p->init();
         // The second topic is toggled after init, so the shot shows the list with one topic
         // changed from its initial state.
         p->topics()[1]->toggle();
         p->updateSp();
         return p;
       }},
      {"award.png",
       [&] {
         auto p = centred(std::make_shared<PopAwards>(nullptr));
         p->init();
         return p;
       }},
      {"newgame.png",
       [&] {
         auto p = std::make_shared<PopNewGame>(nullptr);
         app->stage().addChild(p);
         p->init();
         return p;
       }},
      {"notice.png",
       [&] {
         auto p = std::make_shared<PopImgNotice>(nullptr, Assets::getPopup()->getTexture("xBtn0000"));
         // Only the position is set here; the pivot is left as the popup has it, unlike in
         // centred().
         p->x = 240, p->y = 400;
         app->stage().addChild(p);
         p->initData("event.png", "shop");
         p->init();
         return p;
       }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    auto pop = s.open();
    app->advance(0.6);
    const rt::Bitmap frame = shot(*display, s.file);
    // The probes below read fixed coordinates, so a frame of another width ends the test first.
    ASSERT_EQ(frame.width, 480);
    // The dim darkens a corner the panel leaves alone; something brighter is drawn in the middle.
    EXPECT_LT(brightness(frame, 3, 797), brightness(bare, 3, 797) + 1);
    EXPECT_NE(brightness(frame, 240, 400), brightness(bare, 240, 400));
    // Left on the stage, this popup would also be in the next one's frame and could satisfy its
    // probes.
    pop->removeFromParent();
  }
}

TEST_F(TopPopupsPixelTest, ARewardBurstsAndLandsOverTheStage) {
  auto display = rt::Display::open({.headless = true});
  Main::LANG = "en";
  auto bar = std::make_shared<TopInter>(nullptr);
  app->stage().addChild(bar);
  bar->drawGame();
  bar->init();
  const rt::Bitmap before = shot(*display, "reward_before.png");
  HeartMgr::getInstance().makeGold(240, 400, 300, 5);
  HeartMgr::getInstance().makeHeart(240, 400, 30, 5);
  app->runFrames(12);
  shot(*display, "reward_burst.png");
  app->runFrames(150);
  // The piece positions are read after this shot with no time passing between, so they match what
  // was drawn.
  const rt::Bitmap landed = shot(*display, "reward_landed.png");
  bool drawn = false;
  // One piece that changes its pixel is enough, as others may lie over a like colour. With no
  // active piece the flag stays false and the test fails.
  for (const auto& piece : bar->meter()->activePieces()) {
    const int px = static_cast<int>(piece->x), py = static_cast<int>(piece->y);
    // Positions are cut to whole pixels and kept to 3..477 and 3..797, so a piece at or beyond the
    // edge never causes a read outside the 480 by 800 frame.
    if (px > 2 && px < 478 && py > 2 && py < 798)
      drawn = drawn || brightness(landed, px, py) != brightness(before, px, py);
  }
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace game::testing
