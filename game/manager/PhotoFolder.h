#pragma once
// The device folder of the game's photos, "/sdcard/VOPA_ZELU/", made when the first file is written
// into it. Files are named by a prefix ("FOOD_" dish photos, "KING_" contest winners, "ZELU_" dress-up
// captures, "COOK_" served cakes), the time in milliseconds since the epoch, and ".jpg".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PhotoFolder {
  static constexpr std::string_view PATH = "/sdcard/VOPA_ZELU/";
  static constexpr std::string_view FOOD = "FOOD_";
  static constexpr std::string_view KING = "KING_";
  static constexpr std::string_view ZELU = "ZELU_";
  static constexpr std::string_view COOK = "COOK_";

  /// The device path of a new photo: PATH + prefix + ms + ".jpg".
  static std::string filePath(std::string_view prefix, std::int64_t msSinceEpoch);
  /// The same with the wall clock of this run (the app's date).
  static std::string newFilePath(std::string_view prefix);
  /// Device paths of the folder's files whose names start with `prefix` and end in ".jpg", sorted by
  /// name; empty when the folder does not exist yet.
  static std::vector<std::string> list(std::string_view prefix);
};

}  // namespace game
