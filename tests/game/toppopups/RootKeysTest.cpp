// The root opens the real popups by their keys: each key of the top bar and the hub, the level popup's
// level-up flag, and the picture notices queued with their actions, a "shop" notice opening the
// charge shop beneath the next notice.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/ui/PopAwards.h"
#include "game/ui/PopCollection.h"
#include "game/ui/PopHeart.h"
#include "game/ui/PopHelp.h"
#include "game/ui/PopImgNotice.h"
#include "game/ui/PopNewGame.h"
#include "game/ui/PopShop.h"
#include "game/ui/TopInter.h"
#include "game/util/LoadImage.h"
#include "runtime/image/ImageCodec.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Puts a fresh Game on the harness's stage before each test body, so the popups the root opens
// belong to a live display tree. The GameHarness base is constructed first, which is why app can
// be used in this constructor.
class RootKeysTest : public GameHarness {
 protected:
  RootKeysTest() {
    game = std::make_shared<Game>();
    app->stage().addChild(game);
  }
  // Gives the position of a name in the root's layer list, where a higher number is drawn further
  // in front. A name that is absent gives the list's size, above all real positions, so compare
  // only layers known to be present.
  int layer(const std::string& name) const {
    const auto& names = game->layerNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  RecordingAds ads;
  RecordingOfferwalls walls;
  std::shared_ptr<Game> game;
};

TEST_F(RootKeysTest, EachKeyOpensItsRealPopup) {
  struct Case {
    const char* key;
    const char* className;
  };
  for (const Case& c : {Case{"shop", "PopShop"}, Case{"help", "PopHelp"}, Case{"collection", "PopCollection"},
                        Case{"award", "PopAwards"}, Case{"newgame", "PopNewGame"}}) {
    Popup* p = game->getPopup(c.className);
    ASSERT_TRUE(p) << c.className;
    // The popup already exists but is hidden. Without this check the later one could pass for a
    // popup that was visible before its key was used.
    EXPECT_FALSE(p->visible);
    game->showCustomPopup(c.key);
    EXPECT_TRUE(p->visible) << c.key;
  }
  // The casts show that the names lead to the real classes and not just to some Popup with that
  // name.
  EXPECT_TRUE(dynamic_cast<PopShop*>(game->getPopup("PopShop")));
  EXPECT_TRUE(dynamic_cast<PopNewGame*>(game->getPopup("PopNewGame")));
}

TEST_F(RootKeysTest, TheCollectionClearsTheTopBarsBadgeAsItOpens) {
  game->makeScreen("interface");
  FoodMgr::getInstance().addMakeFood(3);
  game->showCustomPopup("topInter");
  auto bar = std::dynamic_pointer_cast<TopInter>(game->getPopupObj("topInter"));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->badge()->visible);
  // Switched on first, so that the isOpen check below sees the collection close it.
  bar->controlSetup(true);
  game->showCustomPopup("collection");
  EXPECT_FALSE(bar->badge()->visible);
  EXPECT_FALSE(bar->isOpen());
  EXPECT_TRUE(HeartMgr::getInstance().hasMeter());  // the bar's meter takes the rewards from now on
}

TEST_F(RootKeysTest, TheLevelKeyIsRefusedOnTheTitleAndCarriesTheLevelUpFlag) {
  auto* heart = dynamic_cast<PopHeart*>(game->getPopup("PopHeart"));
  ASSERT_TRUE(heart);
  // The popup exists here, so it is the root that refuses the key: the call returns and the popup
  // stays hidden.
  game->showCustomPopup("heart");
  EXPECT_FALSE(heart->visible);
  NavigationEvent::changeScreen(*game, "introToGame");
  // The change of screen takes time on the virtual clock. The assert after it stops the test if
  // the game screen has not been reached, since the key would then be refused for the wrong
  // reason.
  advance(1.5);
  ASSERT_EQ(game->getNowScreen(), "Game");
  game->showCustomPopup("heart", nlohmann::json::array({true}));
  EXPECT_TRUE(heart->visible);
  EXPECT_TRUE(heart->levelUp());
  // A second call without the argument must clear the flag, or an ordinary opening would still
  // look like a level-up.
  game->showCustomPopup("heart");
  EXPECT_FALSE(heart->levelUp());
}

TEST_F(RootKeysTest, QueuedNoticesShowInOrderAndAShopNoticeOpensTheShopBeneath) {
  rt::Bitmap b(100, 100);
  for (auto& p : b.pixels) p = 150;
  // Any picture name under this prefix gets the same PNG, so one answer serves both notices.
  web->answerPrefix("http://portal.test/upload/notice/",
                    rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(b)));
  game->showCustomPopup("notice_img_data", std::string("sale.png"), std::string("shop"));
  game->showCustomPopup("notice_img_data", std::string("event.png"), std::string("tnk"));
  // The two data calls only fill the queue; this key shows its first entry.
  game->showCustomPopup("notice_img");
  auto* notice = dynamic_cast<PopImgNotice*>(game->getPopup("PopImgNotice"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->fileName(), "sale.png");
  advance(0.1);
  ASSERT_TRUE(notice->picture());
  // Bounds in stage coordinates, as the touches need. The point lies 30 pixels in from the
  // picture's corner, and the clock moves between press and release so that they fall in separate
  // frames.
  const rt::Rect r = notice->picture()->getBounds(nullptr);
  app->touches().touchBegan(1, r.x + 30, r.y + 30);
  advance(0.05);
  app->touches().touchEnded(1, r.x + 30, r.y + 30);
  advance(0.05);
  EXPECT_TRUE(game->getPopup("PopShop")->visible);
  // The same popup object now carries the second notice: the tap used up the first one and opened
  // the shop.
  EXPECT_EQ(notice->fileName(), "event.png");
  EXPECT_TRUE(notice->visible);
  EXPECT_GT(layer("PopImgNotice"), layer("PopShop"));
}

}  // namespace
}  // namespace game::testing
