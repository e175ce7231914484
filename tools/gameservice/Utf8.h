#pragma once

#include <string>
#include <string_view>

namespace gameservice {

/// UTF-8 as the replies need it: every text in a JSON reply must be well-formed UTF-8, or the reply
/// cannot be written at all. Well-formed means the Unicode standard's form: no overlong forms, no
/// surrogates, nothing above U+10FFFF, no cut sequences.
class Utf8 {
 public:
  static bool valid(std::string_view text);
  /// The text with every ill-formed part replaced by U+FFFD (one per maximal ill-formed subpart, as
  /// the Unicode standard recommends); a well-formed text comes back unchanged.
  static std::string repaired(std::string_view text);

 private:
  /// Length of the well-formed sequence at `at`, or 0 when it is ill-formed; `bad` then receives the
  /// length of the maximal ill-formed subpart (at least 1).
  static size_t sequence(std::string_view text, size_t at, size_t& bad);
};

}  // namespace gameservice
