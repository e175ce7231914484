#pragma once
// Where the player state reaches classes that are built elsewhere: Main's constants, the message
// box, the root's popups, the game-service client, the ad manager and the device-service wrapper.
// Each hook has a harmless default (a no-op, or the value a fresh build would have) so the state
// works before those classes are wired in; whoever builds one of them sets its hook once at start-up.
// Reset with every single instance (Instances::resetAll), so tests start from the defaults.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  /// `mediaScan` of the device-service wrapper (Android): the gallery learns of a new file.
  std::function<void(const std::string& devicePath)> mediaScan = [](const std::string&) {};
  /// `shareImage` of the device-service wrapper (Android): the share chooser with the file.
  std::function<void(const std::string& devicePath, const std::string& title)> shareImage =
      [](const std::string&, const std::string&) {};
  /// iOS: hands JPEG bytes to the photo album; the saver calls SaveMgr::onAlbumSaved when done.
  std::function<void(const std::vector<std::uint8_t>& jpeg)> saveToAlbum =
      [](const std::vector<std::uint8_t>&) {};
  /// iOS: the social share sheet with a message and the JPEG; the saver adds the store address.
  std::function<void(const std::string& message, const std::vector<std::uint8_t>& jpeg)> shareSheet =
      [](const std::string&, const std::vector<std::uint8_t>&) {};
  /// A native alert with one button.
  std::function<void(const std::string& title, const std::string& text, const std::string& button)>
      nativeAlert = [](const std::string&, const std::string&, const std::string&) {};
  /// The device time zone's offset from UTC, in milliseconds, at the UTC instant `utcMs`.
  std::function<std::int64_t(std::int64_t utcMs)> localOffsetMs = systemOffsetMs;

  /// The hooks of this run.
  static StateHooks& current();
  /// The offset of the process's time zone (TZ), from the C library.
  static std::int64_t systemOffsetMs(std::int64_t utcMs);
};

}  // namespace game
