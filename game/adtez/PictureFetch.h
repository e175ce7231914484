#pragma once
// One picture of the maker's promotions (install offers, house ads), read from its cache file when
// there is one, else downloaded and then kept there as PNG. The picture's file name comes from a
// server: a name that could leave the cache folder is refused before anything is read, written or
// downloaded, and any other is percent-encoded in the address.
// The callback runs between frames, never from inside `start`; destroying the fetch (or `cancel`)
// before then drops the picture and calls nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Bitmap.h"

namespace rt {
class UrlLoader;
}

namespace game {

class PictureFetch {
 public:
  /// Where the cache file lives: the application storage with a name prefix, or a folder of the
  /// device's shared storage ("/sdcard/...", ending in '/').
  struct Cache {
    std::string appPrefix;     // application storage: prefix + file name
    std::string sdcardFolder;  // shared storage: folder + file name (when set)
    bool keep = true;          // false: always downloaded, never written
  };
  /// The picture, or none when it could not be had (no such name, download failed, not a picture).
  using Done = std::function<void(std::optional<rt::Bitmap> picture)>;

  PictureFetch() = default;
  ~PictureFetch();
  PictureFetch(const PictureFetch&) = delete;
  PictureFetch& operator=(const PictureFetch&) = delete;

  /// Whether `fileName` is acceptable as a cache file name and in an address (PictureName); in the
  /// address it is percent-encoded.
  static bool safeFileName(const std::string& fileName);

  /// Starts getting `fileName` from `baseUrl` + fileName, or from its cache file. A fetch under way
  /// is dropped first. A refused name calls `done` with none (on the next frame).
  void start(const std::string& baseUrl, const std::string& fileName, const Cache& cache, Done done);
  void cancel();
  bool busy() const { return _busy; }
  /// Whether the last start found its cache file.
  bool fromCache() const { return _fromCache; }

 private:
  std::optional<std::string> cachePathText(const Cache& cache, const std::string& fileName) const;
  void finish(std::optional<rt::Bitmap> picture);
  void onComplete();
  void onError();

  std::shared_ptr<rt::UrlLoader> _loader;
  std::optional<std::string> _cacheFile;  // a path of the storage's own folders
  bool _keep = true;
  Done _done;
  bool _busy = false;
  bool _fromCache = false;
  std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

}  // namespace game
