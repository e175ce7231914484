#pragma once
// The ad configuration: the account identifiers of the ad networks and two feature switches. The
// identifiers are this build's settings; the desktop build carries placeholders of the right form
// (publisher id, "~" or "/", ten digits; seven digits for the video service), which only the stand-ins
// receive. The switches are texts compared with "true".

#include <string_view>

namespace game {

struct AdMgrConst {
  static constexpr std::string_view admob_app_id = "ca-app-pub-0000000000000000~0000000000";
  static constexpr std::string_view admob_id = "ca-app-pub-0000000000000000/0000000001";
  static constexpr std::string_view admob_full_id = "ca-app-pub-0000000000000000/0000000002";
  static constexpr std::string_view admob_exit_id = "ca-app-pub-0000000000000000/0000000003";
  static constexpr std::string_view admob_video_id = "ca-app-pub-0000000000000000/0000000004";
  static constexpr std::string_view admob_ios_banner = "ca-app-pub-0000000000000000/0000000005";
  static constexpr std::string_view admob_ios_full = "ca-app-pub-0000000000000000/0000000006";
  /// "true": the version check carries `pelvon` (Android) and each activation starts the pelvon
  /// feature (Android release builds).
  static constexpr std::string_view pelvon_active = "true";
  /// "true": with a version reply whose `adwim` is "true", the adwim feature starts (Android release).
  static constexpr std::string_view adwim_active = "true";
  /// "true": the second offerwall SDK talks to its developer server instead of its production one.
  /// Off in every build the players get; a developer switches it on to try offers without paying.
  static inline std::string_view nas_developer_server = "false";
  static constexpr std::string_view unity_ads_id = "0000001";
  static constexpr std::string_view unity_ads_id_ios = "0000002";

  static bool pelvonActive();
  static bool adwimActive();
};

}  // namespace game
