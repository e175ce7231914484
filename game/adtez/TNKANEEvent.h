#pragma once
// A status report of the maker's offerwall bridge: the type is the native status code, `data` the
// native level text. Never bubbles. No part of the game listens to these; they are dispatched so a screen
// can.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/events/Event.h"

namespace game {

class TNKANEEvent : public rt::Event {
 public:
  static constexpr const char* TNK_FAIL_NO_AD = "tnkFailNoAd";
  static constexpr const char* TNK_FAIL_NO_IMAGE = "tnkFailNoImage";
  static constexpr const char* TNK_FAIL_TIMEOUT = "tnkFailTimeout";
  static constexpr const char* TNK_FAIL_CANCELED = "tnkFailCanceled";
  static constexpr const char* TNK_FAIL_SYSTEM = "tnkFailSystem";
  static constexpr const char* TNK_FULL_ONCLOSE = "tnkOnClose";
  static constexpr const char* TNK_FULL_ONLOAD = "tnkFullOnLoad";
  static constexpr const char* TNK_VIDEO_ONLOAD = "tnkVideoOnLoad";
  static constexpr const char* TNK_VIDEO_COMPLETED = "tnkVideoCompleted";
  static constexpr const char* TNK_VIDEO_ONCLOSE = "tnkVideoOnClose";
  /// Known types the wrapper never dispatches.
  static constexpr const char* QUERY_POINT = "queryPoint";
  static constexpr const char* WITHDRAW_POINT = "withdrawPoint";

  explicit TNKANEEvent(std::string type, std::optional<std::string> data = std::nullopt)
      : rt::Event(std::move(type)), _data(std::move(data)) {}

  /// Whether the wrapper passes a native status of this code on (the ten above the last two).
  static bool isDispatched(std::string_view code);

  const std::optional<std::string>& data() const { return _data; }

 private:
  std::optional<std::string> _data;
};

}  // namespace game
