/*
 * Builds small marks from filled polygons, ellipses, rounded rectangles and thick lines, painting
 * straight onto the caller's canvas. The functions keep no state between calls and take their
 * proportions from the size or box they are given, so a mark scales as a whole. Within a function
 * the order of the fills matters: rims and backing shapes go down first and later fills cover all
 * but their edges. Angles follow the canvas, where y grows downward, so a negative sine points up.
 */
#include "tools/assetgen/ShapeKit.h"

#include <cmath>

namespace assetgen::shapes {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The arch runs from angle pi to 2 pi in 12 steps of 15 degrees, over the top because the sine is
// negative there. Its legs end at 0.46 of the size while the body starts at 0.42, so the body,
// painted afterwards, hides the leg ends.
void padlock(Canvas& c, double x, double y, double size, Rgba colour) {
  double s = size;
  Rgba shackle{120, 120, 130, 255};
  // The shackle as a stroked arch, so the lock can sit on a button without punching through it.
  double r = s * 0.24, w = std::max(2.0, s * 0.11);
  Point prev{x + s * 0.5 - r, y + s * 0.46};
  for (int i = 0; i <= 12; ++i) {
    double a = kPi + i * kPi / 12;
    Point next{x + s * 0.5 + r * std::cos(a), y + s * 0.3 + r * std::sin(a)};
    // The first step draws the left leg, from 0.46 up to the height where the arch begins.
    if (i == 0) next.y = y + s * 0.3;
    c.line(prev, next, w, shackle);
    prev = next;
  }
  c.line(prev, {x + s * 0.5 + r, y + s * 0.46}, w, shackle);
  c.fillRoundedRect(x + s * 0.12, y + s * 0.42, s * 0.76, s * 0.56, s * 0.1, colour.shaded(0.7));
  c.fillRoundedRect(x + s * 0.16, y + s * 0.46, s * 0.68, s * 0.48, s * 0.08, colour);
  c.fillEllipse(x + s * 0.5, y + s * 0.64, s * 0.07, s * 0.07, Rgba{70, 60, 40, 255});
  c.fillRoundedRect(x + s * 0.47, y + s * 0.66, s * 0.06, s * 0.16, 1, Rgba{70, 60, 40, 255});
}

// Both strokes meet at (0.4, 0.8) of the square, which makes the corner. The width stays at 2 or
// more, so small ticks remain visible.
void tick(Canvas& c, double x, double y, double size, Rgba colour) {
  double w = std::max(2.0, size * 0.16);
  c.line({x + size * 0.15, y + size * 0.55}, {x + size * 0.4, y + size * 0.8}, w, colour);
  c.line({x + size * 0.4, y + size * 0.8}, {x + size * 0.88, y + size * 0.22}, w, colour);
}

// Two circles make the lobes and a triangle the point. With size 100 the radius is 27, the
// triangle's top corners lie 51.3 from the centre and the circles reach 52.7, so the corners
// barely show.
void heart(Canvas& c, double cx, double cy, double size, Rgba colour) {
  double r = size * 0.27;
  c.fillEllipse(cx - r * 0.95, cy - size * 0.12, r, r, colour);
  c.fillEllipse(cx + r * 0.95, cy - size * 0.12, r, r, colour);
  c.fillPolygon({{cx - r * 1.9, cy - size * 0.06}, {cx + r * 1.9, cy - size * 0.06}, {cx, cy + size * 0.44}},
                colour);
  c.fillEllipse(cx - r * 1.0, cy - size * 0.2, r * 0.35, r * 0.25, Rgba{255, 255, 255, 120});
}

void star(Canvas& c, double cx, double cy, double outer, double inner, int points, Rgba colour) {
  std::vector<Point> p;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up and alternates outer and inner radius: 5 points give 10 corners, 36
    // degrees apart.
    double a = -kPi / 2 + i * kPi / points, r = i % 2 ? inner : outer;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.fillPolygon(p, colour);
}

void crown(Canvas& c, double cx, double cy, double size, Rgba colour) {
  double w = size * 0.9, h = size * 0.6, x = cx - w / 2, y = cy - h / 2;
  c.fillPolygon({{x, y + h},
                 {x, y + h * 0.15},
                 {x + w * 0.25, y + h * 0.5},
                 {x + w * 0.5, y},
                 {x + w * 0.75, y + h * 0.5},
                 {x + w, y + h * 0.15},
                 {x + w, y + h}},
                colour);
  c.fillRoundedRect(x, y + h * 0.8, w, h * 0.2, 1, colour.shaded(0.75));
  c.fillEllipse(cx, y + h * 0.62, size * 0.06, size * 0.06, Rgba{220, 60, 80, 255});
}

void arrow(Canvas& c, int w, int h, Rgba colour, bool down) {
  double s = std::min(w, h);
  // Centres the largest square that fits: a 100 x 40 canvas gives a side of 40 with x0 = 30 and y0
  // = 0.
  double x0 = (w - s) / 2.0, y0 = (h - s) / 2.0;
  // The right-pointing outline in fractions of the square; pointing down swaps the axes.
  const double outline[][2] = {{0.08, 0.36}, {0.55, 0.36}, {0.55, 0.12}, {0.95, 0.5},
                               {0.55, 0.88}, {0.55, 0.64}, {0.08, 0.64}};
  std::vector<Point> p;
  for (const auto& q : outline) {
    const double along = q[0], across = q[1];
    p.push_back(down ? Point{x0 + s * across, y0 + s * along} : Point{x0 + s * along, y0 + s * across});
  }
  std::vector<Point> rim;
  // Grows the outline by 8% about the square's centre. The tip at 0.95 moves to 0.986, so the rim
  // still fits inside the canvas.
  for (Point q : p) rim.push_back({q.x + (q.x - x0 - s / 2) * 0.08, q.y + (q.y - y0 - s / 2) * 0.08});
  c.fillPolygon(rim, colour.shaded(0.55));
  c.fillPolygon(p, colour);
}

// The triangle's base sits just above the circle's centre, where the circle is nearly as wide, so
// the sides join smoothly. The tip shows only if height exceeds width, since the circle alone is
// already width tall.
void drop(Canvas& c, double cx, double bottom, double width, double height, Rgba colour) {
  double r = width / 2;
  c.fillEllipse(cx, bottom - r, r, r, colour);
  c.fillPolygon({{cx - r * 0.98, bottom - r * 1.1}, {cx, bottom - height}, {cx + r * 0.98, bottom - r * 1.1}},
                colour);
}

// Joins 32 short strokes, the last ending at angle 2 pi where the first began. Stroking leaves the
// inside untouched and keeps one line width even when rx and ry differ.
void ring(Canvas& c, double cx, double cy, double rx, double ry, double width, Rgba colour) {
  Point prev{cx + rx, cy};
  for (int i = 1; i <= 32; ++i) {
    Point next{cx + rx * std::cos(i * kPi / 16), cy + ry * std::sin(i * kPi / 16)};
    c.line(prev, next, width, colour);
    prev = next;
  }
}

void shirt(Canvas& c, double cx, double cy, double size, Rgba colour) {
  double s = size, x = cx - s / 2, y = cy - s / 2;
  std::vector<Point> p = {{x + s * 0.3, y + s * 0.08},  {x + s * 0.7, y + s * 0.08},
                          {x + s, y + s * 0.3},         {x + s * 0.86, y + s * 0.48},
                          {x + s * 0.76, y + s * 0.42}, {x + s * 0.76, y + s * 0.95},
                          {x + s * 0.24, y + s * 0.95}, {x + s * 0.24, y + s * 0.42},
                          {x + s * 0.14, y + s * 0.48}, {x, y + s * 0.3}};
  std::vector<Point> rim;
  // The rim is the outline scaled by 1.08 about the centre, so at size 100 the sleeves reach 54 to
  // each side instead of 50. Leave that margin when placing a shirt.
  for (Point q : p) rim.push_back({cx + (q.x - cx) * 1.08, cy + (q.y - cy) * 1.08});
  c.fillPolygon(rim, colour.shaded(0.6));
  c.fillPolygon(p, colour);
  c.fillEllipse(cx, y + s * 0.1, s * 0.12, s * 0.07, colour.shaded(0.6));
}

}  // namespace assetgen::shapes
