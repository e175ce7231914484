#pragma once
// Reading one member of a server reply row into a record field. Replies come from outside, so a
// member may be missing, null or of another type than expected; each reader gives a defined value
// instead of throwing:
// - intOf: a number is cut toward zero and held to the 32-bit range; a text is read as a decimal
//   number ("12" -> 12, " 3.9 " -> 3); a missing member, null, a flag, an object, an array, a text
//   that is not a whole number text, NaN and infinities give 0.
// - textOf: a text as it is; a whole number in decimal ("12"), a fraction in its shortest decimal
//   form ("2.5"); a flag as "true"/"false"; an object or array as its JSON text (a look sent as an
//   object instead of its text still reaches the screens); missing or null gives "".
// - realOf: like intOf without the cut and the range; missing or non-numeric gives 0.
// - chanceOf: realOf held to [0, 1], or none when the member holds no number, so the caller keeps
//   its own chance.
// A `row` that is not an object has no members. Safe to call from any listener.
//
// Every number from outside (a reply or the save file) goes through `held`, the one rule that keeps
// it inside the range its use allows, so no sum or product the game makes of it can overflow:
// countOf, amountOf and timeOf for replies, savedInt for the save file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/storage/AmfValue.h"

namespace game {

class ReplyRow {
 public:
  /// Counts (likes, washes, uploads, eaten foods, dishes): far below what any product with the
  /// game's own per-item amounts needs to stay an `int`.
  static constexpr int MAX_COUNT = 1'000'000;
  /// Gold, hearts and experience.
  static constexpr int MAX_AMOUNT = 1'000'000'000;
  /// Seconds of a clock (the server's, the kitchen's fly timer): up to the end of the year 9999, in
  /// 64 bits, so the clock runs past 2038.
  static constexpr std::int64_t MAX_TIME = 253'402'300'799;

  /// The one rule: `value` held to [lo, hi].
  static std::int64_t held(std::int64_t value, std::int64_t lo, std::int64_t hi);
  /// intOf held to [0, max].
  static int countOf(const nlohmann::json& row, std::string_view name, int max = MAX_COUNT);
  /// intOf held to [0, MAX_AMOUNT].
  static int amountOf(const nlohmann::json& row, std::string_view name);
  /// Whole seconds in [0, MAX_TIME], read in 64 bits (as intOf reads otherwise).
  static std::int64_t timeOf(const nlohmann::json& row, std::string_view name);
  /// A saved number (an AMF3 integer, or a whole double) held to [lo, hi]; `fallback` when the value
  /// is no whole number.
  static std::int64_t savedInt(const rt::amf3::AmfValue& value, std::int64_t lo, std::int64_t hi,
                               std::int64_t fallback);

  static int intOf(const nlohmann::json& row, std::string_view name);
  /// intOf's rule for a value itself (an element of a list).
  static int intValue(const nlohmann::json& value);
  static std::string textOf(const nlohmann::json& row, std::string_view name);
  static double realOf(const nlohmann::json& row, std::string_view name);
  static std::optional<double> chanceOf(const nlohmann::json& row, std::string_view name);

  /// The array `result.<name>` of a whole reply, or an empty array when the reply, its `result` or
  /// the member is missing or not of that shape.
  static const nlohmann::json& resultList(const nlohmann::json& reply, std::string_view name);
  /// Member `name` of `row`, or null when it is missing or `row` is not an object.
  static const nlohmann::json& member(const nlohmann::json& row, std::string_view name);
};

}  // namespace game
