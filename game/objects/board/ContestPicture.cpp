#include "game/objects/board/ContestPicture.h"

#include "game/Main.h"
#include "game/Platform.h"
#include "runtime/trace/Trace.h"

namespace game {

bool ContestPicture::isSafeName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME || name == "." || name == "..") return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::optional<std::string> ContestPicture::photoUrl(const std::string& filename) {
  if (!isSafeName(filename)) {
    rt::trace("picture", "contest photo name refused: " + filename);
    return std::nullopt;
  }
  return platform().contestUrl + std::string(PHOTO_PATH) + filename;
}

std::optional<std::string> ContestPicture::thumbUrl(const std::string& id) {
  const std::string vopa(Main::VOPA_ID);
  const std::string file = vopa + id + ".img";
  if (!isSafeName(file)) {
    rt::trace("picture", "thumbnail name refused: " + file);
    return std::nullopt;
  }
  return platform().contestUrl + std::string(THUMB_PATH) + vopa + "/" + file;
}

}  // namespace game
