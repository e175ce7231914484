/*
 * Keeps a picture's pixels in memory, drops them after upload when they can be read again, and
 * counts the bytes held across the process. hold() and releaseUploaded() adjust that count in the
 * same step as the bitmap, and the destructor takes off what is left. Edits give up the reload
 * function and end with touch(), which marks the GPU copy as out of date.
 */
#include "runtime/render/BitmapSource.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace rt {

namespace {

// Atomic: pictures are decoded ahead on worker threads, and those sources may die there.
std::atomic<std::size_t> g_heldBytes{0};

}  // namespace

BitmapSource::BitmapSource(Bitmap bitmap, bool premultiplied) : _premultiplied(premultiplied) {
  hold(std::move(bitmap));
}

BitmapSource::BitmapSource(Bitmap bitmap, Reload reload) : _reload(std::move(reload)) {
  hold(std::move(bitmap));
}

BitmapSource::~BitmapSource() {
  g_heldBytes -= _bitmap.pixels.size();
}

std::size_t BitmapSource::heldBytes() {
  return g_heldBytes;
}

// The old size comes off before the move and the new one goes on after it: replacing 400 bytes by
// 100 lowers the count by 300.
void BitmapSource::hold(Bitmap bitmap) {
  g_heldBytes -= _bitmap.pixels.size();
  _bitmap = std::move(bitmap);
  g_heldBytes += _bitmap.pixels.size();
  _width = _bitmap.width;
  _height = _bitmap.height;
}

// The result may point into `scratch`, so it must not outlive the caller's optional.
const Bitmap* BitmapSource::pixels(std::optional<Bitmap>& scratch) const {
  if (!_bitmap.pixels.empty() || !_reload) return &_bitmap;
  scratch = _reload();
  // A file that changed size under us would be sampled with the wrong coordinates: refuse it.
  if (!scratch || scratch->width != _width || scratch->height != _height) return nullptr;
  return &*scratch;
}

void BitmapSource::releaseUploaded() {
  if (!_reload || _bitmap.pixels.empty()) return;
  g_heldBytes -= _bitmap.pixels.size();
  _bitmap = Bitmap();  // frees the memory; the size stays known through _width and _height
}

void BitmapSource::setBitmap(Bitmap bitmap) {
  _reload = nullptr;
  hold(std::move(bitmap));
  touch();
}

void BitmapSource::replaceRect(int x, int y, int width, int height, const Bitmap& part, int inset) {
  // An edit needs the whole picture, so released pixels are read back first; if that fails, the
  // edit starts from a blank bitmap of the known size.
  if (_bitmap.pixels.empty() && _reload) {
    std::optional<Bitmap> scratch;
    const Bitmap* whole = pixels(scratch);
    hold(whole ? std::move(*scratch) : Bitmap(_width, _height));
  }
  _reload = nullptr;
  const int left = std::max(0, x), right = std::min(_bitmap.width, x + width);
  const int top = std::max(0, y), bottom = std::min(_bitmap.height, y + height);
  for (int row = top; row < bottom && left < right; ++row)
    std::memset(_bitmap.at(left, row), 0, static_cast<size_t>(right - left) * 4);
  // A negative start skips the part's first columns: x = -5 with inset 2 gives px = -3, so copying
  // begins at part column 3 and bitmap column 0.
  const int px = x + inset, py = y + inset;
  const int from = std::max(0, -px), to = std::min(part.width, _bitmap.width - px);
  for (int row = std::max(0, -py); row < part.height && py + row < _bitmap.height && from < to; ++row)
    std::memcpy(_bitmap.at(px + from, py + row), part.at(from, row), static_cast<size_t>(to - from) * 4);
  touch();
}

std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, std::string name) {
  return Texture::fromSource(std::make_shared<BitmapSource>(std::move(bitmap)), std::move(name));
}

std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, BitmapSource::Reload reload, std::string name) {
  return Texture::fromSource(std::make_shared<BitmapSource>(std::move(bitmap), std::move(reload)),
                             std::move(name));
}

}  // namespace rt
