// The series-games popup: its cards from the server's game list, the count of games played (this game
// always), the frames by level, the store page of a game not played, and the card cache.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/objects/AwardObj.h"
#include "game/objects/BarObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopAwards.h"
#include "runtime/device/Device.h"
#include "runtime/image/ImageCodec.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Feeds the series-games popup with server-style JSON rows and checks the cards, progress bar,
// store pages and picture requests that follow. row builds one entry and leaves lv out altogether
// for a game not played; open puts the list into DataMgr and then makes, stages and shows a popup
// that reads it there. C0021 is this game: it counts as played without lv, and its hearts come
// from the experience held in DataMgr. Pictures are answered by a scripted web backend and appear
// once frames have run.
json row(const std::string& fcode, std::optional<int> lv) {
  json r{{"fcode", fcode},
         {"app_id", "com.tez." + fcode},
         {"title_tk", "게임 " + fcode},
         {"title_te", fcode},
         {"thumb", "/thumb/" + fcode + ".png"}};
  if (lv) r["lv"] = *lv;
  return r;
}

class PopAwardsTest : public GameHarness {
 protected:
  PopAwardsTest() {
    rt::Bitmap b(8, 8);
    for (auto& p : b.pixels) p = 200;
    // One prefix answers for every game code, so a test can invent codes freely and still get a
    // valid picture.
    web->answerPrefix("http://portal.test/thumb/", rt::ScriptedHttpBackend::Answer::reply(rt::encodePng(b)));
  }
  std::shared_ptr<PopAwards> open(json rows) {
    // Has to come before init, since the first showing fixes the popup's cards.
    DataMgr::getInstance().setNewList(std::move(rows));
    auto p = std::make_shared<PopAwards>(nullptr);
    app->stage().addChild(p);
    p->init();
    return p;
  }
  // Counts from the start of the test, over all popups opened in it.
  int thumbRequests() const { return static_cast<int>(web->sentTo("http://portal.test/thumb/").size()); }
};

TEST_F(PopAwardsTest, FourGamesMakeSixCardsAndCountThisGameAsPlayed) {
  DataMgr::getInstance().setExp(DataMgr::LEVEL_EXP[1]);  // level 2 here
  auto pop = open(json::array(
      {row("C0003", 5), row("C0021", std::nullopt), row("C0007", std::nullopt), row("C0009", 1)}));
  const auto& cards = pop->cards();
  // Four games fill up to two rows of three; the last two cards carry no data.
  ASSERT_EQ(cards.size(), 6u);
  EXPECT_FALSE(cards[4]->getData());
  EXPECT_FALSE(cards[5]->getData());
  // Index 4 is the middle card of the second row.
  EXPECT_FLOAT_EQ(cards[4]->x, 123);
  EXPECT_FLOAT_EQ(cards[4]->y, 161);
  // C0003 and C0009 have a level and C0021 is this game; C0007 has none. That makes 3 of 4, hence
  // 0.75 on the bar.
  EXPECT_EQ(pop->played(), 3);
  EXPECT_EQ(pop->total(), 4);
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 0.75);
  EXPECT_EQ(pop->bar()->hNum()->num(), 3);
  EXPECT_EQ(pop->bar()->hMaxNum()->num(), 4);
  EXPECT_EQ(cards[0]->kind(), AwardObj::Kind::TOP);
  EXPECT_EQ(cards[1]->kind(), AwardObj::Kind::PLAYED);  // this game, without lv
  EXPECT_EQ(cards[1]->heartLevel(), 2);
  EXPECT_EQ(cards[2]->kind(), AwardObj::Kind::NOT_PLAYED);
  EXPECT_FLOAT_EQ(cards[2]->alpha, 0.7f);
  EXPECT_EQ(cards[4]->kind(), AwardObj::Kind::EMPTY);
  EXPECT_EQ(AwardObj::titleColor(AwardObj::Kind::TOP), 0x3D1707u);
  EXPECT_EQ(AwardObj::titleColor(AwardObj::Kind::NOT_PLAYED), 0x3E3E3Eu);
}

TEST_F(PopAwardsTest, ALevelBeyondTheLevelsThereAreIsHeldToThem) {
  struct Case {
    const char* what;
    json lv;
    AwardObj::Kind kind;
    int hearts;
  };
  // Levels are held to 0 to 5. Cut to 32 bits, 4294967297 would become 1 and show one heart, and
  // converting 1e30 to int is undefined in C++, so the limit has to be applied before any
  // narrowing. Numbers sent as text follow the same rule.
  const Case cases[] = {
      {"above the top level", 7, AwardObj::Kind::TOP, 5},
      {"2^32 + 1, not read as 1", 4294967297ull, AwardObj::Kind::TOP, 5},
      {"far beyond an int", 1e30, AwardObj::Kind::TOP, 5},
      {"a text beyond an int", "99999999999", AwardObj::Kind::TOP, 5},
      {"below zero: played, no hearts", -3, AwardObj::Kind::PLAYED, 0},
      {"a text", "3", AwardObj::Kind::PLAYED, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // row takes an int, so lv is put in afterwards as raw JSON to allow texts and oversized
    // numbers.
    json r = row("C0003", std::nullopt);
    r["lv"] = c.lv;
    auto pop = open(json::array({r}));
    const auto& card = pop->cards()[0];
    EXPECT_EQ(card->kind(), c.kind);
    EXPECT_EQ(card->heartLevel(), c.hearts);
    // Having a level depends on lv being there, not on its value: -3 gives no hearts but is still
    // a played game.
    EXPECT_TRUE(card->hasLevel());
  }
}

TEST_F(PopAwardsTest, AnEmptyListShowsOneEmptyCardAndZeroOfZero) {
  auto pop = open(json::array());
  ASSERT_EQ(pop->cards().size(), 3u);  // one empty card, made up to a row of three
  EXPECT_EQ(pop->total(), 0);
  // No games must give 0 and not the result of dividing 0 by 0.
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 0);
  EXPECT_EQ(pop->bar()->hNum()->num(), 0);
  EXPECT_EQ(pop->bar()->hMaxNum()->num(), 0);
}

TEST_F(PopAwardsTest, ThisGamesHeartsFollowTheLevelAndTheCardsStayForTheRun) {
  auto pop = open(json::array({row("C0021", 1)}));
  // The row says lv 1, but this game's hearts ignore it and follow its own experience, which has
  // not reached a level yet.
  EXPECT_EQ(pop->cards()[0]->heartLevel(), 0);
  pop->close();
  app->advance(0.4);
  DataMgr::getInstance().setExp(DataMgr::LEVEL_EXP[3]);
  // This new list must have no effect: the cards made at the first opening are kept, and just the
  // hearts of this game are read again. LEVEL_EXP[3] is level 4, so four hearts.
  DataMgr::getInstance().setNewList(json::array({row("C0003", 2), row("C0004", 2)}));
  pop->init();
  ASSERT_EQ(pop->cards().size(), 3u);
  EXPECT_EQ(pop->cards()[0]->heartLevel(), 4);
  EXPECT_EQ(pop->cards()[0]->kind(), AwardObj::Kind::PLAYED);  // the frame drawn at the first opening
}

TEST_F(PopAwardsTest, ATapOnAGameNotPlayedOpensItsStorePageAndADragDoesNot) {
  auto pop = open(json::array({row("C0007", std::nullopt), row("C0009", 3)}));
  app->advance(0.4);
  auto tapCard = [&](size_t i, float dy) {
    const rt::Rect r = pop->cards()[i]->getBounds(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    Finger(*app).strokeFrom(x, y, 0, dy);
  };
  // A stroke of 8 counts as a drag and opens nothing, while the later one of 2 still passes for a
  // tap.
  tapCard(0, 8);
  tapCard(1, 0);  // played: takes no taps
  EXPECT_TRUE(device->openedUrls().empty());
  tapCard(0, 2);
  // One entry for the whole test, built from the row's app_id; the drag and the played card added
  // none.
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"market://details?id=com.tez.C0007"});
}

TEST_F(PopAwardsTest, PicturesArriveAndTheCardCacheIsWrittenOnceThenRead) {
  auto pop = open(json::array({row("C0007", std::nullopt), row("C0009", 3)}));
  app->runFrames(5);
  EXPECT_TRUE(pop->cards()[0]->pictureShown());
  EXPECT_TRUE(pop->cards()[1]->pictureShown());
  EXPECT_EQ(thumbRequests(), 2);
  const auto file = storage->sdcardFile(std::string(AwardObj::CACHE_FOLDER) + "/C0007.png");
  // The path is optional, so it is checked before it is dereferenced below.
  ASSERT_TRUE(file);
  EXPECT_TRUE(storage->exists(*file));
  // The next run reads the cache and asks nothing.
  auto again = open(json::array({row("C0007", std::nullopt), row("C0009", 3)}));
  app->runFrames(5);
  EXPECT_TRUE(again->cards()[0]->pictureShown());
  // Still the first popup's two requests: the second popup has new cards, yet they took their
  // pictures from the files.
  EXPECT_EQ(thumbRequests(), 2);
}

TEST_F(PopAwardsTest, IosAndDebugBuildsWriteNoCache) {
  for (auto [platform, debug] : {std::pair{"ios", false}, std::pair{"android", true}}) {
    Main::PLATFORM = platform;
    Main::debug = debug;
    // The returned pointer is dropped, but the stage keeps the popup alive, so its picture can
    // still arrive during the frames below.
    open(json::array({row("C0011", std::nullopt)}));
    app->runFrames(5);
    const auto file = storage->sdcardFile(std::string(AwardObj::CACHE_FOLDER) + "/C0011.png");
    // Having no card path at all passes too; what matters is that no file was written.
    EXPECT_FALSE(file && storage->exists(*file)) << platform;
  }
}

}  // namespace
}  // namespace game::testing
