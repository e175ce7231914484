#include "runtime/render/BitmapSource.h"

#include <algorithm>
#include <cstring>

namespace rt {

void BitmapSource::replaceRect(int x, int y, int width, int height, const Bitmap& part, int inset) {
  const int left = std::max(0, x), right = std::min(_bitmap.width, x + width);
  const int top = std::max(0, y), bottom = std::min(_bitmap.height, y + height);
  for (int row = top; row < bottom && left < right; ++row)
    std::memset(_bitmap.at(left, row), 0, static_cast<size_t>(right - left) * 4);
  const int px = x + inset, py = y + inset;
  const int from = std::max(0, -px), to = std::min(part.width, _bitmap.width - px);
  for (int row = std::max(0, -py); row < part.height && py + row < _bitmap.height && from < to; ++row)
    std::memcpy(_bitmap.at(px + from, py + row), part.at(from, row), static_cast<size_t>(to - from) * 4);
  touch();
}

std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, std::string name) {
  return Texture::fromSource(std::make_shared<BitmapSource>(std::move(bitmap)), std::move(name));
}

}  // namespace rt
