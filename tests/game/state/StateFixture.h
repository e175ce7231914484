#pragma once
// A fresh player state on the harness's platform, with every outside hook recording its calls.

#include <string>
#include <utility>
#include <vector>

#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/SaveMgr.h"
#include "game/manager/StateHooks.h"
#include "game/util/Instances.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class StateFixture : public GameHarness {
 protected:
  StateFixture() { installHooks(); }

  /// The hooks are reset with the single instances; restart() puts them back.
  void installHooks() {
    StateHooks& h = StateHooks::current();
    h.lang = [this] { return lang; };
    h.debug = [this] { return debug; };
    h.popMsgInit = [this](const std::string& key) { messages.push_back(key); };
    h.showCustomPopup = [this](const std::string& key, const nlohmann::json& data) {
      popups.emplace_back(key, data);
    };
    h.saveLvData = [this](int level) { levelSaves.push_back(level); };
    h.getRank = [this] { ++rankRequests; };
    h.setAdfree = [this](bool on) { adfree.push_back(on); };
    h.toastMsg = [this](const std::string& text) { toasts.push_back(text); };
    h.localOffsetMs = [](std::int64_t) { return std::int64_t{9} * 3'600'000; };  // Seoul
  }

  /// Ends the run and starts the player state again on the same storage, as reopening the game does.
  DataMgr& restart() {
    Instances::resetAll();
    installHooks();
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

  std::string lang = "ko";
  bool debug = false;
  std::vector<std::string> messages;
  std::vector<std::pair<std::string, nlohmann::json>> popups;
  std::vector<int> levelSaves;
  int rankRequests = 0;
  std::vector<bool> adfree;
  std::vector<std::string> toasts;
};

}  // namespace game::testing
