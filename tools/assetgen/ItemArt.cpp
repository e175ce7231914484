// The things a player picks in the shop and sees as prizes: each category drawn as what it is (a face, a
// hat, a table...), so a tab and its cells read without words and two items of a category differ.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/RegionArt.h"
#include "tools/assetgen/ShapeKit.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kInk{70, 60, 70, 255};
const Rgba kWhite{255, 255, 255, 255};

void face(Canvas& c, double cx, double cy, double s, Rgba hair, int variant) {
  Rgba skin = RegionArt::paletteColour("skin", variant, kWhite);
  c.fillEllipse(cx, cy - s * 0.08, s * 0.42, s * 0.4, hair);  // hair behind
  c.fillEllipse(cx, cy + s * 0.04, s * 0.34, s * 0.34, skin.shaded(0.85));
  c.fillEllipse(cx, cy + s * 0.04, s * 0.32, s * 0.32, skin);
  c.fillEllipse(cx, cy - s * 0.24, s * 0.34, s * 0.14, hair);  // fringe
  double eye = s * (0.04 + 0.012 * (variant % 3));
  c.fillEllipse(cx - s * 0.12, cy + s * 0.02, eye, eye * 1.3, kInk);
  c.fillEllipse(cx + s * 0.12, cy + s * 0.02, eye, eye * 1.3, kInk);
  c.fillEllipse(cx - s * 0.2, cy + s * 0.14, s * 0.05, s * 0.03, Rgba{250, 150, 160, 200});
  c.fillEllipse(cx + s * 0.2, cy + s * 0.14, s * 0.05, s * 0.03, Rgba{250, 150, 160, 200});
  if (variant % 2)
    c.fillEllipse(cx, cy + s * 0.2, s * 0.07, s * 0.05, Rgba{200, 70, 90, 255});
  else
    c.line({cx - s * 0.08, cy + s * 0.19}, {cx + s * 0.08, cy + s * 0.19}, std::max(1.5, s * 0.03),
           Rgba{200, 70, 90, 255});
}

void hat(Canvas& c, double cx, double cy, double s, Rgba col) {
  c.fillEllipse(cx, cy + s * 0.18, s * 0.46, s * 0.12, col.shaded(0.7));
  c.fillRoundedRect(cx - s * 0.26, cy - s * 0.3, s * 0.52, s * 0.5, s * 0.2, col);
  c.fillRoundedRect(cx - s * 0.26, cy + s * 0.02, s * 0.52, s * 0.1, 1, col.hueShifted(160));
}

void glasses(Canvas& c, double cx, double cy, double s, Rgba col) {
  double r = s * 0.17, k = std::max(1.5, s * 0.05);
  c.fillEllipse(cx - s * 0.22, cy, r, r * 0.85, Rgba{200, 230, 250, 170});
  c.fillEllipse(cx + s * 0.22, cy, r, r * 0.85, Rgba{200, 230, 250, 170});
  shapes::ring(c, cx - s * 0.22, cy, r, r * 0.85, k, col);
  shapes::ring(c, cx + s * 0.22, cy, r, r * 0.85, k, col);
  c.line({cx - s * 0.06, cy - s * 0.03}, {cx + s * 0.06, cy - s * 0.03}, k, col);
  c.line({cx - s * 0.39, cy - s * 0.04}, {cx - s * 0.47, cy - s * 0.12}, k, col);
  c.line({cx + s * 0.39, cy - s * 0.04}, {cx + s * 0.47, cy - s * 0.12}, k, col);
}

void tool(Canvas& c, double cx, double cy, double s, Rgba col, int variant) {
  // A wand with a star, or a whisk-like spoon: the heroine's hand-held things.
  c.line({cx - s * 0.28, cy + s * 0.36}, {cx + s * 0.12, cy - s * 0.12}, std::max(2.0, s * 0.07),
         col.shaded(0.7));
  if (variant % 2)
    shapes::star(c, cx + s * 0.16, cy - s * 0.18, s * 0.24, s * 0.11, 5, col);
  else
    shapes::heart(c, cx + s * 0.16, cy - s * 0.18, s * 0.42, col);
}

void jewel(Canvas& c, double cx, double cy, double s, Rgba col) {
  shapes::ring(c, cx, cy - s * 0.12, s * 0.14, s * 0.14, std::max(1.5, s * 0.04),
               RegionArt::paletteColour("metal", 0, kWhite));
  c.fillPolygon({{cx, cy + s * 0.02},
                 {cx + s * 0.16, cy + s * 0.18},
                 {cx, cy + s * 0.42},
                 {cx - s * 0.16, cy + s * 0.18}},
                col);
  c.fillPolygon({{cx, cy + s * 0.06}, {cx + s * 0.07, cy + s * 0.16}, {cx, cy + s * 0.24}},
                kWhite.withAlpha(150));
}

void band(Canvas& c, double cx, double cy, double s, Rgba col) {
  shapes::ring(c, cx, cy + s * 0.12, s * 0.38, s * 0.34, std::max(2.0, s * 0.08), col);
  c.fillRoundedRect(cx - s * 0.5, cy + s * 0.12, s, s * 0.4, 0, Rgba{0, 0, 0, 0});
  c.fillEllipse(cx - s * 0.1, cy - s * 0.24, s * 0.12, s * 0.08, col.shaded(1.2));
  c.fillEllipse(cx + s * 0.1, cy - s * 0.24, s * 0.12, s * 0.08, col.shaded(1.2));
}

void wall(Canvas& c, double cx, double cy, double s, Rgba col, int variant) {
  double x0 = cx - s * 0.38, y0 = cy - s * 0.38, side = s * 0.76;
  c.fillRoundedRect(x0, y0, side, side, 2, col);
  for (int i = 0; i < 4; ++i) {
    if (variant % 2)
      c.fillRoundedRect(x0 + side * (0.06 + 0.25 * i), y0, side * 0.12, side, 0, col.shaded(1.2));
    else
      for (int j = 0; j < 4; ++j)
        c.fillEllipse(x0 + side * (0.14 + 0.24 * i), y0 + side * (0.14 + 0.24 * j), side * 0.05, side * 0.05,
                      col.shaded(1.25));
  }
  c.fillRoundedRect(x0, y0 + side * 0.86, side, side * 0.14, 0, col.shaded(0.7));  // skirting
}

void floorPlanks(Canvas& c, double cx, double cy, double s, Rgba col) {
  std::vector<Point> top = {{cx - s * 0.3, cy - s * 0.2},
                            {cx + s * 0.3, cy - s * 0.2},
                            {cx + s * 0.46, cy + s * 0.3},
                            {cx - s * 0.46, cy + s * 0.3}};
  c.fillPolygon(top, col);
  for (int i = 1; i < 4; ++i) {
    double t = i / 4.0;
    c.line({cx - s * 0.3 + s * 0.6 * t, cy - s * 0.2}, {cx - s * 0.46 + s * 0.92 * t, cy + s * 0.3},
           std::max(1.0, s * 0.02), col.shaded(0.7));
  }
  c.fillRoundedRect(cx - s * 0.46, cy + s * 0.3, s * 0.92, s * 0.06, 0, col.shaded(0.6));
}

// The box (x, y, w, h) holds the thing: a square round an icon's middle, or a whole wide picture (a
// table or carpet of the room).
struct Box {
  double x, y, w, h;
};

void table(Canvas& c, Box b, Rgba col, int variant) {
  Rgba leg = col.shaded(0.65);
  double legW = std::max(3.0, std::min(b.w * 0.07, b.h * 0.1)), top = b.y + b.h * 0.32, slab = b.h * 0.14;
  c.fillRoundedRect(b.x + b.w * 0.14, top, legW, b.h * 0.5, 1, leg);
  c.fillRoundedRect(b.x + b.w * 0.86 - legW, top, legW, b.h * 0.5, 1, leg);
  if (variant % 2)
    c.fillEllipse(b.x + b.w / 2, top, b.w * 0.44, slab, col);
  else
    c.fillRoundedRect(b.x + b.w * 0.06, top - slab, b.w * 0.88, slab, 2, col);
  c.fillRoundedRect(b.x + b.w * 0.06, top, b.w * 0.88, slab * 0.3, 0, col.shaded(0.8));
}

void carpet(Canvas& c, Box b, Rgba col, int variant) {
  double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  if (variant % 2) {
    c.fillEllipse(cx, cy, b.w * 0.46, b.h * 0.26, col.shaded(0.75));
    c.fillEllipse(cx, cy, b.w * 0.42, b.h * 0.22, col);
    c.fillEllipse(cx, cy, b.w * 0.24, b.h * 0.12, col.hueShifted(150).shaded(1.1));
  } else {
    c.fillRoundedRect(cx - b.w * 0.4, cy - b.h * 0.24, b.w * 0.8, b.h * 0.48, 2, col);
    c.fillRoundedRect(cx - b.w * 0.3, cy - b.h * 0.15, b.w * 0.6, b.h * 0.3, 2,
                      col.hueShifted(150).shaded(1.1));
    for (int i = 0; i < 7; ++i) {  // the fringe at both ends
      double y = cy - b.h * 0.22 + b.h * 0.07 * i;
      c.line({cx - b.w * 0.46, y}, {cx - b.w * 0.4, y}, 1.2, col.shaded(0.7));
      c.line({cx + b.w * 0.4, y}, {cx + b.w * 0.46, y}, 1.2, col.shaded(0.7));
    }
  }
}

// A heap of `n` coins (1 to 6) round (cx, cy).
void coins(Canvas& c, double cx, double cy, double size, int n) {
  static const double heap[][2] = {{0, 0.2},       {-0.3, 0.2},   {0.3, 0.2},
                                   {-0.15, -0.02}, {0.15, -0.02}, {0, -0.24}};
  for (int i = 0; i < std::clamp(n, 1, 6); ++i) {
    double x = cx + size * heap[i][0] * 1.2, y = cy + size * heap[i][1];
    c.fillEllipse(x, y, size * 0.18, size * 0.18, Rgba{180, 130, 30, 255});
    c.fillEllipse(x, y, size * 0.145, size * 0.145, Rgba{250, 200, 70, 255});
  }
}

}  // namespace

bool RegionArt::item(Canvas& c, const Look& look, const std::string& shape, Rgba col, int w, int h,
                     const FrameInfo& f) const {
  double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;
  if (shape == "hearts") {  // a row of five hearts, as many filled as the frame's number
    double step = w / 5.0, side = std::min(step * 0.92, h * 0.9);
    for (int i = 0; i < 5; ++i)
      shapes::heart(c, step * (i + 0.5), cy, side, i < f.index ? col : Rgba{190, 180, 186, 220});
    return true;
  }
  if (shape == "reward") {  // over a message: a star for a prize, a heap of coins for gold
    if (f.index % 2 == 0) {
      for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        c.line({cx + s * 0.3 * std::cos(a), cy + s * 0.3 * std::sin(a)},
               {cx + s * 0.48 * std::cos(a), cy + s * 0.48 * std::sin(a)}, std::max(2.0, s / 20),
               Rgba{255, 230, 120, 220});
      }
      shapes::star(c, cx, cy, s * 0.42, s * 0.19, 5, Rgba{200, 140, 30, 255});
      shapes::star(c, cx, cy, s * 0.36, s * 0.16, 5, Rgba{255, 210, 60, 255});
    } else {
      coins(c, cx, cy, s, 6);
    }
    return true;
  }
  if (shape == "prize") {  // what a gift box gave: a heap of coins by its amount, or an empty box
    if (f.lang < 0) {
      coins(c, cx, h * 0.42, s * 0.8, std::max(1, 6 - f.index));
    } else {
      c.fillRoundedRect(w * 0.2, h * 0.34, w * 0.6, h * 0.34, s * 0.04, Rgba{200, 170, 130, 255});
      c.fillPolygon({{w * 0.2, h * 0.34}, {w * 0.08, h * 0.2}, {w * 0.44, h * 0.2}, {w * 0.5, h * 0.34}},
                    Rgba{220, 190, 150, 255});
      c.fillPolygon({{w * 0.8, h * 0.34}, {w * 0.92, h * 0.2}, {w * 0.56, h * 0.2}, {w * 0.5, h * 0.34}},
                    Rgba{220, 190, 150, 255});
    }
    text(c, wordsOf(look, f), scriptOf(f.lang), Rgba{110, 60, 30, 255}, Rgba{255, 255, 255, 255}, 4,
         int(h * 0.74), w - 8, int(h * 0.22));
    return true;
  }
  if (shape == "cake") {  // a cake of the six, by the frame's number
    Look cake;
    cake.kind = "food", cake.shape = "cake", cake.palette = "cake";
    FrameInfo g;
    g.item = f.index;
    c.blit(food(cake, col, w, h, g), 0, 0);
    return true;
  }
  static const char* const things[] = {"face", "shirt", "hat",   "glasses", "tool",  "jewel",
                                       "band", "wall",  "floor", "table",   "carpet"};
  if (std::find(std::begin(things), std::end(things), shape) == std::end(things)) return false;
  // A shop cell's picture (a strip of several shapes) lies on a tile, with its number; a tab's and the
  // room's are bare.
  bool cell = !look.shapes.empty();
  if (cell) c.fillRoundedRect(1, 1, w - 2, h - 2, s * 0.18, Rgba{250, 246, 240, 255});
  double k = cell ? s * 0.8 : s;
  int v = f.index;
  if (shape == "face") face(c, cx, cy, k, paletteColour("hair", v, col), v);
  if (shape == "shirt") shapes::shirt(c, cx, cy, k * 0.8, col);
  if (shape == "hat") hat(c, cx, cy, k, col);
  if (shape == "glasses") glasses(c, cx, cy, k, col);
  if (shape == "tool") tool(c, cx, cy, k, col, v);
  if (shape == "jewel") jewel(c, cx, cy, k, col);
  if (shape == "band") band(c, cx, cy, k, col);
  if (shape == "wall") wall(c, cx, cy, k, col, v);
  if (shape == "floor") floorPlanks(c, cx, cy, k, col);
  // A wide picture of no strip of shapes is the room's own table or carpet: it takes the whole picture.
  Box box = !cell && w > 1.5 * h ? Box{0, 0, double(w), double(h)} : Box{cx - k / 2, cy - k / 2, k, k};
  if (shape == "table") table(c, box, col, v);
  if (shape == "carpet") carpet(c, box, col, v);
  if (cell)
    text(c, std::to_string(f.index + 1), Script::Latin, Rgba{90, 90, 100, 220}, {0, 0, 0, 0}, int(w * 0.6),
         int(h * 0.76), int(w * 0.36), int(h * 0.22));
  return true;
}

}  // namespace assetgen
