#pragma once
// Where the player state reaches classes that are built elsewhere: Main's constants, the message
// box, the root's popups, the game-service client, the ad manager and the device-service wrapper.
// Each hook has a harmless default (a no-op, or the value a fresh build would have) so the state
// works before those classes are wired in; whoever builds one of them sets its hook once at start-up.
// Reset with every single instance (Instances::resetAll), so tests start from the defaults.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct StateHooks {
  /// `LANG` of Main: "ko", "ja" or "en".
  std::function<std::string()> lang = [] { return std::string("en"); };
  /// `debug` of Main.
  std::function<bool()> debug = [] { return false; };
  /// `VOPA_ID` of Main: this game's code in the maker's series.
  std::function<std::string()> vopaId = [] { return std::string("C0021"); };
  /// `PLATFORM` of Main is "android".
  std::function<bool()> android = [] { return true; };
  /// `init` of PopMsg: shows the message of `key` ("max_level", "not_enough_gold").
  std::function<void(const std::string& key)> popMsgInit = [](const std::string&) {};
  /// `showCustomPopup` of PopMsg: asks the root for popup `key` with `data` ("newMenu" [menu],
  /// "heart" [true], "rank").
  std::function<void(const std::string& key, const nlohmann::json& data)> showCustomPopup =
      [](const std::string&, const nlohmann::json&) {};
  /// `saveLvData` of ConnectMgr: the level save request with the local level.
  std::function<void(int level)> saveLvData = [](int) {};
  /// `getRank` of ConnectMgr: the eating-ranking request.
  std::function<void()> getRank = [] {};
  /// `setAdfree` of AdMgr.
  std::function<void(bool on)> setAdfree = [](bool) {};
  /// `toastMsg` of the device-service wrapper (Android).
  std::function<void(const std::string& text)> toastMsg = [](const std::string&) {};
  /// The device time zone's offset from UTC, in milliseconds, at the UTC instant `utcMs`.
  std::function<std::int64_t(std::int64_t utcMs)> localOffsetMs = systemOffsetMs;

  /// The hooks of this run.
  static StateHooks& current();
  /// The offset of the process's time zone (TZ), from the C library.
  static std::int64_t systemOffsetMs(std::int64_t utcMs);
};

}  // namespace game
