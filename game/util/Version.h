#pragma once
// Application versions compared part by part as whole numbers: "1.10" is newer than "1.9", "1.13.0"
// equals "1.13", and a version the server sends as a number (1.5) compares as its shortest decimal
// text. A part that is not a number counts as 0 from its first non-digit on ("2b" reads 2, "x" 0);
// missing parts count as 0. The update check and the notices' version window use this one rule.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Version {
 public:
  /// The parts of `text` ("1.13.0" gives 1, 13, 0); surrounding spaces are ignored.
  static std::vector<long long> parts(std::string_view text);
  /// Below 0 when `a` is older than `b`, 0 when they are the same version, above 0 when newer.
  static int compare(std::string_view a, std::string_view b);
  /// The shortest decimal text of a version held as a number (1.13 gives "1.13", 2 gives "2").
  static std::string text(double version);
  /// min <= version <= max, both ends inclusive.
  static bool within(std::string_view version, std::string_view min, std::string_view max) {
    return compare(min, version) <= 0 && compare(version, max) <= 0;
  }
};

}  // namespace game
