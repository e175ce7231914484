// Rewards as a player meets them, headless against the local game service: a cake's reward is kept
// when the game stops while its pickups are still falling, the served cake's photo button pays its
// hearts once however often it is pressed, and a contest entry the server refuses pays nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/cook/CookObj.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "tests/e2e/CookScript.h"
#include "tests/e2e/Session.h"
#include "tests/support/game/GameHarness.h"

namespace e2e {
namespace {

using game::HeartMgr;

/// The hub's Cook button, the chocolate cake (no cutting step) up to a second into its serving.
std::string cookToServing() {
  return "tap 47 655\nwait 5\n" + cakeGestures(1, game::CookObj::SCENE_SERVE) + "# serving\nwait 1\n";
}
/// Two seconds more, and the three bites as the customer eats; the reward bursts out 5 s after the third.
constexpr const char* BITES =
    "wait 2\ndrag 240 470 240 125 0.8\nwait 6\ndrag 240 470 240 125 0.8\nwait 6\ndrag 240 470 240 125 0.8\n";

/// The amounts a heart reward may credit: as it is or, by the bonus draw, half as many again.
std::set<int> heartsOf(const std::vector<int>& rewards) {
  std::set<int> sums{0};
  for (int reward : rewards) {
    std::set<int> next;
    for (int sum : sums) next.insert({sum + reward, sum + (reward * 3 + 1) / 2});
    sums = next;
  }
  return sums;
}

class RewardSessionTest : public game::testing::GameHarness, public Headless {
 protected:
  RewardSessionTest() {
    // No interstitial may cover a step the script is working on.
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / "rewards";
    fs::create_directories(shots);
  }
  std::string shot(const std::string& name) const { return "shot " + (shots / name).string() + "\n"; }

  /// Reads the player state the runs saved, with the game's own loader.
  void loadSaved() {
    copyStorage(GameHarness::folder / "storage");
    game::DataMgr::getInstance().loadLocal();
  }
  /// The hearts credited, from "[reward] hearts +N" lines of the trace up to `end`.
  std::vector<int> heartsCredited(std::size_t end = std::string::npos) const {
    std::vector<int> out;
    const std::string line = "[reward] hearts +";
    for (std::size_t at = trace.find(line); at != std::string::npos && at < end;
         at = trace.find(line, at + 1))
      out.push_back(std::atoi(trace.c_str() + at + line.size()));
    return out;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (std::size_t at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1)) ++n;
    return n;
  }

  fs::path shots;
};

TEST_F(RewardSessionTest, QuittingWhileTheCakesRewardIsFallingKeepsItForTheNextStart) {
  // The game ends a second after the reward burst out: its pieces are still in the air or on the
  // floor (they wait 280 frames there before they fly to the bar).
  const std::string first =
      std::string(TITLE_TO_HUB) + cookToServing() + BITES + "wait 6\n" + shot("falling.png");
  ASSERT_EQ(play(first), 0) << trace;
  ASSERT_TRUE(traced("[cook] reward: gold 300, hearts 30, cake 1")) << trace;
  loadSaved();
  const int hearts = game::DataMgr::getInstance().getExp();
  EXPECT_EQ(game::DataMgr::getInstance().getGold(), HeartMgr::COOK_GOLD);
  EXPECT_TRUE(heartsOf({HeartMgr::COOK_HEART}).count(hearts)) << hearts;
  EXPECT_EQ(game::FoodMgr::getInstance().getMakeFoodArr(), std::vector<int>{1});
  EXPECT_EQ(heartsCredited(), std::vector<int>{hearts}) << trace;

  // Started again: the top bar shows the whole reward.
  ASSERT_EQ(play(std::string(TITLE_TO_HUB) + shot("hub_again.png")), 0) << trace;
  EXPECT_TRUE(traced("[topbar] gold 300, hearts " + std::to_string(hearts) + " (level 0)")) << trace;
}

TEST_F(RewardSessionTest, FivePressesOfTheServedCakesPhotoButtonPayItsHeartsOnce) {
  std::string presses;
  for (int i = 0; i < 5; ++i) presses += "tap 60 650\nwait 0.1\n";
  ASSERT_EQ(play(std::string(TITLE_TO_HUB) + cookToServing() + presses + shot("photos.png") + BITES +
                 "wait 16\n" + shot("served.png")),
            0)
      << trace;
  EXPECT_EQ(count("[cook] photo of the served cake"), 5) << trace;
  ASSERT_TRUE(traced("[cook] reward: gold 300, hearts 30, cake 1")) << trace;
  // One photo payment and the cake's, each maybe raised by the bonus draw.
  loadSaved();
  const int hearts = game::DataMgr::getInstance().getExp();
  EXPECT_TRUE(heartsOf({HeartMgr::PHOTO_SAVE_HEART, HeartMgr::COOK_HEART}).count(hearts)) << hearts;
  EXPECT_EQ(heartsCredited().size(), 2u) << trace;
}

TEST_F(RewardSessionTest, AContestEntryTheServerRefusesPaysNoHearts) {
  rateAnswered();
  // A cake served, so the decoration screen opens; the game stops on the hub.
  ASSERT_EQ(play(std::string(TITLE_TO_HUB) + cookToServing() + BITES + "wait 16\ntap 425 650\nwait 6\n"), 0)
      << trace;
  loadSaved();
  const int before = game::DataMgr::getInstance().getExp();
  ASSERT_GT(before, 0);

  // Started again with the service refusing entries: decoration, the photo, the entry; the refusal's
  // OK, the popup closed, back to the hub, time for any pickup to land.
  settings.faults.add("upload=errcode:FAIL");
  stopService();
  const std::string enter = "tap 240 655\nwait 3\ntap 430 665\nwait 2\ntap 80 605\nwait 1\n" +
                            shot("upload_refused.png") + "tap 233 469\nwait 1\ntap 420 90\nwait 1\n" +
                            "tap 50 665\nwait 3\nwait 8\n";
  ASSERT_EQ(play(std::string(TITLE_TO_HUB) + enter), 0) << trace;
  const std::size_t sent = at("[deco] photo sent to the contest");
  ASSERT_NE(sent, std::string::npos) << trace;
  EXPECT_NE(trace.find("[message] contest_upload_fail", sent), std::string::npos) << trace;
  EXPECT_TRUE(traced("[screen] decoToGame")) << trace;
  EXPECT_NE(requests.find("POST /android/vz/contest_upload.php upload 200"), std::string::npos) << requests;
  loadSaved();
  EXPECT_EQ(game::DataMgr::getInstance().getExp(), before);
}

}  // namespace
}  // namespace e2e
