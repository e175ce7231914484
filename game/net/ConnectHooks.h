#pragma once
// Where the game-service client reaches classes that are built elsewhere: Main's constants, the
// message box and its spinner, the title screen, the eating screen and the ad managers. Each hook has a
// harmless default (a no-op, or the value a fresh build would have) so the client works before those
// classes are wired in; whoever builds one of them sets its hook once at start-up. The device id,
// LANG, VOPA_ID, PLATFORM and the debug switch come from RecordHooks and StateHooks.
// Reset with every single instance (Instances::resetAll), so tests start from the defaults.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct ConnectHooks {
  /// `AD_ID` of Main: the advertising id.
  std::function<std::string()> adId = [] { return std::string(); };
  /// `APP_ID` of Main: the store id the game is published under.
  std::function<std::string()> appId = [] { return std::string("com.tez.mozelu"); };
  /// `GAME_VERSION` of Main; the default reads the device's package version as a number.
  std::function<double()> gameVersion = defaultGameVersion;
  /// The device locale's region ("KR"); the default reads the platform's device.
  std::function<std::string()> country = defaultCountry;
  /// `isWifi` of the maker's extension (asked on Android in a release build only).
  std::function<std::string()> isWifi = [] { return std::string(); };
  /// `pelvon_active` and `adwim_active` of the ad configuration are "true".
  std::function<bool()> pelvonActive = [] { return false; };
  std::function<bool()> adwimActive = [] { return false; };
  /// `startadwim` of the maker's extension.
  std::function<void()> startAdwim = [] {};
  /// `init` of the house-ad banner with the version reply's house-ad members.
  std::function<void(const nlohmann::json& list, const std::string& path, int seconds, double alertProb)>
      houseAdInit = [](const nlohmann::json&, const std::string&, int, double) {};
  /// `init` of AdMgr with the version reply's whole `result` (Main and Game are the ad manager's own).
  std::function<void(const nlohmann::json& result)> adMgrInit = [](const nlohmann::json&) {};

  /// `init` of PopMsg: opens message `key`; `data` is what the message shows (a place, a reward) or null.
  std::function<void(const std::string& key, const nlohmann::json& data)> popMsgInit =
      [](const std::string&, const nlohmann::json&) {};
  /// `reinit` of PopMsg: queues message `key` to open after the one shown closes.
  std::function<void(const std::string& key)> popMsgReinit = [](const std::string&) {};
  /// `showLoading` / `hideLoading` of PopMsg: the root's one spinner, on or off (not a count).
  std::function<void()> showLoading = [] {};
  std::function<void()> hideLoading = [] {};

  /// `chkAndGoGame` of the title screen: the game info arrived, go on to the hub.
  std::function<void()> chkAndGoGame = [] {};
  /// `showBubble` of the eating screen: the eaten count since the last ranking entry.
  std::function<void(int count)> showBubble = [](int) {};

  /// The hooks of this run.
  static ConnectHooks& current();
  static double defaultGameVersion();
  static std::string defaultCountry();
};

}  // namespace game
