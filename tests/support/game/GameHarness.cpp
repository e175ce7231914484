#include "tests/support/game/GameHarness.h"

#include <unistd.h>
#include <atomic>
#include <string>

#include "game/util/Instances.h"
#include "runtime/app/Random.h"

namespace game::testing {

GameHarness::GameHarness() {
  static std::atomic<int> counter{0};
  folder = std::filesystem::temp_directory_path() /
           ("zelu-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "storage");
  std::filesystem::create_directories(folder / "sdcard");

  rt::seedRandom(1);
  app = std::make_unique<rt::App>();
  app->setDateOrigin(1'700'000'000'000);  // a fixed wall clock: 2023-11-14 22:13:20 UTC
  rt::DeviceSettings settings;
  settings.locale = "ko_KR";
  device = std::make_unique<rt::Device>(settings);
  device->attach(*app);
  storage = std::make_unique<rt::Storage>(folder / "storage", folder / "sdcard");
  auto silent = std::make_unique<rt::SilentSoundBackend>();
  sounds = silent.get();
  sound = std::make_unique<rt::SoundLibrary>(std::move(silent));
  sound->loadFolder(std::string(ZELU_CATALOGUE_DIR) + "/sounds");
  sound->attach(*app);
  auto scripted = std::make_unique<rt::ScriptedHttpBackend>();
  web = scripted.get();
  http = std::make_unique<rt::Http>(std::move(scripted));
  http->attach(*app);

  setPlatform({.app = app.get(),
               .device = device.get(),
               .storage = storage.get(),
               .sound = sound.get(),
               .http = http.get(),
               .catalogue = ZELU_CATALOGUE_DIR,
               .portalUrl = "http://portal.test",
               .contestUrl = "http://contest.test"});
}

GameHarness::~GameHarness() {
  // What a test left on the stage goes while the device lives (a nickname plate holds its keyboard).
  app->stage().removeChildren();
  Instances::resetAll();
  setPlatform({});
  http.reset();
  sound.reset();
  device.reset();
  app.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace game::testing
