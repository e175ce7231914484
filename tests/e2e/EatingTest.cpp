// The eating screen as a player meets it: `zelu` headless against the local game service, with a
// save file that has a cake made already. Three foods eaten with taps pay their gold; an eating score
// entered by one player shows in the ranking of a second player (another storage folder).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"
#include "tools/gameservice/GameService.h"

namespace e2e {
namespace {

class EatingTest : public ::testing::Test {
 protected:
  EatingTest() {
    static std::atomic<int> counter{0};
    folder = fs::temp_directory_path() /
             ("zelu-eat-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder / "service");
    settings.dataDir = folder / "service";
    // No interstitial after a change, no notices and no new games: the way to the eating screen is
    // the same on every run. The first arrival's interstitial still shows and is closed.
    settings.versionPatch = {{"full_banner_prob", 0}, {"full_banner_prob2", 0}};
    settings.notices = nlohmann::json::array();
    settings.series = nlohmann::json::array();
    service = std::make_unique<gameservice::GameService>(settings);
    service->start();
    // Screenshots stay where ZELU_E2E_SHOTS says, to be looked at; otherwise they go with the folder.
    const char* keep = std::getenv("ZELU_E2E_SHOTS");
    shots = keep && *keep ? fs::path(keep) : folder / "shots";
    fs::create_directories(shots);
  }
  ~EatingTest() override {
    if (service) service->stop();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  /// A save file in `storage` for a player called `nick` who has made cake 0 and eaten `eaten` foods,
  /// and the device-id file of their phone.
  void seed(const fs::path& storage, const std::string& nick, int eaten) {
    fs::create_directories(storage);
    writeAmfFile(storage / "com.tez.mozelu.data2",
                 {{"nick", nick},
                  {"gold", 0},
                  {"food", {{"makeFoodArr", "0"}, {"totalFood", eaten}, {"isNewRecord", 1}}}});
    // A device id of the player's own, as two phones have.
    writeAmfFile(storage / "com.tez.vz.data1", {{"id", nick + "-device"}});
  }
  /// Runs the game headless on `script` with the player of `storage`; keeps its trace.
  int play(const fs::path& storage, const std::string& script) {
    std::ofstream(folder / "session.txt") << script;
    const std::string command = std::string(quoted(ZELU_EXECUTABLE)) + " --headless --trace --seed 7" +
                                " --locale en_US --script " + quoted(folder / "session.txt") + " --storage " +
                                quoted(storage) + " --sdcard " + quoted(folder / "sdcard") + " --portal " +
                                service->baseUrl() + " --contest " + service->baseUrl() + " 2> " +
                                quoted(folder / "trace.txt");
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int status = std::system(command.c_str());
    trace = slurp(folder / "trace.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool traced(const std::string& line) const { return trace.find(line + "\n") != std::string::npos; }
  int count(const std::string& part) const {
    int n = 0;
    for (std::size_t at = trace.find(part); at != std::string::npos; at = trace.find(part, at + 1)) ++n;
    return n;
  }
  /// The number after `prefix` in the last trace line that has it; -1 without one.
  int lastNumberAfter(const std::string& prefix) const {
    const std::size_t at = trace.rfind(prefix);
    return at == std::string::npos ? -1 : std::atoi(trace.c_str() + at + prefix.size());
  }

  fs::path folder, shots;
  gameservice::ServiceSettings settings;
  std::unique_ptr<gameservice::GameService> service;
  std::string trace;
};

// From the title to the eating screen: Play, the hub (closing the first arrival's interstitial), the
// eat button; then "No" where the rate prompt may ask (without it, a tap on the food).
const std::string TO_EAT =
    "wait 4.5\ntap 240 604\nwait 6\ntap 436 44\nwait 1\ntap 143 660\nwait 2.5\n"
    "tap 140 461\nwait 0.5\n";

TEST_F(EatingTest, ThreeFoodsEatenWithTapsPayTheirGold) {
  seed(folder / "player", "Eater", 0);
  std::string script = TO_EAT + "shot " + (shots / "eat_start.png").string() + "\n";
  for (int i = 0; i < 120; ++i) script += "tap 240 520\nwait 0.05\n";
  script += "shot " + (shots / "eat_tapping.png").string() + "\nwait 7\n";
  script += "shot " + (shots / "eat_paid.png").string() + "\ntap 40 650\nwait 2\n";
  ASSERT_EQ(play(folder / "player", script), 0) << trace;
  EXPECT_TRUE(traced("[screen] gameToEat")) << trace;
  EXPECT_TRUE(traced("[eat] open with 1 foods")) << trace;
  EXPECT_GE(count("[eat] finished food 0"), 3) << trace;
  EXPECT_GT(lastNumberAfter("[eat] leave, gold "), 0) << trace;
  EXPECT_TRUE(traced("[screen] eatToGame")) << trace;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;  // every picture asked for is there
  EXPECT_EQ(trace.find("[message] network_err"), std::string::npos) << trace;
}

TEST_F(EatingTest, AnEatingScoreEnteredShowsInTheRankingOfASecondPlayer) {
  seed(folder / "first", "FirstCook", 25);
  // The upgrade popup's entry button, Yes, then OK on the outcome.
  std::string script = TO_EAT + "tap 360 660\nwait 0.6\n";
  script += "shot " + (shots / "eat_upgrade.png").string() + "\n";
  script += "tap 353 604\nwait 0.6\ntap 166 469\nwait 3\n";
  script += "shot " + (shots / "eat_registered.png").string() + "\ntap 233 469\nwait 1\n";
  ASSERT_EQ(play(folder / "first", script), 0) << trace;
  EXPECT_TRUE(traced("[message] rank_eat")) << trace;
  EXPECT_TRUE(traced("[message] reg_rank_succ")) << trace;
  EXPECT_EQ(trace.find("[rank] no thumbnail"), std::string::npos) << trace;

  seed(folder / "second", "SecondCook", 0);
  ASSERT_EQ(play(folder / "second",
                 TO_EAT + "tap 446 110\nwait 2.5\nshot " + (shots / "eat_ranking.png").string() + "\n"),
            0)
      << trace;
  EXPECT_TRUE(traced("[rank] open with 1 rows")) << trace;
  EXPECT_EQ(trace.find("[message] network_err"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;
}

}  // namespace
}  // namespace e2e
