#pragma once
// Where the contest server keeps its pictures: the entries' photos by their `filename`, and the
// players' heroine thumbnails by device id. The names come from the server (and the ids from other
// devices): they go into the address as PictureName says, and a refused one never becomes an address
// (the picture then stays at its default).

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ContestPicture {
  static constexpr std::string_view PHOTO_PATH = "/fileupload/android/vz/";
  static constexpr std::string_view THUMB_PATH = "/fileupload/android/vz/thumb/";
  /// The contest server's address of an entry's photo; nothing (traced) for a refused name.
  static std::optional<std::string> photoUrl(const std::string& filename);
  /// The address of a player's thumbnail: THUMB_PATH, VOPA_ID, "/", VOPA_ID, the id and ".img";
  /// nothing (traced) when that file name is refused.
  static std::optional<std::string> thumbUrl(const std::string& id);
};

}  // namespace game
