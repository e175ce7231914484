#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gameservice {

/// Reads members of a request object the way a lenient server does: a number sent as text is a
/// number, a number where a text is expected is its decimal text. Nothing here throws.
class Members {
 public:
  /// The member as text: a text as it is, a whole number in decimal, anything else (or absent) "".
  static std::string text(const nlohmann::json& object, const char* key);
  /// The member as a whole number: an integer, a real (fraction cut), or a text of an optionally signed
  /// decimal integer. Nothing when absent or anything else.
  static std::optional<std::int64_t> integer(const nlohmann::json& object, const char* key);
  /// As integer, then limited to [low, high]; `fallback` when absent.
  static std::int64_t clamped(const nlohmann::json& object, const char* key, std::int64_t fallback,
                              std::int64_t low, std::int64_t high);
  /// A whole number from a text (used for multipart text fields).
  static std::optional<std::int64_t> parseInteger(const std::string& text);
};

}  // namespace gameservice
