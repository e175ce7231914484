/*
 * Reads members of server replies, and saved AMF3 numbers, into values with a known range. Most
 * readers go through member(), which turns a missing member into a shared null, then convert by
 * the JSON type found there; numeric texts go through parseNumber(), where NaN stands for "no
 * number". The public readers turn that NaN into 0 or nullopt, so it does not reach a caller.
 */
#include "game/manager/ReplyRow.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

using json = nlohmann::json;

// A static, because member() returns a reference that must outlive the call.
const json& nullJson() {
  static const json value;
  return value;
}

// Static for the same reason as nullJson(): resultList() hands out a reference to it.
const json& emptyArray() {
  static const json value = json::array();
  return value;
}

// A decimal number text, with blanks around it and an optional sign; NaN when it is not one.
double parseNumber(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (begin < end && blank(*begin)) ++begin;
  while (end > begin && blank(end[-1])) --end;
  if (begin == end) return std::numeric_limits<double>::quiet_NaN();
  bool negative = false;
  if (*begin == '+' || *begin == '-') {
    // from_chars takes a minus but not a plus, so the sign is handled by hand. A second sign, as
    // in "--5", then fails the digit check below.
    negative = *begin == '-';
    ++begin;
  }
  // from_chars would read "inf" and "nan"; a server text of those is not a count.
  if (begin == end || !((*begin >= '0' && *begin <= '9') || *begin == '.')) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  // The whole text must be used up: "12abc" is no number, and neither is "1e400", which is out of
  // range for a double. "1e3" is accepted as 1000.
  if (ec != std::errc() || ptr != end) return std::numeric_limits<double>::quiet_NaN();
  return negative ? -value : value;
}

double numberOf(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parseNumber(value.get_ref<const std::string&>());
  return std::numeric_limits<double>::quiet_NaN();
}

// Clamps before the cast, since casting a double outside the int range is undefined. 3.9 gives 3,
// -3.9 gives -3, and 1e12 gives 2147483647.
int toInt32(double value) {
  if (!std::isfinite(value)) return 0;
  value = std::trunc(value);
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

std::int64_t ReplyRow::held(std::int64_t value, std::int64_t lo, std::int64_t hi) {
  return value < lo ? lo : value > hi ? hi : value;
}

// intOf() has already clamped to 32 bits, so -3 becomes 0 here and a huge number ends at `max`.
int ReplyRow::countOf(const json& row, std::string_view name, int max) {
  return static_cast<int>(held(intOf(row, name), 0, max));
}

int ReplyRow::amountOf(const json& row, std::string_view name) {
  return static_cast<int>(held(intOf(row, name), 0, MAX_AMOUNT));
}

std::int64_t ReplyRow::timeOf(const json& row, std::string_view name) {
  const json& value = member(row, name);
  // Must come before the is_number_integer() test, which is also true for unsigned numbers: a
  // value above the signed 64-bit maximum would turn negative there and be held to 0.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    return v > static_cast<std::uint64_t>(MAX_TIME) ? MAX_TIME : static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer()) return held(value.get<std::int64_t>(), 0, MAX_TIME);
  const double v = numberOf(value);
  if (!std::isfinite(v) || v <= 0) return 0;
  // Compared as a double first, so the cast only sees values below MAX_TIME; the fraction is cut,
  // 12.7 giving 12.
  return v >= static_cast<double>(MAX_TIME) ? MAX_TIME : static_cast<std::int64_t>(v);
}

std::int64_t ReplyRow::savedInt(const rt::amf3::AmfValue& value, std::int64_t lo, std::int64_t hi,
                                std::int64_t fallback) {
  // This return gives the fallback as it is, while the last line passes it through held(). Pass a
  // fallback inside [lo, hi] so both paths agree.
  if (!value.isNumber()) return fallback;
  const double d = value.numberOr(0);
  // A double beyond the 64-bit range is held to the nearest end, not taken as no number.
  if (value.type() == rt::amf3::AmfType::Double && std::isfinite(d) && std::fabs(d) >= 9.2e18)
    return d < 0 ? lo : hi;
  return held(value.integerOr(fallback), lo, hi);
}

int ReplyRow::intOf(const json& row, std::string_view name) {
  return intValue(ReplyRow::member(row, name));
}

int ReplyRow::intValue(const json& value) {
  // Whole numbers stay exact: a 64-bit integer is held to the range without a trip through double.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    return v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<int>(v);
  }
  // Fractions and texts are converted here; null, flags, objects and arrays become NaN in
  // numberOf() and so 0.
  return toInt32(numberOf(value));
}

std::string ReplyRow::textOf(const json& row, std::string_view name) {
  const json& value = ReplyRow::member(row, name);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number_float()) {
    double v = value.get<double>();
    // Whole doubles of this size convert to 64 bits exactly. Without this branch 100000.0 would
    // come out in its shorter form, "1e+05".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
      return std::to_string(static_cast<std::int64_t>(v));
    }
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough.
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
  }
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_object() || value.is_array()) return value.dump();
  return {};
}

double ReplyRow::realOf(const json& row, std::string_view name) {
  double v = numberOf(ReplyRow::member(row, name));
  return std::isfinite(v) ? v : 0.0;
}

std::optional<double> ReplyRow::chanceOf(const json& row, std::string_view name) {
  const double v = numberOf(ReplyRow::member(row, name));
  // nullopt keeps "no number given" apart from a real 0; a number outside the range is clamped,
  // 1.5 to 1 and -0.2 to 0.
  if (!std::isfinite(v)) return std::nullopt;
  return v < 0 ? 0.0 : v > 1 ? 1.0 : v;
}

// The reference points into `row` or to the shared null, so `row` must outlive it; do not pass a
// temporary and keep the result.
const json& ReplyRow::member(const json& row, std::string_view name) {
  if (!row.is_object()) return nullJson();
  auto it = row.find(name);
  return it == row.end() ? nullJson() : *it;
}

const json& ReplyRow::resultList(const json& reply, std::string_view name) {
  // The nested calls need no checks of their own: a reply without "result" gives null, a null has
  // no members, and the final null is not an array.
  const json& list = member(member(reply, "result"), name);
  return list.is_array() ? list : emptyArray();
}

}  // namespace game
