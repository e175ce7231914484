#pragma once
// Comparing drawn frames: whether two pixels match, how many pixels of an area differ between two
// frames, the largest change of a colour channel, and counting the pixels a test picks out.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Geometry.h"

namespace game::testing {

/// A rectangle of whole pixels: left, top, width and height.
struct PixelArea {
  int x = 0, y = 0, w = 0, h = 0;

  /// The pixels whose left or top edge lies inside `r`, as (int) truncates its edges.
  static PixelArea of(const rt::Rect& r) {
    const int left = static_cast<int>(r.x), top = static_cast<int>(r.y);
    return {left, top, static_cast<int>(r.x + r.width) - left, static_cast<int>(r.y + r.height) - top};
  }
  /// The whole of `b`.
  static PixelArea whole(const rt::Bitmap& b) { return {0, 0, b.width, b.height}; }
};

/// Colour only (red, green, blue), or colour and alpha.
enum class Channels { RGB = 3, RGBA = 4 };

/// Whether pixels `p` and `q` match: each channel compared differs by at most `tolerance`.
inline bool sameColour(const std::uint8_t* p, const std::uint8_t* q, int tolerance = 0,
                       Channels channels = Channels::RGB) {
  for (int c = 0; c < static_cast<int>(channels); ++c)
    if (std::abs(p[c] - q[c]) > tolerance) return false;
  return true;
}

/// Whether the pixel at (`x`, `y`) matches between frames `a` and `b`.
inline bool sameColour(const rt::Bitmap& a, const rt::Bitmap& b, int x, int y, int tolerance = 0,
                       Channels channels = Channels::RGB) {
  return sameColour(a.at(x, y), b.at(x, y), tolerance, channels);
}

/// Calls `each(x, y)` for the pixels of `area` that lie inside both `a` and `b`.
template <class Each>
void forEachPixel(const rt::Bitmap& a, const rt::Bitmap& b, PixelArea area, Each each) {
  const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  const int x1 = std::min({area.x + area.w, a.width, b.width});
  const int y1 = std::min({area.y + area.h, a.height, b.height});
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) each(x, y);
}

/// The pixels of `area` (clipped to both frames) that do not match between `a` and `b`.
inline int differing(const rt::Bitmap& a, const rt::Bitmap& b, PixelArea area, int tolerance = 0,
                     Channels channels = Channels::RGB) {
  int n = 0;
  forEachPixel(a, b, area,
               [&](int x, int y) { n += !sameColour(a.at(x, y), b.at(x, y), tolerance, channels); });
  return n;
}

/// The largest change of one colour channel (red, green or blue) between `a` and `b` over `area`.
inline int largestChange(const rt::Bitmap& a, const rt::Bitmap& b, PixelArea area) {
  int most = 0;
  forEachPixel(a, b, area, [&](int x, int y) {
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
  });
  return most;
}

/// The pixels of `area` of `b` that `pick(pixel)` says yes to.
template <class Pick>
int countWhere(const rt::Bitmap& b, PixelArea area, Pick pick) {
  int n = 0;
  forEachPixel(b, b, area, [&](int x, int y) { n += pick(b.at(x, y)) ? 1 : 0; });
  return n;
}

}  // namespace game::testing
