#pragma once
// An image that shows a default texture until a picture downloaded from a URL (or read from a file
// URL of the shared storage, the player's own photos) replaces it. The picture is stretched over the image's
// current width and height. A failed download, a reply that is not a picture or an error status leaves the
// image showing what it showed. Optionally keeps the picture in a cache file, so the next load of it needs no
// request.
//
// Held by std::shared_ptr like every display object. Downloads go through platform().http and
// complete between frames; every call is safe from a listener.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Image.h"
#include "runtime/image/ImageCodec.h"

namespace rt {
class UrlLoader;
}

namespace game {

class LoadImage : public rt::Image {
 public:
  /// Where a picture is kept between runs.
  struct Cache {
    /// A folder of the device's shared storage ("/sdcard/..."); empty: the application storage directory.
    std::string sdcardFolder;
    /// The file's name, often made from a server's reply: a name that could leave its folder is
    /// refused, and the picture is then shown but not cached.
    std::string fileName;
    /// Written as JPEG at quality 90 (a JPEG download as it came); else the download as it came.
    bool jpeg = false;
  };

  /// Shows `defaultTexture` at its size until the caller sets another.
  explicit LoadImage(std::shared_ptr<rt::Texture> defaultTexture);
  ~LoadImage() override;

  /// Starts loading the picture at `url`; a load still under way is replaced, and the newest
  /// `clipRect` (the rectangle of the picture to show, in its pixels) and `keepBitmap` apply. With
  /// `cache`, a readable cache file is shown at once without a request; otherwise the downloaded
  /// picture (whole, before any cut) is written there. A cache file that cannot be written is ignored.
  void load(const std::string& url, std::optional<rt::Rect> clipRect = {}, bool keepBitmap = false,
            std::optional<Cache> cache = {});
  /// Whether a download is under way.
  bool loading() const;
  /// The bitmap kept by the last picture shown with keepBitmap (cut when a clip was given), or null.
  /// Valid until the next picture arrives or dispose().
  const rt::Bitmap* getBitData() const { return _bitmap ? &*_bitmap : nullptr; }
  /// Frees the kept bitmap, the current texture and any download under way, then the image.
  void dispose() override;

  /// The largest picture taken from a server or a file: the stage's pixel count, no side over the
  /// stage's height. A larger one is refused from its header, which keeps decoding it on the game's
  /// thread short.
  static constexpr rt::ImageLimit PICTURE_LIMIT{800, 480 * 800};
  /// `bytes` decoded under PICTURE_LIMIT; a refusal is traced with `source` and the reason.
  static std::optional<rt::Bitmap> decodePicture(std::span<const std::uint8_t> bytes,
                                                 const std::string& source);
  /// Whether `url` names a local file ("file://..."): the player's own photos.
  static bool isFileUrl(const std::string& url);
  /// The picture of a file URL, read as a file and never through the network. Only files of the
  /// shared storage folder are read, up to rt::kMaxPictureReplyBytes; anything else is nullopt (traced).
  static std::optional<rt::Bitmap> localPicture(const std::string& url);
  /// What a cache file keeps of a download: the download's own bytes, except that a JPEG cache of a
  /// download in another format is `picture` encoded as JPEG. No PNG is encoded on the game's thread.
  static std::vector<std::uint8_t> cacheBytes(std::span<const std::uint8_t> download,
                                              const rt::Bitmap& picture, bool jpeg);

  /// The `clip` rectangle of `picture` as a bitmap of the rectangle's size at (0, 0); what lies
  /// outside the picture is opaque white. Null for a rectangle with no whole pixel or a side beyond
  /// rt::kMaxImageSide.
  static std::optional<rt::Bitmap> cut(const rt::Bitmap& picture, const rt::Rect& clip);

 private:
  void onComplete();
  void onError();
  void show(rt::Bitmap picture);
  std::optional<std::filesystem::path> cacheFile(const Cache& cache) const;
  void writeCache(std::span<const std::uint8_t> download, const rt::Bitmap& picture);

  std::shared_ptr<rt::UrlLoader> _loader;
  std::optional<rt::Rect> _clip;
  bool _keep = false;
  std::optional<rt::Bitmap> _bitmap;
  std::optional<std::filesystem::path> _cachePath;  // where the download under way is to be kept
  bool _cacheJpeg = false;
};

}  // namespace game
