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
  Rgba shaded(double factor) const;       // factor < 1 darkens, > 1 lightens; alpha kept
  Rgba hueShifted(double degrees) const;  // the same lightness and saturation, the hue turned
  Rgba greyed() const;                    // its lightness in grey, alpha kept
  Rgba withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  /// Black or white, whichever reads better on this colour.
  Rgba ink() const;
};

struct Point {
  double x = 0, y = 0;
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
  /// A polygon of any shape (even-odd rule) blended over the canvas.
  void fillPolygon(const std::vector<Point>& points, Rgba c);
  /// A straight stroke of the given width with round ends.
  void line(Point a, Point b, double width, Rgba c);
  /// Makes the ellipse transparent (a bite, a hole), with a smooth rim.
  void eraseEllipse(double cx, double cy, double rx, double ry);
  /// Multiplies the colour of the rows y0..y1 of the rectangle by a shade running from `top` to
  /// `bottom` (Rgba::shaded factors): a soft vertical gradient over whatever is drawn there.
  void shadeRows(int x0, int y0, int x1, int y1, double top, double bottom);
  /// Every pixel in its grey, alpha kept (a locked button's picture).
  void grey();
  /// Draws `src` with every pixel in colour `c`, keeping its alpha (a shadow or outline of text).
  void blitTinted(const Canvas& src, int x, int y, Rgba c);
  /// Copies `src` with its top-left corner at (x, y), blending over what is there; clipped to the canvas.
  void blit(const Canvas& src, int x, int y);
  /// Writes the canvas as PNG; throws std::runtime_error when the file cannot be written.
  void writePng(const std::filesystem::path& file) const;

 private:
  void blend(int x, int y, Rgba c, double coverage);
  void erase(int x, int y, double coverage);
  // Calls put(x, y, coverage) for every pixel the shape touches.
  template <class Core, class Inside, class Put>
  void coverShape(double x0, double y0, double x1, double y1, Core core, Inside inside, Put put);
  template <class Core, class Inside>
  void fillShape(double x0, double y0, double x1, double y1, Rgba c, Core core, Inside inside) {
    coverShape(x0, y0, x1, y1, core, inside, [&](int x, int y, double k) { blend(x, y, c, k); });
  }

  int _width, _height;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace assetgen
