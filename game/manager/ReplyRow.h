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
// A `row` that is not an object has no members. Safe to call from any listener.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

class ReplyRow {
 public:
  static int intOf(const nlohmann::json& row, std::string_view name);
  /// intOf's rule for a value itself (an element of a list).
  static int intValue(const nlohmann::json& value);
  static std::string textOf(const nlohmann::json& row, std::string_view name);
  static double realOf(const nlohmann::json& row, std::string_view name);

  /// The array `result.<name>` of a whole reply, or an empty array when the reply, its `result` or
  /// the member is missing or not of that shape.
  static const nlohmann::json& resultList(const nlohmann::json& reply, std::string_view name);
  /// Member `name` of `row`, or null when it is missing or `row` is not an object.
  static const nlohmann::json& member(const nlohmann::json& row, std::string_view name);
};

}  // namespace game
