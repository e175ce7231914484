#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gameservice {

/// The picture folders the servers serve and write, all inside one root folder of the data folder.
/// A file name from a request is a single safe name: letters, digits, '.', '_' and '-', at most 128
/// characters, never "." or "..". Whatever is served or written is checked to lie inside the root after
/// symbolic links are resolved. Safe to use from several threads (files are replaced by rename).
class PictureStore {
 public:
  /// Folders as URL paths, each ending in '/'.
  static constexpr std::string_view kContestPhotos = "/fileupload/android/vz/";
  static constexpr std::string_view kThumbnails = "/fileupload/android/vz/thumb/C0021/";
  static constexpr std::string_view kNotices = "/upload/notice/";
  static constexpr std::string_view kInstallOffers = "/upload/ad_tez/";
  static constexpr std::string_view kNewGameBanners = "/minigame/mozelu/";
  static constexpr std::string_view kSeriesCards = "/upload/series/";
  static constexpr std::string_view kExitIcons = "/upload/exit_icon/";
  static constexpr std::string_view kHouseAds = "/upload/housead/";

  /// Creates the root and every folder. Throws std::filesystem::filesystem_error.
  explicit PictureStore(const std::filesystem::path& root);

  static bool isSafeName(std::string_view name);
  /// The file behind a URL path: one of the folders above followed by a safe name of a file that
  /// exists inside the root. Nothing for anything else.
  std::optional<std::filesystem::path> resolve(std::string_view urlPath) const;
  /// Writes (replacing) a file; false when the name is unsafe or the write fails.
  bool write(std::string_view folder, std::string_view name, std::string_view bytes) const;
  bool exists(std::string_view folder, std::string_view name) const;
  void remove(std::string_view folder, std::string_view name) const;

  /// "image/png", "image/jpeg" or "application/octet-stream", by the bytes' signature.
  static std::string contentType(std::string_view bytes);
  static bool isPng(std::string_view bytes);
  static bool isJpeg(std::string_view bytes);

 private:
  std::optional<std::filesystem::path> inside(std::string_view folder, std::string_view name) const;
  std::filesystem::path _root;
};

}  // namespace gameservice
