#pragma once
// Version texts compared part by part as whole numbers: "1.10" is newer than "1.9", "1.13.0" is the
// same as "1.13". Used by the update check and the notices' version window.

#include <string>
#include <string_view>

namespace game {

class Version {
 public:
  /// Negative when `a` is older than `b`, 0 when they are the same, positive when newer. Missing
  /// parts count as 0; a part's leading digits are its number ("2b" is 2).
  static int compare(std::string_view a, std::string_view b);
  /// Digits separated by single dots, with at least one digit ("1", "1.13", "1.13.0").
  static bool valid(std::string_view text);
  /// min <= version <= max, both ends inclusive.
  static bool within(std::string_view version, std::string_view min, std::string_view max) {
    return compare(min, version) <= 0 && compare(version, max) <= 0;
  }
  /// The shortest decimal text of a version held as a number (1.13 gives "1.13", 2 gives "2").
  static std::string text(double version);
};

}  // namespace game
