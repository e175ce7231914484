#pragma once
// Loads the picture at a URL into an image that someone else owns, and keeps the picture's bitmap
// (for saving it). Starts at once. The picture is stretched over the image's current width and
// height; a failed download, an error status or a reply that is not a picture leaves the image as
// it was. The image is held weakly: an image its owner has let go of is not touched.
//
// Not copyable (its loader calls back into it). Downloads go through platform().http and complete
// between frames.

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Geometry.h"

namespace rt {
class Image;
class UrlLoader;
}  // namespace rt

namespace game {

class ImageLoader {
 public:
  /// Keeps `image` and `url` and starts load(clipRect).
  ImageLoader(std::string url, const std::shared_ptr<rt::Image>& image,
              std::optional<rt::Rect> clipRect = {});
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  /// Starts a new download of the kept URL on a loader of its own; one under way is dropped.
  /// `clipRect` (in the picture's pixels) cuts that rectangle out of the picture.
  void load(std::optional<rt::Rect> clipRect = {});
  /// The bitmap of the last completed download (cut to its clip rectangle), or null before one has
  /// completed. Valid until the next download completes or this loader is destroyed.
  const rt::Bitmap* getBitData() const { return _bitmap ? &*_bitmap : nullptr; }

 private:
  void onComplete();
  void onError();
  /// Shows a picture that arrived (cut to the clip first), or keeps the image as it is for none.
  void accept(std::optional<rt::Bitmap> picture);

  std::weak_ptr<rt::Image> _image;
  std::string _url;
  std::optional<rt::Rect> _clip;
  std::optional<rt::Bitmap> _bitmap;
  std::shared_ptr<rt::UrlLoader> _loader;
};

}  // namespace game
