// The photo contest as players meet it: `zelu` headless against the local game service, with
// entries of other players on the server and each player in a storage folder of its own. A player
// likes an entry on the board and another player sees the like; after the contest day has closed the
// winner arrives in the hub's mailbox; the kitchen ranking visits a ranked kitchen.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/ContestSeed.h"
#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"
#include "tools/gameservice/GameService.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ContestBoardTest : public ::testing::Test {
 protected:
  ContestBoardTest() {
    static std::atomic<int> counter{0};
    folder = fs::temp_directory_path() /
             ("zelu-contest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder / "service");
    settings.dataDir = folder / "service";
    settings.utcOffsetSeconds = 0;
    settings.clock = [this] { return now; };
    // No interstitial covers the screens the scripts tap.
    settings.versionPatch["full_banner_prob"] = 0;
  }
  ~ContestBoardTest() override {
    if (service) service->stop();
    std::error_code ec;
    if (!std::getenv("ZELU_KEEP_E2E")) fs::remove_all(folder, ec);
  }

  void startService() {
    if (service) service->stop();
    service = std::make_unique<gameservice::GameService>(settings);
    service->start();
  }
  /// An entry of player `id` uploaded as the game uploads one.
  void upload(const std::string& id, const std::string& nick, const std::string& jpeg) {
    uploadEntry(*service, id, nick, jpeg);
  }
  /// The server's newest entries.
  json newest() {
    httplib::Client client("127.0.0.1", service->port());
    json object{{"flag", "list_cook"}, {"lType", 2}, {"id", "test"}, {"sidx", 0}};
    auto res = client.Post("/android/vz/contest_action_v1.13.php?ran=1",
                           httplib::Params{{"myObject", object.dump()}});
    return res ? json::parse(res->body, nullptr, false)["result"]["rank"] : json();
  }

  /// A player who has cooked a cake (so the board is open to them), with device id `id`, who has
  /// already answered the rate prompt.
  void seedPlayer(const std::string& player, const std::string& id, const std::string& nick) {
    const fs::path storage = folder / player / "storage";
    fs::create_directories(storage);
    writeAmfFile(storage / "com.tez.vz.data1", {{"id", id}});
    writeAmfFile(storage / "com.tez.mozelu.data2",
                 {{"nick", nick}, {"gold", 1000}, {"exp", 0}, {"food", {{"makeFoodArr", {1}}}}});
    std::ofstream(storage / "com.tez.ScoreBoard", std::ios::binary) << std::string(
        "\x00\x01"
        "1",
        3);
  }

  /// Runs the game headless as `player` (its own storage folders) on `script`; keeps its trace.
  int play(const std::string& player, const std::string& script) {
    std::ofstream(folder / (player + ".txt")) << script;
    const std::string command =
        std::string(quoted(ZELU_EXECUTABLE)) + " --headless --trace --seed 7" + " --locale en_US --script " +
        quoted(folder / (player + ".txt")) + " --storage " + quoted(folder / player / "storage") +
        " --sdcard " + quoted(folder / player / "sdcard") + " --portal " + service->baseUrl() +
        " --contest " + service->baseUrl() + " 2> " + quoted(folder / (player + ".log"));
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int status = std::system(command.c_str());
    trace = slurp(folder / (player + ".log"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool traced(const std::string& line) const { return trace.find(line) != std::string::npos; }
  std::string shot(const std::string& name) const { return "shot " + (folder / name).string() + "\n"; }

  /// Midday of a contest day, as the service's clock.
  std::int64_t now = 1800000000 - 1800000000 % 86400 + 12 * 3600;
  fs::path folder;
  gameservice::ServiceSettings settings;
  std::unique_ptr<gameservice::GameService> service;
  std::string trace;
};

// From the title to the hub as a new arrival meets it: Play; the first arrival's interstitial, the
// series' new games, the picture notice and the server's messages, each closed.
constexpr const char* TO_HUB =
    "wait 4.5\ntap 240 604\nwait 7\ntap 436 44\nwait 1\ntap 434 28\nwait 1\ntap 414 142\nwait 1\n"
    "tap 233 469\nwait 1\ntap 233 469\nwait 1\n";
constexpr const char* TAP_OK = "tap 233 469\nwait 0.5\n";
constexpr const char* TO_BOARD = "tap 336 656\nwait 3\n";
constexpr const char* BACK = "tap 38 655\nwait 3\n";

TEST_F(ContestBoardTest, APlayerLikesAnEntryOnTheBoardAndItsOwnerSeesTheLike) {
  startService();
  upload("alice-device", "Alice", dishPhoto(240, 170, 190));
  upload("carol-device", "Carol", dishPhoto(150, 200, 240));
  seedPlayer("bob", "bob-device", "Bob");
  // The newest entry, Carol's, comes first: its like button.
  const std::string bob = std::string(TO_HUB) + TO_BOARD + shot("board.png") + "tap 356 460\nwait 1\n" +
                          shot("liked.png") + TAP_OK + BACK;
  ASSERT_EQ(play("bob", bob), 0) << trace;
  EXPECT_TRUE(traced("[screen] gameToBoard")) << trace;
  EXPECT_TRUE(traced("[board] list 2 page 1: 2 of 2")) << trace;
  EXPECT_TRUE(traced("[message] contest_vote_succ")) << trace;
  EXPECT_TRUE(traced("[screen] boardToGame")) << trace;
  EXPECT_FALSE(traced("[asset]")) << trace;
  const json entries = newest();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["nick"], "Carol");
  EXPECT_EQ(entries[0]["vote"], 1);

  // Carol opens her own entries: the like is there, with her remove button (the list held down a
  // little for the shot, so that the count shows under the order button).
  seedPlayer("carol", "carol-device", "Carol");
  const std::string carol = std::string(TO_HUB) + TO_BOARD + "tap 439 105\nwait 0.5\ntap 439 161\nwait 2\n" +
                            "down 200 300\nmove 200 340\nmove 200 380\nwait 0.1\n" + shot("mine.png") +
                            "up 200 380\nwait 1\n" + BACK;
  ASSERT_EQ(play("carol", carol), 0) << trace;
  EXPECT_TRUE(traced("[board] list 0 page 1: 1 of 1")) << trace;
  EXPECT_FALSE(traced("[message] network_err")) << trace;
  EXPECT_TRUE(fs::exists(folder / "mine.png"));
}

TEST_F(ContestBoardTest, TheWinnerArrivesInTheMailboxAndTheRankingVisitsAKitchen) {
  startService();
  upload("alice-device", "Alice", dishPhoto(240, 170, 190));
  // The next day: the day of the entry has closed and its most liked entry has won.
  now += 86400;
  startService();
  seedPlayer("bob", "bob-device", "Bob");
  const std::string bob = std::string(TO_HUB) + "tap 37 186\nwait 1.5\n" + shot("king.png") +
                          "tap 244 645\nwait 0.5\ntap 435 103\nwait 1\ntap 435 112\nwait 2\n" +
                          shot("houserank.png") + "tap 176 289\nwait 2\n" + shot("visit.png");
  ASSERT_EQ(play("bob", bob), 0) << trace;
  EXPECT_TRUE(traced("[king] open: Alice")) << trace;
  EXPECT_TRUE(traced("[king] close")) << trace;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "bob" / "sdcard" / "VOPA_ZELU"),
                          fs::directory_iterator()),
            1)
      << trace;  // the winner's photo, saved by the camera
  EXPECT_TRUE(traced("[popup] houserank")) << trace;
  EXPECT_TRUE(traced("[houserank] visit place 1")) << trace;
  EXPECT_TRUE(traced("[screen] gameToFriend")) << trace;
  EXPECT_FALSE(traced("[asset]")) << trace;
}

}  // namespace
}  // namespace e2e
