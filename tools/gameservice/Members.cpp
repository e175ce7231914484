/*
 * Reads members of loosely typed JSON, where a number may arrive as a number or as text. Missing
 * or unusable members give an empty value instead of an exception, and clamped builds on integer
 * to give a bounded result.
 */
#include "tools/gameservice/Members.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gameservice {

std::string Members::text(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return "";
  const auto& v = object[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  return "";
}

std::optional<std::int64_t> Members::parseInteger(const std::string& text) {
  std::int64_t v = 0;
  const char* begin = text.data();
  // from_chars takes no leading '+', so it is skipped: "+7" gives 7. Trailing characters, as in
  // "12a", or overflow give nothing.
  if (!text.empty() && text[0] == '+') ++begin;
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || begin == end) return std::nullopt;
  return v;
}

std::optional<std::int64_t> Members::integer(const nlohmann::json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) return std::nullopt;
  const auto& v = object[key];
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_unsigned())
    return static_cast<std::int64_t>(std::min<std::uint64_t>(v.get<std::uint64_t>(), INT64_MAX));
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 9e18 lies below the 64-bit limit, keeping the cast defined; it cuts toward zero, so -2.9
    // gives -2.
    if (!std::isfinite(d) || std::fabs(d) > 9e18) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  if (v.is_string()) return parseInteger(v.get<std::string>());
  return std::nullopt;
}

std::int64_t Members::clamped(const nlohmann::json& object, const char* key, std::int64_t fallback,
                              std::int64_t low, std::int64_t high) {
  // The fallback is clamped too: a missing key with fallback 0 and range 1 to 10 gives 1. Needs
  // low <= high.
  return std::clamp(integer(object, key).value_or(fallback), low, high);
}

}  // namespace gameservice
