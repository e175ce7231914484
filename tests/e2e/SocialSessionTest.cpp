// The social side of the game as a player meets it, in each language: `zelu` headless against the
// local game service; two other players made by earlier runs (other storage folders), then a player
// who visits both their kitchens (like, wash, gift box), opens both rankings and visits a kitchen
// from the kitchen ranking, opens every popup of the top bar, and meets the exit dialog by the back
// key twice: staying, then quitting. The friends find the like and the washes when they start again.
// Screenshots of each step are kept in <build>/e2e/social/<language>/ for a look.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/ContactSheet.h"
#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/ShownTexts.h"
#include "tests/e2e/SocialScript.h"
#include "tools/gameservice/Database.h"

namespace e2e {
namespace {

struct Visited {
  std::int64_t likeTotal = 0, likeNew = 0, washNew = 0;
};

class SocialSessionTest : public Session, public ::testing::WithParamInterface<const char*> {
 protected:
  SocialSessionTest() {
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / "social" / std::string(GetParam()).substr(0, 2);
    fs::remove_all(shots);
    fs::create_directories(shots);
    // No interstitial after a screen change or in a kitchen: the script's taps stay on the game.
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
  }
  ~SocialSessionTest() override { writeContactSheet(shots); }
  std::string shot(const std::string& name) const { return "shot " + (shots / name).string() + "\n"; }

  /// What the service holds of the player whose phone is `device`.
  Visited visited(const std::string& device) const {
    gameservice::Database db(folder / "service" / "world.sqlite");
    auto s = db.prepare("SELECT like_total, like_new, wash_new FROM players WHERE id = ?1");
    Visited v;
    if (s.start({device})) v = {s.integer(0), s.integer(1), s.integer(2)};
    return v;
  }
  /// Keeps the last run's trace beside the shots.
  void keepTrace(const Player& run, const std::string& suffix = "") const {
    std::ofstream(shots / (run.player + suffix + "-trace.txt")) << trace;
  }
  std::size_t count(const std::string& line) const {
    std::size_t n = 0;
    for (std::size_t at = trace.find(line + "\n"); at != std::string::npos;
         at = trace.find(line + "\n", at + 1))
      ++n;
    return n;
  }

  fs::path shots;
};

TEST_P(SocialSessionTest, APlayerVisitsFriendsOpensTheRankingsAndEveryTopBarPopupAndLeaves) {
  const std::string locale = GetParam();
  const std::vector<Player> friends = makeFriends(*this, locale);
  ASSERT_EQ(friends.size(), 2u);
  ASSERT_FALSE(HasFailure());

  // The visitor has made a cake before (the Eat button is open) and has a phone of its own.
  const Player me{"player", locale, 7, ""};
  rateAnswered(me);
  writeAmfFile(stored("com.tez.vz.data1", me), {{"id", "visitor-device"}});
  writeAmfFile(stored("com.tez.mozelu.data2", me), {{"nick", "Visitor"}, {"food", {{"makeFoodArr", "0"}}}});

  std::string script = std::string(TITLE_TO_HUB) + shot("hub.png");
  for (const char* part : SOCIAL_FRAGMENTS)
    script += "# ---- " + std::string(part) + "\n" + socialFragment(part, shots) +
              shot(std::string(part) + "_end.png");
  // Quitting ends the run where it stands: the shot after it is never taken.
  script += "# ---- exit-quit\n" + socialFragment("exit-quit", shots) + "wait 5\n" + shot("after_quit.png");
  ASSERT_EQ(play(script, me), 0) << trace;
  keepTrace(me);

  // Two random kitchens, the first visit reported when the next one opened, the second on the way
  // back; then one kitchen from the ranking, which reports nothing.
  // The two friends are the service's players 1 and 2 (the visitor comes third).
  EXPECT_TRUE(traced("[friend] kitchen 1 opened")) << trace;
  EXPECT_TRUE(traced("[friend] kitchen 2 opened")) << trace;
  EXPECT_EQ(count("[screen] gameToFriend"), 2u) << trace;
  EXPECT_EQ(count("[screen] friendToGame"), 2u) << trace;
  EXPECT_EQ(count("[houserank] visit place 1"), 1u) << trace;
  EXPECT_EQ(count("[houserank] filled with 3 kitchens"), 1u) << trace;
  EXPECT_EQ(count("[sound] SOUND_LIKE"), 2u) << trace;
  EXPECT_GE(count("[sound] SOUND_BUY_ITEM"), 1u) << "no dish washed in either kitchen\n" << trace;
  EXPECT_EQ(count("[sound] SOUND_BOX_OPEN"), 1u) << trace;
  std::size_t reports = 0;
  for (std::size_t p = requests.find("save_fri_like_wash"); p != std::string::npos;
       p = requests.find("save_fri_like_wash", p + 1))
    ++reports;
  EXPECT_EQ(reports, 2u) << requests;

  // The eating ranking holds the one player who entered a score.
  EXPECT_TRUE(traced("[rank] open with 1 rows")) << trace;
  // Every popup of the top bar, both rankings, and the exit dialog: opened twice to stay (the second
  // time closed by the back key), once to quit.
  for (const char* key : {"topInter", "houserank", "rank", "collection", "award", "help", "shop", "heart"})
    EXPECT_TRUE(traced(std::string("[popup] ") + key)) << key << "\n" << trace;
  EXPECT_EQ(count("[popup] exit"), 3u) << trace;
  // Cancelled, the dialog gives the touches back: the settings button clicks before the next back key.
  const std::size_t cancelled = trace.find("[sound] csound1\n", at("[popup] exit"));
  ASSERT_NE(cancelled, std::string::npos) << trace;
  const std::size_t click = trace.find("[sound] SOUND_BTN_CLICK\n", cancelled);
  EXPECT_LT(click, trace.find("[device] back key\n", cancelled)) << trace;
  EXPECT_TRUE(traced("[exit] quit")) << trace;
  EXPECT_FALSE(fs::exists(shots / "after_quit.png"));
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;  // every picture asked for is there
  EXPECT_EQ(trace.find("[message] network_err"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("[popmsg] no message"), std::string::npos) << trace;
  expectShownTextsRead(trace, locale.substr(0, 2));  // every text shown can be read, in the language

  // The service holds one like from the visitor for each friend, and the washes of the visit.
  stopService();
  std::int64_t washes = 0;
  for (const Player& f : friends) {
    const Visited v = visited(f.player + "-device");
    EXPECT_EQ(v.likeTotal, 1) << f.player;
    EXPECT_EQ(v.likeNew, 1) << f.player;
    washes += v.washNew;
  }
  EXPECT_GE(washes, 1);

  // Each friend starts again: the bonus message tells of the like (and of the washes), and the service
  // reports them once.
  for (const Player& f : friends) {
    // Play, the interstitial's X, the new-games X, the picture notice's X: the bonus message, its OK,
    // then the notice's OK.
    const std::string again =
        "wait 4\ntap 240 604\nwait 8\ntap 436 44\nwait 1\ntap 434 28\nwait 1\ntap 414 142\nwait 1\n" +
        shot(f.player + "_bonus.png") + "tap 233 465\nwait 1\ntap 233 465\nwait 6\n" +
        shot(f.player + "_again.png");
    ASSERT_EQ(play(again, f), 0) << trace;
    keepTrace(f, "-again");
    EXPECT_TRUE(traced("[message] bonusGold")) << f.player << "\n" << trace;
    expectShownTextsRead(trace, locale.substr(0, 2));
    const Visited v = visited(f.player + "-device");
    EXPECT_EQ(v.likeTotal, 1) << f.player;
    EXPECT_EQ(v.likeNew, 0) << f.player;
    EXPECT_EQ(v.washNew, 0) << f.player;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SocialSessionTest, ::testing::Values("ko_KR", "ja_JP", "en_US"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
}  // namespace e2e
