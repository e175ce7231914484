// The decoration screen as a player reaches it: `zelu` headless against the local game service, a
// player who has served a cake goes from the hub to the decoration screen, buys toppings, takes a
// photo, saves it and enters it in the contest; the service holds the entry and the game shows the
// board. Screenshots of each step are kept in <build>/e2e/deco/ for a look.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tools/gameservice/GameService.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

class DecoPhotoTest : public ::testing::Test {
 protected:
  DecoPhotoTest() {
    static std::atomic<int> counter{0};
    folder = fs::temp_directory_path() /
             ("zelu-e2e-deco-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder / "service");
    settings.dataDir = folder / "service";
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / "deco";
    fs::create_directories(shots);
  }
  ~DecoPhotoTest() override {
    if (service) service->stop();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  /// Runs the game headless on `script` against the running service; keeps the trace.
  int play(const std::string& script) {
    std::ofstream(folder / "session.txt") << script;
    const std::string command = std::string(quoted(ZELU_EXECUTABLE)) + " --headless --trace --seed 7" +
                                " --locale en_US --script " + quoted(folder / "session.txt") + " --storage " +
                                quoted(folder / "storage") + " --sdcard " + quoted(folder / "sdcard") +
                                " --portal " + service->baseUrl() + " --contest " + service->baseUrl() +
                                " 2> " + quoted(folder / "trace.txt");
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int status = std::system(command.c_str());
    trace = slurp(folder / "trace.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool traced(const std::string& line) const { return trace.find(line + "\n") != std::string::npos; }
  std::size_t at(const std::string& line) const { return trace.find(line + "\n"); }
  std::string shot(const std::string& name) const { return "shot " + (shots / name).string() + "\n"; }

  fs::path folder, shots;
  gameservice::ServiceSettings settings;
  std::unique_ptr<gameservice::GameService> service;
  std::string trace;
};

// A new player from the title to the hub: Play, then the first arrival's interstitial, the new-games
// popup, the picture notice and the service's notice closed one after another.
constexpr const char* TO_HUB =
    "wait 4.5\ntap 240 604\nwait 7\n"
    "tap 436 44\nwait 1\ntap 434 28\nwait 1\ntap 414 142\nwait 1\ntap 233 469\nwait 1\n";

// The chocolate cake (no cutting step) for the first customer: the cook button, the plate, the cake's
// card, the first topping, three bites dragged to the customer's mouth, the exit; back on the hub the
// rate prompt is declined. The decoration button opens with the first cake made.
constexpr const char* SERVE_A_CAKE =
    "tap 48 655\nwait 3.5\ntap 240 540\nwait 2\ntap 240 450\nwait 40\ntap 80 445\nwait 14\n"
    "drag 240 470 240 200 0.5\nwait 5\ndrag 240 470 240 200 0.5\nwait 5\ndrag 240 470 240 200 0.5\n"
    "wait 12\ntap 425 648\nwait 3\ntap 144 461\nwait 1\n";

TEST_F(DecoPhotoTest, APlayerDecoratesPhotographsAndEntersTheDishInTheContest) {
  // No interstitial after a screen change or a cooking step: the script's taps stay on the game.
  settings.versionPatch["full_banner_prob"] = 0;
  settings.versionPatch["full_banner_prob2"] = 0;
  service = std::make_unique<gameservice::GameService>(settings);
  service->start();
  const std::string decorate =
      // The decoration button; the rate prompt the screen change draws is declined.
      "tap 240 655\nwait 3\ntap 144 461\nwait 0.5\n"
      // Three green hearts (topping 1, opened by the chocolate cake) for 20 gold each; one is moved.
      "tap 33 203\nwait 0.3\ntap 33 203\nwait 0.3\ntap 33 203\nwait 0.5\ndrag 240 435 150 520 0.4\nwait "
      "0.5\n" +
      shot("deco_toppings.png") +
      // The decorations page, then back to the toppings.
      "tap 140 300\nwait 0.5\n" + shot("deco_decorations.png") + "tap 60 300\nwait 0.5\n" +
      // The photo: the blink, then the framed photo with its buttons.
      "tap 430 665\nwait 0.3\n" + shot("photo_blink.png") + "wait 1.7\n" + shot("photo_popup.png") +
      // Save, then enter it in the contest; the success message's Yes leads to the board.
      "tap 240 600\nwait 0.5\ntap 80 605\nwait 1\n" + shot("photo_uploaded.png") + "tap 166 465\nwait 3\n" +
      shot("board.png");
  ASSERT_EQ(play(std::string(TO_HUB) + SERVE_A_CAKE + decorate), 0) << trace;
  service->stop();
  const std::string requests = slurp(folder / "service" / "requests.log");

  ASSERT_TRUE(traced("[cook] reward: gold 300, hearts 30, cake 1")) << trace;
  const std::size_t open = at("[deco] open"), taken = at("[deco] photo taken"),
                    sent = at("[deco] photo sent to the contest"), succ = at("[message] contest_upload_succ"),
                    board = at("[screen] decoToBoard");
  ASSERT_NE(open, std::string::npos) << trace;
  EXPECT_LT(open, taken);
  EXPECT_LT(taken, sent);
  EXPECT_LT(sent, succ);
  EXPECT_LT(succ, board) << trace;
  EXPECT_NE(requests.find("POST /android/vz/contest_upload.php upload 200"), std::string::npos) << requests;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;  // every picture asked for is there
  EXPECT_EQ(trace.find("[message] not_enough_gold"), std::string::npos) << trace;

  int saved = 0;
  for (const auto& entry : fs::directory_iterator(folder / "sdcard" / "VOPA_ZELU"))
    saved += entry.path().filename().string().starts_with("FOOD_");
  EXPECT_EQ(saved, 1);
  for (const char* name : {"deco_toppings.png", "deco_decorations.png", "photo_blink.png", "photo_popup.png",
                           "photo_uploaded.png", "board.png"})
    EXPECT_TRUE(fs::exists(shots / name)) << name;
}

}  // namespace
}  // namespace e2e
