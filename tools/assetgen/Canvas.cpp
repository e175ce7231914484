/*
 * A small software painter on 8-bit RGBA pixels whose colour is not premultiplied by alpha. Shapes
 * are described by an inside test; coverShape() turns that into a coverage from 0 to 1 for each
 * pixel and hands it to a step that paints or erases. blend() is where colours mix, for shapes and
 * copied pictures alike, and it clips to the canvas. The Rgba functions derive new colours from a
 * base one.
 */
#include "tools/assetgen/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {
namespace {

// Flat placeholder art compresses well even at a low level, and the catalogue is rebuilt on every CI
// run: favour speed. Set once before main, since PNGs are written from several threads.
const bool kPngLevelSet = (stbi_write_png_compression_level = 2, true);

}  // namespace

Rgba Rgba::parse(const std::string& hex) {
  // The length is tested first, so an empty string never reaches hex[0]; the digit test keeps out
  // signs and spaces that std::stoi would accept.
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#' ||
      hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    throw std::invalid_argument("bad colour \"" + hex + "\"");
  auto byte = [&](int i) { return static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
  return {byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : std::uint8_t{255}};
}

// Below 1 the factor scales towards black, above 1 it moves towards white, which is reached at 2.
// A channel of 100 becomes 50 at 0.5 and 177 at 1.5; alpha stays.
Rgba Rgba::shaded(double factor) const {
  auto ch = [&](std::uint8_t v) {
    double out = factor < 1 ? v * factor : v + (255 - v) * (factor - 1);
    return static_cast<std::uint8_t>(std::clamp(out, 0.0, 255.0));
  };
  return {ch(r), ch(g), ch(b), a};
}

Rgba Rgba::hueShifted(double degrees) const {
  // Through HSL: the placeholder palettes step hues while keeping each colour's weight.
  double rf = r / 255.0, gf = g / 255.0, bf = b / 255.0;
  double mx = std::max({rf, gf, bf}), mn = std::min({rf, gf, bf}), l = (mx + mn) / 2, d = mx - mn;
  // A grey has no hue to turn, and the divisions by d below need it above zero.
  if (d <= 1e-9) return *this;
  double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  double h = mx == rf ? (gf - bf) / d + (gf < bf ? 6 : 0) : mx == gf ? (bf - rf) / d + 2 : (rf - gf) / d + 4;
  h = std::fmod(h * 60 + degrees, 360.0);
  // std::fmod keeps the sign, so a negative shift can leave the hue below zero.
  if (h < 0) h += 360;
  // Reads one channel off the hue circle, with red and blue a third of a turn to either side of
  // green. Pure red shifted by 120 degrees has l 0.5 and s 1, so q is 1 and p is 0, and it comes
  // out pure green.
  auto channel = [&](double t) {
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    t = std::fmod(t + 1, 1.0);
    double v = t < 1 / 6.0   ? p + (q - p) * 6 * t
               : t < 0.5     ? q
               : t < 2 / 3.0 ? p + (q - p) * (2 / 3.0 - t) * 6
                             : p;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return {channel(h / 360 + 1 / 3.0), channel(h / 360), channel(h / 360 - 1 / 3.0), a};
}

Rgba Rgba::greyed() const {
  // The weights add up to 1, so white stays at 255 and nothing overflows.
  auto v = static_cast<std::uint8_t>(std::lround(0.3 * r + 0.59 * g + 0.11 * b));
  return {v, v, v, a};
}

// Picks a text colour that stands out on this one: yellow weighs about 227 and gets the dark ink,
// pure red about 77 and gets white. Alpha plays no part.
Rgba Rgba::ink() const {
  return 0.3 * r + 0.59 * g + 0.11 * b > 150 ? Rgba{40, 34, 44, 255} : Rgba{255, 255, 255, 255};
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height * 4, 0) {
  if (width < 1 || height < 1) throw std::invalid_argument("canvas size must be positive");
}

// Unlike set() and blend(), this does not check the position; the caller must stay inside the
// canvas.
Rgba Canvas::at(int x, int y) const {
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Canvas::fill(Rgba c) {
  for (std::size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = c.r;
    _pixels[i + 1] = c.g;
    _pixels[i + 2] = c.b;
    _pixels[i + 3] = c.a;
  }
}

// Replaces the pixel, alpha included, where blend() would mix; positions outside are ignored.
void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c, double coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height || coverage <= 0) return;
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  if ((c.a == 255 && coverage >= 1) || p[3] == 0) {  // nothing to mix with: copy
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = static_cast<std::uint8_t>(coverage >= 1 ? c.a : std::lround(c.a * coverage));
    return;
  }
  // Source-over: each colour counts by its own alpha, and dividing by the resulting alpha takes
  // that weight out again. Opaque white at coverage 0.5 over opaque black gives 128 with alpha
  // 255.
  double sa = c.a / 255.0 * coverage, da = p[3] / 255.0;
  double oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
  };
  p[0] = mix(c.r, p[0]);
  p[1] = mix(c.g, p[1]);
  p[2] = mix(c.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

template <class Core, class Inside, class Put>
void Canvas::coverShape(double x0, double y0, double x1, double y1, Core core, Inside inside, Put put) {
  constexpr int kSub = 4;
  // Clipping the bounds here means no time is spent on the parts of a shape that lie off the
  // canvas.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
      iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(_width, static_cast<int>(std::ceil(x1))),
      iy1 = std::min(_height, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      // A pixel in the known core, or whose four corners are inside, is covered whole, so only edge
      // pixels pay for supersampling (a thin concave notch between corners may be missed: the
      // placeholder shapes have none narrower than a pixel).
      if (core(x, y)) {
        put(x, y, 1.0);
        continue;
      }
      if (inside(x, y) && inside(x + 1, y) && inside(x, y + 1) && inside(x + 1, y + 1)) {
        put(x, y, 1.0);
        continue;
      }
      // Sixteen samples, at the centres of a 4x4 grid within the pixel. A straight edge down the
      // middle hits 8 of them, for a coverage of 0.5.
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          hits += inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) ? 1 : 0;
      if (hits) put(x, y, hits / double(kSub * kSub));
    }
}

void Canvas::fillRoundedRect(double x, double y, double w, double h, double radius, Rgba c) {
  // No corner can take more than half the shorter side: a 20x10 rectangle asked for radius 99 gets
  // 5 and has half-round ends.
  double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
  // The cross of two rectangles that the corner arcs do not touch.
  const int ax0 = static_cast<int>(std::ceil(x)), ax1 = static_cast<int>(std::floor(x + w));
  const int ay0 = static_cast<int>(std::ceil(y + r)), ay1 = static_cast<int>(std::floor(y + h - r));
  const int bx0 = static_cast<int>(std::ceil(x + r)), bx1 = static_cast<int>(std::floor(x + w - r));
  const int by0 = static_cast<int>(std::ceil(y)), by1 = static_cast<int>(std::floor(y + h));
  // The bounds above are rounded inwards and the whole pixel must fit between them, so a partly
  // covered pixel is left to the sampling.
  auto core = [=](int px, int py) {
    return (px >= ax0 && px + 1 <= ax1 && py >= ay0 && py + 1 <= ay1) ||
           (px >= bx0 && px + 1 <= bx1 && py >= by0 && py + 1 <= by1);
  };
  fillShape(x, y, x + w, y + h, c, core, [=](double px, double py) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    // How far the point lies beyond the corner's centre, zero between the corners. With x and y 0
    // and radius 5, point (2, 1) gives 3 and 4, and 9 + 16 = 25 is just inside.
    double dx = std::max({x + r - px, 0.0, px - (x + w - r)});
    double dy = std::max({y + r - py, 0.0, py - (y + h - r)});
    return dx * dx + dy * dy <= r * r;
  });
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  auto none = [](int, int) { return false; };
  fillShape(cx - rx, cy - ry, cx + rx, cy + ry, c, none, [=](double px, double py) {
    double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1;
  });
}

void Canvas::fillPolygon(const std::vector<Point>& points, Rgba c) {
  if (points.size() < 3) return;
  double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  auto none = [](int, int) { return false; };
  fillShape(x0, y0, x1, y1, c, none, [&](double px, double py) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point &a = points[i], &b = points[j];
      // Even-odd rule: each edge crossed to the right of the point flips the answer, so doubly
      // enclosed areas are holes. The uneven comparison counts a shared corner once and skips
      // level edges, which would divide by zero.
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  });
}

void Canvas::line(Point a, Point b, double width, Rgba c) {
  double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy), h = width / 2;
  // A line of no length has no direction, so only its round ends are drawn, as a dot.
  if (len > 0) {
    double nx = -dy / len * h, ny = dx / len * h;
    fillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
  }
  fillEllipse(a.x, a.y, h, h, c);
  fillEllipse(b.x, b.y, h, h, c);
}

// Lowers alpha only and leaves the colour: coverage 0.25 takes an alpha of 200 to 150.
void Canvas::erase(int x, int y, double coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t& alpha = _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3];
  alpha = static_cast<std::uint8_t>(std::lround(alpha * (1 - std::clamp(coverage, 0.0, 1.0))));
}

void Canvas::eraseEllipse(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  auto none = [](int, int) { return false; };
  // The same coverage as for painting, so the hole gets equally soft edges.
  coverShape(
      cx - rx, cy - ry, cx + rx, cy + ry, none,
      [=](double px, double py) {
        double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1;
      },
      [&](int x, int y, double k) { erase(x, y, k); });
}

void Canvas::shadeRows(int x0, int y0, int x1, int y1, double top, double bottom) {
  x0 = std::max(0, x0), y0 = std::max(0, y0);
  x1 = std::min(_width, x1), y1 = std::min(_height, y1);
  for (int y = y0; y < y1; ++y) {
    // The last row gets exactly `bottom`: five rows from 1.2 to 0.8 take 1.2, 1.1, 1.0, 0.9 and
    // 0.8. A single row takes `top`, avoiding a division by zero. The steps run over the clipped
    // rows.
    double k = y1 - y0 > 1 ? top + (bottom - top) * (y - y0) / double(y1 - y0 - 1) : top;
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
      if (!p[3]) continue;
      Rgba s = Rgba{p[0], p[1], p[2], p[3]}.shaded(k);
      p[0] = s.r, p[1] = s.g, p[2] = s.b;
    }
  }
}

void Canvas::grey() {
  for (std::size_t i = 0; i < _pixels.size(); i += 4) {
    Rgba g = Rgba{_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]}.greyed();
    _pixels[i] = _pixels[i + 1] = _pixels[i + 2] = g.r;
  }
}

// Uses the source as a stencil: its alpha becomes the coverage and its own colours are ignored.
void Canvas::blitTinted(const Canvas& src, int x, int y, Rgba c) {
  for (int sy = 0; sy < src._height; ++sy)
    for (int sx = 0; sx < src._width; ++sx) {
      std::uint8_t a = src._pixels[(static_cast<std::size_t>(sy) * src._width + sx) * 4 + 3];
      if (a) blend(x + sx, y + sy, c, a / 255.0);
    }
}

void Canvas::blit(const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src._height; ++sy)
    for (int sx = 0; sx < src._width; ++sx) {
      Rgba c = src.at(sx, sy);
      // blend() clips, so the source may hang over any edge; on an empty canvas this copies the
      // visible pixels unchanged.
      if (c.a) blend(x + sx, y + sy, c, 1.0);
    }
}

void Canvas::writePng(const std::filesystem::path& file) const {
  if (!stbi_write_png(file.string().c_str(), _width, _height, 4, _pixels.data(), _width * 4))
    throw std::runtime_error(file.string() + ": cannot write PNG");
}

}  // namespace assetgen
