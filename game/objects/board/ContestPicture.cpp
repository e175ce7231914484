/*
 * Joins the contest server's base address, a fixed folder and a file name into a picture's
 * address, leaving it to PictureName::address whether the name gives one at all.
 */
#include "game/objects/board/ContestPicture.h"

#include "game/Main.h"
#include "game/Platform.h"
#include "game/util/PictureName.h"

namespace game {

std::optional<std::string> ContestPicture::photoUrl(const std::string& filename) {
  return PictureName::address(platform().contestUrl + std::string(PHOTO_PATH), filename, "contest photo");
}

std::optional<std::string> ContestPicture::thumbUrl(const std::string& id) {
  const std::string vopa(Main::VOPA_ID);
  return PictureName::address(platform().contestUrl + std::string(THUMB_PATH) + vopa + "/",
                              vopa + id + ".img", "thumbnail");
}

}  // namespace game
