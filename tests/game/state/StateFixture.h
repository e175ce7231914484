#pragma once
// A fresh player state on the harness's platform, with the root, the device services and the ads
// standing in and recording, and the session trace recorded.

#include <string>
#include <utility>
#include <vector>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SaveMgr.h"
#include "game/ui/PopMsg.h"
#include "game/util/Instances.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class StateFixture : public GameHarness {
 protected:
  StateFixture() { installHooks(); }

  /// The stand-ins go with the single instances; restart() puts them back.
  void installHooks() {
    Main::LANG = "ko";
    PopupRoot::Link::install(&root);
    AdService::Link::install(&ads);
    DeviceService::Link::install(&deviceService);
    DataMgr::setZoneOffset([](std::int64_t) { return std::int64_t{9} * 3'600'000; });  // Seoul
  }

  /// Ends the run and starts the player state again on the same storage, as reopening the game does.
  DataMgr& restart() {
    const std::string keptLang = Main::LANG;
    const bool keptDebug = Main::debug;
    Instances::resetAll();
    installHooks();
    Main::LANG = keptLang;
    Main::debug = keptDebug;
    return start();
  }

  /// Starts the player state as the title screen does.
  DataMgr& start() {
    DataMgr& d = DataMgr::getInstance();
    d.init();
    FoodMgr::getInstance().init();
    return d;
  }

  std::filesystem::path file(std::string_view name) const { return folder / "storage" / name; }
  bool saveExists() const { return std::filesystem::exists(file(DataMgr::SAVE_FILE)); }
  void writeFile(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(storage->writeBytes(file(name), bytes));
  }
  std::vector<std::uint8_t> readFile(std::string_view name) const {
    auto r = storage->readBytes(file(name));
    return r ? r.value() : std::vector<std::uint8_t>{};
  }
  /// The messages the box opened.
  std::vector<std::string> messages() const { return log.of("message"); }
  /// The levels the level saves sent.
  std::vector<int> levelSaves() const {
    std::vector<int> levels;
    for (const auto& o : sentActions(*web, "save_lv")) levels.push_back(o.value("lv", -1));
    return levels;
  }
  int rankRequests() const { return static_cast<int>(sentActions(*web, "get_rank").size()); }

  std::string& lang = Main::LANG;
  bool& debug = Main::debug;
  TraceLog log;
  RecordingRoot root;
  RecordingAds ads;
  RecordingDevice deviceService;
  std::vector<std::pair<std::string, nlohmann::json>>& popups = root.popups;
  std::vector<bool>& adfree = ads.adfree;
  std::vector<std::string>& toasts = deviceService.toasts;
};

}  // namespace game::testing
