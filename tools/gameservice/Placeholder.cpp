/*
 * Paints an RGBA image in memory, choosing each pixel as frame, light stripe or plain base colour,
 * then has stb_image_write encode it as PNG into a string.
 */
#include "tools/gameservice/Placeholder.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace gameservice {

std::string Placeholder::png(int width, int height, std::string_view name) {
  width = std::clamp(width, 1, 2048);
  height = std::clamp(height, 1, 2048);
  // Three bytes of the hash give the colour channels, each 128 to 255. std::hash is not fixed by
  // the standard, so another library may give the same name another colour.
  auto h = std::hash<std::string_view>{}(name);
  // Pastel base colour, a darker frame, lighter stripes.
  std::uint8_t base[3] = {static_cast<std::uint8_t>(128 + (h & 0x7F)),
                          static_cast<std::uint8_t>(128 + ((h >> 8) & 0x7F)),
                          static_cast<std::uint8_t>(128 + ((h >> 16) & 0x7F))};
  // A twentieth of the shorter side, at least 2: a 200 by 100 picture gets 5 pixels.
  int border = std::max(2, std::min(width, height) / 20);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      auto* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      bool frame = x < border || y < border || x >= width - border || y >= height - border;
      // Diagonal bands: with a border of 5 they are 10 wide, so x + y from 0 to 9 is light and 10
      // to 19 plain.
      bool stripe = ((x + y) / std::max(4, border * 2)) % 2 == 0;
      for (int c = 0; c < 3; ++c) {
        int v = base[c];
        if (frame)
          v = v / 2;
        else if (stripe)
          v = std::min(255, v + 40);
        p[c] = static_cast<std::uint8_t>(v);
      }
      p[3] = 255;
    }
  }
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace gameservice
