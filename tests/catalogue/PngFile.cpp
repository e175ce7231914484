/*
 * Decodes an image into one unpadded RGBA buffer, from which crop copies rectangles row by row.
 */
#include "tests/catalogue/PngFile.h"

#include <stb_image.h>

#include <memory>
#include <stdexcept>

namespace zelu::test {

PngFile PngFile::load(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb convert grey or RGB files to RGBA; n still receives the file's own
  // channel count.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.string().c_str(), &w, &h, &n, 4),
                                                 stbi_image_free);
  if (!data) throw std::runtime_error(file.string() + ": does not decode");
  PngFile png;
  png.width = w;
  png.height = h;
  png.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(w) * h * 4);
  return png;
}

std::vector<std::uint8_t> PngFile::crop(int x, int y, int w, int h) const {
  if (x < 0 || y < 0 || x + w > width || y + h > height) throw std::out_of_range("crop outside the picture");
  std::vector<std::uint8_t> out;
  for (int row = y; row < y + h; ++row) {
    // Four bytes a pixel: at width 10, x 2 and row 3 start at byte (30 + 2) * 4 = 128.
    auto begin = rgba.begin() + (static_cast<std::ptrdiff_t>(row) * width + x) * 4;
    out.insert(out.end(), begin, begin + w * 4);
  }
  return out;
}

}  // namespace zelu::test
