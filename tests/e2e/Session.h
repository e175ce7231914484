#pragma once
// The game as a player starts it: the local game service on a free loopback port and `zelu`
// headless against it, read from its session trace and the service's request log. One fixture
// serves several runs: a second player (another storage folder) or the same player starting again.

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

#include "tests/e2e/Fragments.h"
#include "tools/gameservice/GameService.h"

namespace e2e {

namespace fs = std::filesystem;

inline std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

/// Who plays: the storage and sdcard folders' name, the locale and the random seed.
struct Player {
  std::string player = "player";
  std::string locale = "en_US";
  int seed = 7;
  /// Further arguments for zelu, e.g. "--net-timeout 1".
  std::string extra = {};
};

/// The service and the runs of one test. Use it through `Session`, or beside a fixture of its own.
class Headless {
 public:
  Headless() {
    static std::atomic<int> counter{0};
    folder = fs::temp_directory_path() /
             ("zelu-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder / "service");
    settings.dataDir = folder / "service";
  }
  ~Headless() {
    if (service) service->stop();
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(folder, ec);
  }

  /// Starts the service when it is not running yet, runs the game headless on `script` against it
  /// and keeps its trace and the request log. Returns the game's exit code.
  int play(const std::string& script, const Player& run) {
    if (!service) {
      service = std::make_unique<gameservice::GameService>(settings);
      service->start();
    }
    const fs::path scriptFile = folder / (run.player + "-session.txt");
    std::ofstream(scriptFile) << script;
    const fs::path traceFile = folder / (run.player + "-trace.txt");
    const std::string command = std::string(quoted(ZELU_EXECUTABLE)) + " --headless --trace --seed " +
                                std::to_string(run.seed) + " --locale " + run.locale + " --script " +
                                quoted(scriptFile) + " --storage " + quoted(folder / run.player / "storage") +
                                " --sdcard " + quoted(folder / run.player / "sdcard") + " --portal " +
                                service->baseUrl() + " --contest " + service->baseUrl() + " " + run.extra +
                                " 2> " + quoted(traceFile);
    // The runtime's offscreen drivers leak a little inside system libraries: not ours to report here.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int status = std::system(command.c_str());
    trace = slurp(traceFile);
    requests = slurp(folder / "service" / "requests.log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int play(const std::string& script) { return play(script, Player{}); }
  /// Stops the service (the next play starts it again over the same data).
  void stopService() {
    if (service) service->stop();
    service.reset();
  }

  bool traced(const std::string& line) const { return trace.find(line + "\n") != std::string::npos; }
  /// Where `line` is in the trace, or npos.
  std::size_t at(const std::string& line) const { return trace.find(line + "\n"); }
  bool requested(const std::string& action) const {
    return requests.find(" " + action + " ") != std::string::npos;
  }
  /// A file of the player's application storage.
  fs::path stored(const std::string& name, const Player& run = Player{}) const {
    return folder / run.player / "storage" / name;
  }

  /// Copies the player's application storage into `into` (a test harness's storage folder), so the
  /// game's own loader reads what the runs saved.
  void copyStorage(const fs::path& into, const Player& run = Player{}) const {
    fs::create_directories(into);
    for (const auto& entry : fs::directory_iterator(stored("", run)))
      fs::copy(entry.path(), into / entry.path().filename(),
               fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  }

  /// Marks the rate prompt answered in the player's storage, so the native prompt (which takes touches
  /// without showing in a headless shot) never opens on a screen change.
  void rateAnswered(const Player& run = Player{}) const {
    fs::create_directories(stored("", run));
    std::ofstream(stored("com.tez.ScoreBoard", run), std::ios::binary) << std::string(
        "\x00\x01"
        "1",
        3);
  }

  fs::path folder;
  gameservice::ServiceSettings settings;
  std::unique_ptr<gameservice::GameService> service;
  std::string trace;
  std::string requests;
};

class Session : public ::testing::Test, public Headless {};

}  // namespace e2e
