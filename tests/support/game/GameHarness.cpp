/*
 * Builds a complete set of game services around a scratch folder of its own, hands the test plain
 * pointers into it, and takes down both afterwards.
 */
#include "tests/support/game/GameHarness.h"

#include <unistd.h>
#include <atomic>
#include <string>

namespace game::testing {

GameHarness::GameHarness() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, the counter separates harnesses
  // within one process.
  folder = std::filesystem::temp_directory_path() /
           ("zelu-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);

  app::ServiceOptions options;
  options.seed = 1;
  options.dateOrigin = 1'700'000'000'000;  // a fixed wall clock: 2023-11-14 22:13:20 UTC
  options.device.locale = "ko_KR";
  options.storage = folder / "storage";
  options.sdcard = folder / "sdcard";
  options.catalogue = ZELU_CATALOGUE_DIR;
  options.portalUrl = "http://portal.test";
  options.contestUrl = "http://contest.test";
  wiring = std::make_unique<app::Services>(std::move(options));
  app = &wiring->app();
  device = &wiring->device();
  storage = &wiring->storage();
  sound = &wiring->sound();
  sounds = wiring->silentSound();
  http = &wiring->http();
  web = wiring->scriptedWeb();
}

GameHarness::~GameHarness() {
  // The services go while their folders still exist; the error code keeps a failed removal from
  // throwing here.
  wiring.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace game::testing
