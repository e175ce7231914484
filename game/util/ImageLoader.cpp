/*
 * Fetches a picture and puts it on an image held by someone else. A file URL is read on the spot,
 * so even inside the constructor, while other URLs go through a loader whose events arrive later.
 * Both paths end in accept, which cuts, keeps and shows the picture.
 */
#include "game/util/ImageLoader.h"

#include "game/Platform.h"
#include "game/util/LoadImage.h"
#include "runtime/display/Image.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/trace/Trace.h"

namespace game {

ImageLoader::ImageLoader(std::string url, const std::shared_ptr<rt::Image>& image,
                         std::optional<rt::Rect> clipRect)
    : _image(image), _url(std::move(url)) {
  load(clipRect);
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::load(std::optional<rt::Rect> clipRect) {
  _clip = clipRect;
  if (LoadImage::isFileUrl(_url)) {
    // Drops a download under way, whose late reply would otherwise replace the local picture.
    _loader.reset();
    accept(LoadImage::localPicture(_url));
    return;
  }
  if (!platform().http) return;
  _loader = std::make_shared<rt::UrlLoader>(*platform().http);
  _loader->addEventListener(rt::Event::COMPLETE, this, &ImageLoader::onComplete);
  _loader->addEventListener(rt::Event::IO_ERROR, this, &ImageLoader::onError);
  rt::UrlRequest request(_url);
  request.maxReplyBytes = rt::kMaxPictureReplyBytes;
  _loader->load(request);
}

void ImageLoader::onComplete() {
  int status = _loader->status();
  std::optional<rt::Bitmap> picture;
  if (status == 0 || (status >= 200 && status < 300))
    picture = LoadImage::decodePicture(_loader->bytes(), _url);
  accept(std::move(picture));
}

void ImageLoader::accept(std::optional<rt::Bitmap> picture) {
  // cut gives nothing for an unusable rectangle, which then counts as no picture.
  if (picture && _clip) picture = LoadImage::cut(*picture, *_clip);
  _clip.reset();
  if (!picture) {
    rt::trace("picture", "not a picture: " + _url);
    return;
  }
  // Kept even when the image is gone, so getBitData() still has it.
  _bitmap = std::move(picture);
  if (auto image = _image.lock(); image && !image->isDisposed()) {
    image->setTexture(rt::textureFromBitmap(*_bitmap));
  }
}

void ImageLoader::onError() {
  _clip.reset();
}

}  // namespace game
