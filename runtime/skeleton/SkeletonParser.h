#pragma once
// Reads the skeleton XML of a set into SkeletonData.

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/skeleton/SkeletonData.h"

namespace rt {

/// A skeleton file that cannot be used. The message names the file, the element and the attribute.
class SkeletonParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SkeletonParser {
 public:
  /// Parses `xml`; `fileName` only labels errors. Everything a build relies on is checked here: bone
  /// parents come first, slots name existing bones, display and key indices are in range, child
  /// armatures exist in the set and never contain themselves, key times lie in [0, duration].
  /// Omitted: loop = 1 (plays once), fadeIn = 0, displayIndex = 0, ease = "linear".
  /// Throws SkeletonParseError.
  static SkeletonData parse(std::string_view xml, const std::string& fileName);
};

}  // namespace rt
