#pragma once
// A picture's file name or a player's id as a server hands it over, on its way into a request address
// or a cache file name. Such a name is one path segment: one that holds a path separator or ".." is
// refused (the picture then stays at its default), and any other is percent-encoded, so that "?", "#",
// "%" or a space cannot change which file the address names.

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct PictureName {
  static constexpr std::size_t MAX_NAME = 255;

  /// 1 to MAX_NAME bytes, without '/', '\\', a NUL or "..".
  static bool acceptable(std::string_view name);
  /// `base` followed by `name` percent-encoded; nothing, with a trace line naming `what`, when the
  /// name is not acceptable.
  static std::optional<std::string> address(const std::string& base, std::string_view name,
                                            std::string_view what);
};

}  // namespace game
