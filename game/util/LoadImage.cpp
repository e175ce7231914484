/*
 * Shows a default texture until load() brings a picture from a cache file, a local file or a
 * download. The first two are read and shown before load() returns; a download ends later in
 * onComplete or onError. Its settings wait meanwhile in _clip, _keep, _cachePath and _cacheJpeg,
 * which belong to the newest call. Pictures from all three sources pass through decodePicture,
 * which applies the size limit, and then through show, which cuts the picture, keeps it if asked
 * and sets the texture.
 */
#include "game/util/LoadImage.h"

#include <algorithm>
#include <cmath>

#include "game/Platform.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {
constexpr int JPEG_QUALITY = 90;

/// A reply with a status is a picture only when the status says success; file URLs have none (0).
bool replyOk(int status) {
  return status == 0 || (status >= 200 && status < 300);
}
}  // namespace

LoadImage::LoadImage(std::shared_ptr<rt::Texture> defaultTexture) : rt::Image(std::move(defaultTexture)) {}

LoadImage::~LoadImage() = default;

bool LoadImage::loading() const {
  return _loader && _loader->isLoading();
}

std::optional<rt::Bitmap> LoadImage::cut(const rt::Bitmap& picture, const rt::Rect& clip) {
  int cx = static_cast<int>(std::lround(clip.x)), cy = static_cast<int>(std::lround(clip.y));
  int w = static_cast<int>(std::lround(clip.width)), h = static_cast<int>(std::lround(clip.height));
  // Checked before the bitmap is made, so an empty or huge clip allocates nothing.
  if (w <= 0 || h <= 0 || w > rt::kMaxImageSide || h > rt::kMaxImageSide) return std::nullopt;
  rt::Bitmap out(w, h);
  std::fill(out.pixels.begin(), out.pixels.end(), std::uint8_t{255});
  // The columns of the result that the picture covers. For a picture 100 wide, a clip at x 80 of
  // width 50 gives 0 to 20, and one at x -10 gives 10 to 50; the other columns stay white.
  int x0 = std::max(0, -cx), x1 = std::min(w, picture.width - cx);
  for (int y = std::max(0, -cy); y < std::min(h, picture.height - cy); ++y) {
    // Without overlap the count below would be zero or negative, and a negative one would wrap to
    // a huge size_t.
    if (x1 <= x0) break;
    const std::uint8_t* src = picture.at(cx + x0, cy + y);
    std::copy(src, src + static_cast<size_t>(x1 - x0) * 4, out.at(x0, y));
  }
  return out;
}

std::optional<rt::Bitmap> LoadImage::decodePicture(std::span<const std::uint8_t> bytes,
                                                   const std::string& source) {
  auto picture = rt::decodeImage(bytes, PICTURE_LIMIT);
  if (!picture) rt::trace("picture", "refused (" + rt::lastImageError() + "): " + source);
  return picture;
}

bool LoadImage::isFileUrl(const std::string& url) {
  return url.starts_with("file://");
}

std::optional<rt::Bitmap> LoadImage::localPicture(const std::string& url) {
  const rt::Storage* storage = platform().storage;
  if (!storage || !isFileUrl(url)) return std::nullopt;
  std::error_code ec;
  // Links and ".." are resolved before the comparison, so it sees where the file really lies; the
  // weak form also takes a path that does not exist.
  const auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(storage->sdcardDir()), ec);
  const auto file = std::filesystem::weakly_canonical(std::filesystem::path(url.substr(7)), ec);
  // Compared name by name, not as text: with the folder /sdcard, /sdcard2/a.jpg already differs at
  // "sdcard2" and is refused, while /sdcard/a.jpg matches the whole folder.
  const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  if (ec || end != folder.end() || file == folder) {
    rt::trace("picture", "refused (not a file of the shared storage): " + url);
    return std::nullopt;
  }
  // The length is asked before reading, so an overlong file is not brought into memory.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec) || size > rt::kMaxPictureReplyBytes) {
    rt::trace("picture", "refused (missing, not a file or too long): " + url);
    return std::nullopt;
  }
  auto bytes = storage->readBytes(file);
  if (!bytes) {
    rt::trace("picture", "unreadable: " + url);
    return std::nullopt;
  }
  return decodePicture(bytes.value(), url);
}

std::vector<std::uint8_t> LoadImage::cacheBytes(std::span<const std::uint8_t> download,
                                                const rt::Bitmap& picture, bool jpeg) {
  // A JPEG is made in a few milliseconds; a PNG of a photo takes longer than a frame can give, so a
  // PNG cache keeps a JPEG download as it came (every reader of the cache takes both formats).
  if (jpeg && !rt::isJpegData(download)) return rt::encodeJpeg(picture, JPEG_QUALITY);
  return std::vector<std::uint8_t>(download.begin(), download.end());
}

std::optional<std::filesystem::path> LoadImage::cacheFile(const Cache& cache) const {
  rt::Storage* storage = platform().storage;
  if (!storage || !rt::Storage::safeName(cache.fileName)) return std::nullopt;
  if (cache.sdcardFolder.empty()) return storage->applicationFile(cache.fileName);
  return storage->sdcardFile(cache.sdcardFolder + "/" + cache.fileName);
}

void LoadImage::load(const std::string& url, std::optional<rt::Rect> clipRect, bool keepBitmap,
                     std::optional<Cache> cache) {
  _clip = clipRect;
  _keep = keepBitmap;
  // A path left by an older load would send this picture to the wrong cache file.
  _cachePath.reset();
  if (cache) {
    _cachePath = cacheFile(*cache);
    _cacheJpeg = cache->jpeg;
    if (!_cachePath) {
      rt::trace("picture", "cache name refused, not cached: " + cache->fileName);
    } else if (platform().storage->exists(*_cachePath)) {
      auto bytes = platform().storage->readBytes(*_cachePath);
      std::optional<rt::Bitmap> picture;
      if (bytes) picture = decodePicture(*bytes, _cachePath->string());
      if (picture) {
        if (_loader) _loader->close();  // an older request must not cover the cached picture
        _cachePath.reset();
        show(std::move(*picture));
        return;
      }
      // _cachePath stays set, so the new download overwrites the bad file.
      rt::trace("picture", "cache file unreadable, downloading again: " + _cachePath->string());
    }
  }
  if (isFileUrl(url)) {
    if (_loader) _loader->close();
    _cachePath.reset();
    if (auto picture = localPicture(url)) {
      show(std::move(*picture));
    } else {
      onError();
    }
    return;
  }
  if (!platform().http) return;
  // Listeners are added only to a new loader: one kept after an error has them already.
  if (!_loader) {
    _loader = std::make_shared<rt::UrlLoader>(*platform().http);
    _loader->addEventListener(rt::Event::COMPLETE, this, &LoadImage::onComplete);
    _loader->addEventListener(rt::Event::IO_ERROR, this, &LoadImage::onError);
  }
  rt::UrlRequest request(url);
  request.maxReplyBytes = rt::kMaxPictureReplyBytes;
  _loader->load(request);
}

void LoadImage::onComplete() {
  std::optional<rt::Bitmap> picture;
  if (replyOk(_loader->status())) picture = decodePicture(_loader->bytes(), _loader->request().url);
  if (!picture) {
    rt::trace("picture", "not a picture: " + _loader->request().url);
    onError();
    return;
  }
  // Done before the loader is let go, since the bytes come from it, and before show, which takes
  // the picture over and may cut it.
  if (_cachePath) writeCache(_loader->bytes(), *picture);
  _loader.reset();  // the dispatcher keeps it alive until this listener returns
  _cachePath.reset();
  show(std::move(*picture));
}

void LoadImage::onError() {
  // The image keeps what it shows; the loader stays for the next load.
  _clip.reset();
  _cachePath.reset();
}

void LoadImage::writeCache(std::span<const std::uint8_t> download, const rt::Bitmap& picture) {
  // _cachePath is set only when there is a storage, so the pointer is not null here.
  rt::Storage& storage = *platform().storage;
  const auto bytes = cacheBytes(download, picture, _cacheJpeg);
  rt::Status made = storage.makeDirs(_cachePath->parent_path());
  // When the folder cannot be made, the write is not tried and the failed status is passed on;
  // either failure ends in the trace line alone.
  rt::Status written = made ? storage.writeBytes(*_cachePath, bytes) : made;
  rt::trace("picture", (written ? "cached " : "not cached ") + _cachePath->string());
}

void LoadImage::show(rt::Bitmap picture) {
  if (_clip) {
    auto part = cut(picture, *_clip);
    _clip.reset();
    // An unusable clip leaves the texture and the kept bitmap as they were.
    if (!part) return;
    picture = std::move(*part);
  }
  if (_keep) {
    // Copied, because the pixels are moved into the texture below.
    _bitmap = picture;
  } else {
    _bitmap.reset();  // a kept bitmap of an older picture would no longer match what is shown
  }
  setTexture(rt::textureFromBitmap(std::move(picture)));
}

void LoadImage::dispose() {
  _loader.reset();
  _bitmap.reset();
  setTexture(nullptr);
  rt::Image::dispose();
}

}  // namespace game
