#pragma once
// A picture in main memory: what decoders produce, encoders take and captures return.

#include <cstdint>
#include <vector>

namespace rt {

/// RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top to bottom, pitch = width * 4.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

}  // namespace rt
