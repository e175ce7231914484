// A player's first session as they play it, in Korean, Japanese and English: `zelu` headless against
// the local game service, from the splash and the title through every activity of the game, then the
// game started again. Two friends have played the day before (other storage folders) and entered
// dishes in yesterday's contest. The script, the trace and the screenshots of each language's
// session are kept together in <build>/e2e/session-LOCALE/ for a look.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/ui/MsgTable.h"
#include "tests/e2e/ContactSheet.h"
#include "tests/e2e/ContestSeed.h"
#include "tests/e2e/CookScript.h"
#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/ShopScript.h"
#include "tests/e2e/ShownTexts.h"
#include "tests/e2e/SocialScript.h"
#include "tests/support/game/GameHarness.h"

namespace e2e {
namespace {

using nlohmann::json;

/// A fragment of tests/e2e/scripts/session/.
std::string part(const std::string& name) {
  const fs::path file = fs::path(ZELU_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "session" / (name + ".txt");
  EXPECT_TRUE(fs::exists(file)) << file;
  return slurp(file);
}

/// `script` with every shot of a bare file name written into `shots`.
std::string shotsInto(const std::string& script, const fs::path& shots) {
  std::string out;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("shot ") && line.find('/') == std::string::npos)
      line = "shot " + (shots / line.substr(5)).string();
    out += line + "\n";
  }
  return out;
}

/// `cake` (the gestures of one cake) with a shot of each of its scenes, taken after the first wait of
/// the scene's gestures, when the scene has come up: "cakeD-NN-SCENE.png".
std::string withSceneShots(const std::string& cake, int dish) {
  std::string out, pending;
  int scene = 0;
  std::istringstream in(cake);
  for (std::string line; std::getline(in, line);) {
    out += line + "\n";
    if (line.starts_with("# scene ")) {
      const int id = std::stoi(line.substr(8));
      pending = "cake" + std::to_string(dish) + "-" + (scene < 10 ? "0" : "") + std::to_string(scene) + "-" +
                fragmentName(id) + ".png";
      ++scene;
    } else if (!pending.empty() && line.starts_with("wait ")) {
      out += "shot " + pending + "\n";
      pending.clear();
    }
  }
  return out;
}

/// What a player has earned and bought, as the game's own loader reads the save.
struct Kept {
  int gold = 0, exp = 0, level = 0;
  std::string nick;
  std::vector<int> cakes;
  int dishes = 0, eaten = 0;
  bool operator==(const Kept&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Kept& k) {
  out << "gold " << k.gold << ", exp " << k.exp << ", level " << k.level << ", nick " << k.nick << ", cakes";
  for (int c : k.cakes) out << " " << c;
  return out << ", dishes " << k.dishes << ", eaten " << k.eaten;
}

class FullSession : public game::testing::GameHarness,
                    public Headless,
                    public ::testing::WithParamInterface<const char*> {
 protected:
  FullSession() {
    const std::string locale = GetParam();
    lang = locale.substr(0, 2);
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / ("session-" + locale);
    fs::remove_all(shots);
    fs::create_directories(shots);
    // No interstitial covers what the script taps; the contest's day is the service's own clock.
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
    settings.utcOffsetSeconds = 0;
    settings.clock = [this] { return now; };
  }

  // Whatever the outcome, the session's shots can be looked at on one sheet.
  ~FullSession() override { writeContactSheet(shots); }

  // The seed decides where the screen changes draw the random vote: with this one it comes back on
  // the hub from the eating screen, where the script likes an entry.
  Player player() const { return Player{"player", GetParam(), 5}; }

  /// The day before: two friends play (their own storage folders) and enter a dish each in the
  /// contest; then that day closes, and the more liked of the two is yesterday's winner.
  void yesterday() {
    ASSERT_EQ(makeFriends(*this, GetParam()).size(), 2u);
    uploadEntry(*service, "friend1-device", FRIEND_NICKS[0], dishPhoto(240, 170, 190));
    uploadEntry(*service, "friend2-device", FRIEND_NICKS[1], dishPhoto(150, 200, 240));
    now += 86400;
    stopService();
  }
  /// Runs one start of the player's game; keeps the script and the trace beside the shots.
  int run(const std::string& script, const std::string& name) {
    const std::string lines = shotsInto(script, shots);
    std::ofstream(shots / (name + "-script.txt")) << lines;
    const int code = play(lines, player());
    std::ofstream(shots / (name + "-trace.txt")) << trace;
    traces += trace;
    return code;
  }

  /// The player's save as the game's own loader reads it.
  Kept kept() {
    const fs::path into = GameHarness::folder / "storage";
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(stored("", player())))
      fs::copy(entry.path(), into / entry.path().filename(),
               fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    auto& data = game::DataMgr::getInstance();
    auto& food = game::FoodMgr::getInstance();
    data.loadLocal();
    return Kept{data.getGold(),        data.getExp(),     data.getLevel(),    data.getNick(),
                food.getMakeFoodArr(), food.getDishNum(), food.getTotalFood()};
  }

  std::string lang;
  fs::path shots;
  std::int64_t now = 1800000000 - 1800000000 % 86400 + 12 * 3600;  // midday of a contest day
  std::string traces;                                              // every start's trace
};

TEST_P(FullSession, EveryActivityThenTheGameStartedAgainKeepsWhatWasEarned) {
  yesterday();
  ASSERT_FALSE(HasFailure());
  rateAnswered(player());

  // The first session: the title, the hub, six cakes for six customers (the fourth reward's level
  // popup closed on the way), the collection reward taken in the hub, eating, washing, decorating and
  // the contest.
  std::string first = std::string(TITLE_TO_HUB) + "shot hub_first.png\ntap 47 655\nwait 5\n";
  for (int dish = 0; dish < 6; ++dish) {
    first += withSceneShots(cakeOf(dish), dish);
    if (dish == 3) first += "tap 414 110\nwait 1\n";
  }
  first += "tap 425 650\nwait 6\nshot collection.png\ntap 233 465\nwait 2\n";
  const std::string arrival = part("randvote");
  first += part("eat") + arrival + part("wash") + arrival;
  first += shopScript("dress", shots) + shopScript("furnish", shots);
  first += part("deco") + part("board") + arrival + part("king");
  for (const char* social : SOCIAL_FRAGMENTS) first += socialFragment(social, shots);
  first += "shot hub_end.png\n" + socialFragment("exit-quit", shots) + "wait 5\nshot after_quit.png\n";
  ASSERT_EQ(run(first, "first"), 0) << trace;
  const std::string firstTrace = trace;

  for (int dish = 0; dish < 6; ++dish)
    EXPECT_NE(firstTrace.find("[cook] reward: gold 300, hearts "), std::string::npos) << dish;
  EXPECT_NE(firstTrace.find("[message] collectionReward"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[eat] finished food"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[wash] washed, 0 left"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[message] contest_upload_succ"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[message] contest_vote_succ"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[king] open: "), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[randvote] entries "), std::string::npos) << firstTrace;
  EXPECT_TRUE(requested("rand_vote")) << requests;
  // Two friends' kitchens visited, and one more from the kitchen ranking; the run ended by the exit
  // dialog's quit.
  // The friends are the service's players 1 and 2.
  EXPECT_NE(firstTrace.find("[friend] kitchen 1 opened"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[friend] kitchen 2 opened"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[houserank] visit place 1"), std::string::npos) << firstTrace;
  EXPECT_NE(firstTrace.find("[exit] quit"), std::string::npos) << firstTrace;
  EXPECT_FALSE(fs::exists(shots / "after_quit.png"));
  const Kept afterFirst = kept();
  EXPECT_EQ(afterFirst.cakes, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(afterFirst.dishes, 0);
  EXPECT_GT(afterFirst.gold, 0);
  EXPECT_GE(afterFirst.level, 1);

  // The game started again: the hub, and everything is still there.
  ASSERT_EQ(run(std::string(TITLE_TO_HUB) + "shot hub_again.png\n", "again"), 0) << trace;
  EXPECT_EQ(kept(), afterFirst);
  expectShopKept(firstTrace, stored("", player()), GameHarness::folder / "storage", afterFirst.gold);

  // Every screen and every popup key the root knows showed at least once.
  for (const game::Game::ScreenRow& row : game::Game::SCREENS) {
    const std::string left = std::string("[screen] ") + row.left + "To";
    const std::string entered = std::string("To") + row.entered + "\n";
    EXPECT_TRUE(traces.find(left) != std::string::npos || traces.find(entered) != std::string::npos)
        << "screen " << row.left;
  }
  for (const char* key : game::Game::POPUP_KEYS)
    EXPECT_NE(traces.find(std::string("[popup] ") + key + "\n"), std::string::npos) << "popup " << key;

  // Every text shown is in the player's language: each message has its text in it, no text drawn is
  // in another language's script or another language's message, the fonts draw every character and
  // every text fits its field.
  for (const std::string& line : linesOf(traces, "message")) {
    const std::string key = line.substr(0, line.find(' '));
    const game::MsgEntry* entry = game::MsgTable::find(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_FALSE((lang == "ko" ? entry->ko : lang == "ja" ? entry->ja : entry->en).empty()) << key;
  }
  expectShownTextsRead(traces, lang);
  EXPECT_EQ(traces.find("[asset]"), std::string::npos) << traces;
  EXPECT_EQ(traces.find("[message] network_err"), std::string::npos) << traces;
}

INSTANTIATE_TEST_SUITE_P(Languages, FullSession, ::testing::Values("ko_KR", "ja_JP", "en_US"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 2);
                         });

}  // namespace
}  // namespace e2e
