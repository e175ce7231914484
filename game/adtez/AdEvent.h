#pragma once
// A status report of the maker's ad bridge as the game hears it: the type is the native status code
// itself, and seven codes carry the native level text as `_data`. Never bubbles.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/events/Event.h"

namespace game {

class AdEvent : public rt::Event {
 public:
  static constexpr const char* INIT_OK = "INIT_OK";
  static constexpr const char* INIT_FAIL = "INIT_FAIL";
  static constexpr const char* BANNER_SHOW_OK = "BANNER_SHOW_OK";
  static constexpr const char* BANNER_SHOW_FAIL = "BANNER_SHOW_FAIL";
  static constexpr const char* BANNER_LEFT_APP = "BANNER_LEFT_APP";
  static constexpr const char* BANNER_OPENED = "BANNER_OPENED";
  static constexpr const char* BANNER_CLOSED = "BANNER_CLOSED";
  static constexpr const char* MEDIUM_SHOW_OK = "MEDIUM_SHOW_OK";
  static constexpr const char* MEDIUM_SHOW_FAIL = "MEDIUM_SHOW_FAIL";
  static constexpr const char* MEDIUM_LEFT_APP = "MEDIUM_LEFT_APP";
  static constexpr const char* MEDIUM_OPENED = "MEDIUM_OPENED";
  static constexpr const char* MEDIUM_CLOSED = "MEDIUM_CLOSED";
  static constexpr const char* INTERSTITIAL_SHOW_OK = "INTERSTITIAL_SHOW_OK";
  static constexpr const char* INTERSTITIAL_SHOW_FAIL = "INTERSTITIAL_SHOW_FAIL";
  static constexpr const char* INTERSTITIAL_LEFT_APP = "INTERSTITIAL_LEFT_APP";
  static constexpr const char* INTERSTITIAL_CACHE_OK = "INTERSTITIAL_CACHE_OK";
  static constexpr const char* INTERSTITIAL_CACHE_FAIL = "INTERSTITIAL_CACHE_FAIL";
  static constexpr const char* INTERSTITIAL_OPENED = "INTERSTITIAL_OPENED";
  static constexpr const char* INTERSTITIAL_CLOSED = "INTERSTITIAL_CLOSED";
  static constexpr const char* VIDEO_INIT_FAIL = "VIDEO_INIT_FAIL";
  static constexpr const char* VIDEO_LOAD_FAIL = "VIDEO_LOAD_FAIL";
  static constexpr const char* VIDEO_SHOW_FAIL = "VIDEO_SHOW_FAIL";
  static constexpr const char* VIDEO_ISLOAD_FAIL = "VIDEO_ISLOAD_FAIL";
  static constexpr const char* VIDEO_ON_REWARDED = "VIDEO_ON_REWARDED";
  static constexpr const char* VIDEO_AD_CLOSED = "VIDEO_AD_CLOSED";
  static constexpr const char* VIDEO_AD_FAILED_TO_LOAD = "VIDEO_AD_FAILED_TO_LOAD";
  static constexpr const char* VIDEO_AD_LEFT_APP = "VIDEO_AD_LEFT_APP";
  static constexpr const char* VIDEO_AD_LOADED = "VIDEO_AD_LOADED";
  static constexpr const char* VIDEO_AD_OPENED = "VIDEO_AD_OPENED";
  static constexpr const char* VIDEO_STARTED = "VIDEO_STARTED";

  explicit AdEvent(std::string type, std::optional<std::string> data = std::nullopt)
      : rt::Event(std::move(type)), _data(std::move(data)) {}

  /// The event of a native status, or none for a code outside the 30. The level becomes `_data` only
  /// for the codes that carry one.
  static std::optional<AdEvent> fromStatus(const std::string& code, const std::string& level);
  /// Whether `code` is one of the 30, and whether it carries the level.
  static bool isKnown(std::string_view code);
  static bool carriesLevel(std::string_view code);

  /// The level text (or the init failure's text); none for the codes without one.
  std::optional<std::string> _data;
};

}  // namespace game
