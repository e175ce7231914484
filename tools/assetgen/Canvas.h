#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  /// "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument on anything else.
  static Rgba parse(const std::string& hex);
  Rgba shaded(double factor) const;  // factor < 1 darkens, > 1 lightens; alpha kept
};

/// A CPU picture with the few shapes the placeholder art needs. Shapes are drawn with 4x4 supersampled
/// coverage so edges are smooth and the output does not depend on any library's rasterizer.
class Canvas {
 public:
  Canvas(int width, int height);  // fully transparent

  int width() const { return _width; }
  int height() const { return _height; }
  Rgba at(int x, int y) const;
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }

  void fill(Rgba c);
  void set(int x, int y, Rgba c);  // replaces one pixel; outside the canvas does nothing
  /// Rounded rectangle (radius in pixels, clamped to half the shorter side) blended over the canvas.
  void fillRoundedRect(double x, double y, double w, double h, double radius, Rgba c);
  void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
  /// Copies `src` with its top-left corner at (x, y), blending over what is there; clipped to the canvas.
  void blit(const Canvas& src, int x, int y);
  /// Writes the canvas as PNG; throws std::runtime_error when the file cannot be written.
  void writePng(const std::filesystem::path& file) const;

 private:
  void blend(int x, int y, Rgba c, double coverage);
  template <class Core, class Inside>
  void fillShape(double x0, double y0, double x1, double y1, Rgba c, Core core, Inside inside);

  int _width, _height;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace assetgen
