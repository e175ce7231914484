#pragma once
// The game's two storage folders: the application's private storage directory and a folder that
// stands in for the device's shared storage ("/sdcard"). The host chooses both (--storage and
// --sdcard); tests use temporary folders. Every write is atomic: the bytes go to a temporary file
// in the same folder, are flushed to the disk and renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never half of one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/Result.h"

namespace rt {

class Storage {
 public:
  using Path = std::filesystem::path;

  /// Neither folder needs to exist yet; makeDirs creates them.
  Storage(Path applicationDir, Path sdcardDir);

  const Path& applicationDir() const { return applicationDir_; }
  const Path& sdcardDir() const { return sdcardDir_; }

  /// `name` when it can only ever name a file directly inside a folder: not empty, not "." or "..",
  /// and free of '/', '\\' and NUL. Names that come from outside (servers) go through this before
  /// they are joined to any folder.
  static std::optional<std::string> safeName(std::string_view name);

  /// The file `name` of the application storage directory; nullopt when safeName refuses it.
  std::optional<Path> applicationFile(std::string_view name) const;

  /// Maps a device path "/sdcard/..." (or "/sdcard" itself) into the shared-storage folder:
  /// "/sdcard/VOPA_ZELU/FOOD_1.jpg" -> <sdcard>/VOPA_ZELU/FOOD_1.jpg. "." and ".." are resolved
  /// by their text; nullopt for any other root, a NUL, or a path that would climb out of the folder.
  /// '\\' counts as a separator too, so a name cannot smuggle one past the check.
  std::optional<Path> sdcardFile(std::string_view devicePath) const;

  bool exists(const Path& path) const;
  /// The whole content of a regular file.
  Result<std::vector<std::uint8_t>> readBytes(const Path& path) const;
  /// Replaces the file at `path` with `bytes` atomically (see the top of this file). The folder
  /// must exist. On failure the old file, if any, is unchanged.
  Status writeBytes(const Path& path, std::span<const std::uint8_t> bytes);
  /// Removes a file or an empty folder; removing what is not there succeeds.
  Status remove(const Path& path);
  /// Names of the entries of `folder`, sorted, without the temporary files of unfinished writes.
  Result<std::vector<std::string>> list(const Path& folder) const;
  /// Creates `folder` and any missing parents; an existing folder is fine.
  Status makeDirs(const Path& folder);

  /// Test hook: while on, writeBytes stops after the temporary file is flushed and before the
  /// rename, as a crash at that moment would, and reports a failure.
  void setFailBeforeRenameForTesting(bool on) { failBeforeRename_ = on; }

  /// Temporary files of unfinished writes start with this; list() hides them and the next write of
  /// the same file reuses the name, so a crash leaves at most one behind per file.
  static constexpr std::string_view kTempPrefix = ".~";

 private:
  Path applicationDir_;
  Path sdcardDir_;
  bool failBeforeRename_ = false;
};

}  // namespace rt
