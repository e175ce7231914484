// The client against the local game service on a free loopback port.

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/NoticeData.h"
#include "game/screens/InGame.h"
#include "tests/gameclient/ClientFixture.h"
#include "tests/gameclient/LoopbackService.h"
#include "tools/gameservice/GameService.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Drives the client over a real socket, so replies arrive in later frames and nothing can be
// checked right after a call. A test first changes `settings`, then calls startService(), which
// builds the service from them and points the game at it. It then calls the client and runs frames
// through until() or untilMessage() before it reads the managers, the recorded messages or the
// spinner. A wait that runs out returns false, and the tests assert on that so they do not read
// stale state.
class LocalServiceTest : public ClientFixture {
 protected:
  // Taking off the remainder, 28800, gives midnight at 1799971200, and twelve hours more give
  // 1800014400. Midday is far from the change of day, so day counts cannot roll over during a
  // test.
  static constexpr std::int64_t kNow = 1800000000 - 1800000000 % 86400 + 12 * 3600;  // midday UTC

  LocalServiceTest() {
    settings.utcOffsetSeconds = 0;
    settings.clock = [] { return kNow; };
  }

  void startService() { loopback.start(); }
  bool until(const std::function<bool()>& done) { return loopback.until(done); }
  // Counts from the moment of the call: a message recorded earlier does not end the wait. Call it
  // straight after sending, before any frame has run.
  bool untilMessage() {
    std::size_t before = messages.size();
    return until([&] { return messages.size() > before; });
  }

  // Declared before `loopback`, which takes it in its constructor, as members are initialised in
  // this order. The two references after it point into `loopback` and so follow it.
  std::filesystem::path dataDir = folder / "service";
  LoopbackService loopback{*app, *http, dataDir};
  gameservice::ServiceSettings& settings = loopback.settings;
  std::unique_ptr<gameservice::GameService>& service = loopback.service;
};

TEST_F(LocalServiceTest, VersionCheckAsksForTheUpdateOnlyWhenTheServerHasANewerVersion) {
  settings.versionPatch["version"] = "1.13";
  startService();
  for (double running : {1.12, 1.13}) {
    SCOPED_TRACE(running);
    messages.clear();
    ads.inits.clear();
    setRunning(running);
    client().chkVersion();
    // The version reply sends a second request, so a hidden spinner alone is not enough. The
    // shared loader must be idle too, or the next round could start with a request still under
    // way.
    ASSERT_TRUE(until([&] { return !spinner && client().channel().sharedLoader()->isLoading() == false; }));
    EXPECT_EQ(messages, running < 1.13 ? std::vector<std::string>{"ver_err"} : std::vector<std::string>{});
    EXPECT_EQ(adsSetUp(), running < 1.13 ? 0 : 1);
    EXPECT_FALSE(client().getIosUrl().empty());
  }
}

TEST_F(LocalServiceTest, GameInfoFillsThePlayerStateAndGoesOn) {
  settings.grants.push_back({"dev-1", gameservice::Grants{500, 20, 0}});
  startService();
  client().getGameInfo();
  ASSERT_TRUE(until([&] { return wentOn() > 0; }));
  EXPECT_TRUE(messages.empty());
  EXPECT_NEAR(DataMgr::getInstance().getSvrTime(), kNow, 60);  // the server's clock
  EXPECT_FALSE(DataMgr::getInstance().getNewList().empty());
  EXPECT_TRUE(spinner);  // the title screen hides it when it leaves
}

TEST_F(LocalServiceTest, NoticesAndGameNamesComeInThePlayersLanguage) {
  startService();
  // What the hub would show each player: the text notice and a series title, each picked by the game.
  std::map<std::string, std::string> notices, titles;
  for (const std::string lang : {"ko", "ja", "en"}) {
    SCOPED_TRACE(lang);
    Main::LANG = lang;
    // A device of its own for each language, so nothing stored for one player can answer for the
    // next.
    Main::DEVICE_ID = "dev-" + lang;
    // The count runs on through the rounds, so from the second round on `> 0` would hold before
    // the reply came.
    const int before = wentOn();
    client().chkVersion();  // the new-user check follows from its reply
    ASSERT_TRUE(until([&] { return !spinner && !client().channel().sharedLoader()->isLoading(); }));
    client().getGameInfo();
    ASSERT_TRUE(until([&] { return wentOn() > before; }));
    auto texts = BoardMgr::getInstance().getNoticeData("notice_new", true);
    ASSERT_TRUE(texts && !texts->empty());
    // A missing notice becomes an empty text, which the checks after the loop report.
    notices[lang] = InGame::noticeText(texts->front(), lang, Main::GAME_VERSION_TEXT).value_or("");
    const auto& games = DataMgr::getInstance().getNewList();
    ASSERT_FALSE(games.empty());
    // Japanese and English read the same key, `title_te`, so a difference between them has to come
    // from the reply and not from the choice of key.
    titles[lang] = games[0].value(lang == "ko" ? "title_tk" : "title_te", "");
  }
  for (const auto* shown : {&notices, &titles}) {
    const auto& by = *shown;
    EXPECT_FALSE(by.at("ko").empty() || by.at("ja").empty() || by.at("en").empty());
    EXPECT_NE(by.at("ja"), by.at("en")) << "a Japanese player reads Japanese, not English";
    EXPECT_NE(by.at("ja"), by.at("ko"));
  }
}

TEST_F(LocalServiceTest, AnUploadedPhotoShowsOnTheBoardAndCanBeLiked) {
  startService();
  // The first bytes are a JPEG signature; the upload is accepted without a whole picture behind
  // them.
  client().uploadData({0xFF, 0xD8, 0xFF, 0xE0, 'z'});
  ASSERT_TRUE(untilMessage());
  EXPECT_EQ(messages.back(), "contest_upload_succ");
  EXPECT_EQ(BoardMgr::getInstance().myUploadNum(), 1);

  client().getListData(BoardMgr::ORDER_TIME, 0);
  ASSERT_TRUE(until([] { return !BoardMgr::getInstance().getPage().empty(); }));
  int idx = BoardMgr::getInstance().getPage().front()->idx();
  EXPECT_EQ(BoardMgr::getInstance().getTotal(), 1);

  int told = 0;
  client().voteData(idx, [&] { ++told; });
  ASSERT_TRUE(until([&] { return told > 0; }));
  EXPECT_EQ(messages.back(), "contest_vote_succ");
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 1);

  client().getListData(BoardMgr::ORDER_TIME, 0);
  // The page may still hold the first listing, so waiting for it to be non-empty could end too
  // early. The spinner tells when the second request is done.
  ASSERT_TRUE(until([&] { return !spinner; }));
  EXPECT_EQ(BoardMgr::getInstance().getPage().front()->vote(), 1);
}

TEST_F(LocalServiceTest, ARankingEntryGivesThePlaceAndStartsTheCountAgain) {
  startService();
  // These 25 go in with the entry: on success they become the ranked count, and the running total
  // returns to 0.
  FoodMgr::getInstance().incTotalFood(25);
  client().regRank({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 'x'});
  ASSERT_TRUE(untilMessage());
  EXPECT_EQ(messages.back(), "reg_rank_succ");
  EXPECT_EQ(shownText(), "Successfully registerd!\n You current ranking is 1");
  EXPECT_EQ(DataMgr::getInstance().getMyRank(), 1);
  EXPECT_EQ(DataMgr::getInstance().getMyCnt(), 25);
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 0);
}

TEST_F(LocalServiceTest, ServiceFaultsTakeTheFailurePath) {
  // Each fault names a request and how it fails: a well-formed refusal, a body that cannot be
  // parsed, and a connection closed without a reply. The client must treat all three alike.
  settings.faults.add("game_info=errcode:NO_ID");
  settings.faults.add("get_rank=notjson");
  settings.faults.add("get_rand_friend=close");
  startService();
  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"errcode", [] { client().getGameInfo(); }},
      {"not JSON", [] { client().getRank(); }},
      {"closed connection", [] { client().getRandFriend(); }}};
  for (const auto& [name, send] : cases) {
    SCOPED_TRACE(name);
    messages.clear();
    send();
    ASSERT_TRUE(untilMessage());
    EXPECT_EQ(messages, std::vector<std::string>{"network_err_continue"});
    EXPECT_FALSE(spinner);
  }
  // None of the three failures may reach the code that fills state: the title is not told, no
  // friend is queued and no ranking is marked as loaded.
  EXPECT_EQ(wentOn(), 0);
  EXPECT_EQ(FriendMgr::getInstance().queuedNum(), 0);
  EXPECT_EQ(DataMgr::getInstance().getRankDataStatus(), "none");  // the ranking stays unloaded
}

}  // namespace
}  // namespace game::testing
