/*
 * Refuses names that are not a single path segment and appends the others, percent-encoded, to a
 * base address.
 */
#include "game/util/PictureName.h"

#include "runtime/net/UrlRequest.h"
#include "runtime/trace/Trace.h"

namespace game {

bool PictureName::acceptable(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME) return false;
  // The length 3 is given because the NUL would otherwise end the literal.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

std::optional<std::string> PictureName::address(const std::string& base, std::string_view name,
                                                std::string_view what) {
  if (!acceptable(name)) {
    rt::trace("picture", std::string(what) + " name refused: " + std::string(name));
    return std::nullopt;
  }
  // Only the name is encoded; base keeps its slashes and punctuation.
  return base + rt::urlEncode(std::string(name));
}

}  // namespace game
