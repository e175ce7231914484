// The new-games popup: which games are listed, the banner by language with its fallback, the new
// mark on the server's first entry, taps told from drags, the banner cache, and closing that
// releases everything.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/ui/PopNewGame.h"
#include "game/util/LoadImage.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/image/ImageCodec.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Feeds the new-games popup lists in the shape the server sends and checks which rows, banners,
// marks and store links come out. game() builds one entry, with the Japanese banner empty unless
// given; a test stores its list in DataMgr before init(), which makes the rows from it. Banners
// arrive only as frames run, from a scripted web answer or from the storage cache. Counting the
// requests therefore tells whether a banner was downloaded or read from the cache.
json game(const std::string& app, const std::string& yn, const std::string& name,
          const std::string& ja = "") {
  return json{
      {"app_id", app}, {"imgYN", yn}, {"img_k", name + "_k.jpg"}, {"img_e", name + "_e.jpg"}, {"img_j", ja}};
}

// Each banner address under the prefix is answered with the same small picture, whatever its file
// name. A test can call answerPrefix() again to make later requests fail or hang.
class PopNewGameTest : public GameHarness {
 protected:
  PopNewGameTest() {
    rt::Bitmap b(12, 6);
    for (auto& p : b.pixels) p = 120;
    web->answerPrefix("http://portal.test/minigame/mozelu/",
                      rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(b)));
    app->stage().addChild(pop);
  }
  // A running total for the whole test: a banner read from the cache leaves it unchanged.
  int bannerRequests() const {
    return static_cast<int>(web->sentTo("http://portal.test/minigame/mozelu/").size());
  }
  std::shared_ptr<PopNewGame> pop = std::make_shared<PopNewGame>(nullptr);
};

// bannerFor() is a pure choice by language, so no harness is needed. Japanese with an empty name
// falls back to e.jpg, and so does a language without a banner of its own, such as fr.
TEST(PopNewGameBanner, ByLanguageWithTheEnglishFallback) {
  struct Case {
    std::string lang, ja, expected;
  };
  for (const Case& c : {Case{"ko", "j.jpg", "k.jpg"}, Case{"en", "j.jpg", "e.jpg"},
                        Case{"ja", "j.jpg", "j.jpg"}, Case{"ja", "", "e.jpg"}, Case{"fr", "j.jpg", "e.jpg"}})
    EXPECT_EQ(PopNewGameObj::bannerFor(c.lang, "k.jpg", "e.jpg", c.ja), c.expected) << c.lang << c.ja;
}

TEST_F(PopNewGameTest, ListsOtherGamesWithABannerAndMarksTheFirstEntry) {
  // Four entries leave two rows: the second is this game itself and the third has imgYN "N".
  DataMgr::getInstance().setNewList(json::array({game("com.tez.a", "Y", "a"), game(Main::APP_ID, "Y", "self"),
                                                 game("com.tez.b", "N", "b"), game("com.tez.c", "Y", "c")}));
  pop->init();
  ASSERT_EQ(pop->rows().size(), 2u);
  EXPECT_EQ(pop->rows()[0]->index(), 0);
  // index() is the place in the server's list and not among the rows, so the second row keeps 3.
  // Its y of 188 is one row height below the first.
  EXPECT_EQ(pop->rows()[1]->index(), 3);
  EXPECT_FLOAT_EQ(pop->rows()[1]->y, 188);
  app->runFrames(3);
  EXPECT_TRUE(pop->rows()[0]->bannerShown());
  EXPECT_TRUE(pop->rows()[0]->newMark());
  EXPECT_FALSE(pop->rows()[1]->newMark());
}

TEST_F(PopNewGameTest, NoRowIsMarkedWhenTheFirstEntryIsThisGame) {
  DataMgr::getInstance().setNewList(
      json::array({game(Main::APP_ID, "Y", "self"), game("com.tez.c", "Y", "c")}));
  pop->init();
  app->runFrames(3);
  ASSERT_EQ(pop->rows().size(), 1u);
  // The only row is the first on screen but has index 1 in the server's list. The mark goes by
  // that index, so skipping this game's own entry does not pass it on.
  EXPECT_FALSE(pop->rows()[0]->newMark());
}

TEST_F(PopNewGameTest, AJapanesePlayerWithoutAJapaneseBannerGetsTheEnglishOne) {
  Main::LANG = "ja";
  DataMgr::getInstance().setNewList(json::array({game("com.tez.a", "Y", "a")}));
  pop->init();
  EXPECT_EQ(pop->rows()[0]->imgName(), "a_e.jpg");
}

TEST_F(PopNewGameTest, AFourPixelDragOpensTheStoreAndFivePixelsDoNot) {
  DataMgr::getInstance().setNewList(json::array({game("com.tez.a", "Y", "a")}));
  pop->init();
  app->runFrames(3);
  auto drag = [&](float dy) {
    const rt::Rect r = pop->rows()[0]->banner()->getBounds(nullptr);
    const float x = r.x + 40, y = r.y + 40;
    Finger(*app).strokeFrom(x, y, 0, dy);
  };
  // The longer drag comes first, while no address has been opened yet. The exact list after the 4
  // px one then shows that only it opened the store.
  drag(5);
  EXPECT_TRUE(device->openedUrls().empty());
  drag(4);
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"market://details?id=com.tez.a"});
}

TEST_F(PopNewGameTest, TheSecondOpeningReadsTheCacheAndClosingReleasesEverything) {
  DataMgr::getInstance().setNewList(json::array({game("com.tez.a", "Y", "a")}));
  pop->init();
  app->runFrames(3);
  EXPECT_EQ(bannerRequests(), 1);
  pop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  EXPECT_FALSE(pop->visible);
  EXPECT_FALSE(pop->isDraw());
  // Closing takes effect at once and removes the children too, so the next init() has to build the
  // rows again.
  EXPECT_EQ(pop->numChildren(), 0);
  pop->init();
  EXPECT_TRUE(pop->isDraw());
  app->runFrames(3);
  EXPECT_TRUE(pop->rows()[0]->bannerShown());
  EXPECT_EQ(bannerRequests(), 1);  // from the cache
}

TEST_F(PopNewGameTest, TheCacheIsWrittenOnAndroidOutsideDebugOnly) {
  // Fixes the language so that the banner, and with it the cache file looked for below, is
  // a_e.jpg.
  Main::LANG = "en";
  DataMgr::getInstance().setNewList(json::array({game("com.tez.a", "Y", "a")}));
  const auto file =
      storage->sdcardFile(std::string(PopNewGameObj::CACHE_FOLDER) + "/com.tez.newgame.a_e.jpg");
  ASSERT_TRUE(file);
  // In debug the banner is downloaded and shown without being stored.
  Main::debug = true;
  pop->init();
  app->runFrames(3);
  EXPECT_FALSE(storage->exists(*file));
  pop->close();
  Main::debug = false;
  pop->init();
  app->runFrames(3);
  EXPECT_TRUE(storage->exists(*file));
  // The second opening had to ask again because the debug one left no file; it stores the banner,
  // so the third adds no request.
  EXPECT_EQ(bannerRequests(), 2);
  pop->close();
  pop->init();  // read from the cache: nothing asked
  app->runFrames(3);
  EXPECT_EQ(bannerRequests(), 2);
  EXPECT_TRUE(pop->rows()[0]->bannerShown());
}

TEST_F(PopNewGameTest, ABannerThatFailsLeavesItsRowEmptyAndALateOneIsNeverAdded) {
  web->answerPrefix("http://portal.test/minigame/mozelu/", rt::ScriptedHttpBackend::Answer::failure());
  DataMgr::getInstance().setNewList(json::array({game("com.tez.a", "Y", "a")}));
  pop->init();
  app->runFrames(3);
  EXPECT_FALSE(pop->rows()[0]->bannerShown());
  // A row without its banner keeps its full height of 188.
  EXPECT_FLOAT_EQ(pop->rows()[0]->height(), 188);

  web->answerPrefix("http://portal.test/minigame/mozelu/", rt::ScriptedHttpBackend::Answer::never());
  pop->close();
  pop->init();
  // Holds on to the row, since close() releases the popup's own rows and this one is examined
  // afterwards.
  auto row = pop->rows()[0];
  pop->close();  // closed before the banner came
  app->runFrames(3);
  EXPECT_FALSE(row->bannerShown());
}

TEST_F(PopNewGameTest, ABannersNameIsEncodedOrRefused) {
  Main::LANG = "ko";
  DataMgr::getInstance().setNewList(
      json::array({game("com.tez.a", "Y", "new game#1"), game("com.tez.b", "Y", "../../x"),
                   game("com.tez.c", "Y", "sub/b")}));
  pop->init();
  app->runFrames(3);
  const auto sent = web->sentTo("http://portal.test/minigame/mozelu/");
  // Only the first name leads to a request: the space becomes %20 and the # becomes %23. The two
  // names with a slash are refused before anything is sent.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "http://portal.test/minigame/mozelu/new%20game%231_k.jpg");
  // A refused name costs a game its banner but not its row.
  ASSERT_EQ(pop->rows().size(), 3u);
  EXPECT_TRUE(pop->rows()[0]->bannerShown());
  EXPECT_FALSE(pop->rows()[1]->bannerShown());
  EXPECT_FALSE(pop->rows()[2]->bannerShown());
}

}  // namespace
}  // namespace game::testing
