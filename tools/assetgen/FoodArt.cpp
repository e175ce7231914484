// Foods, ingredients and utensils: simple shapes in the thing's colour, so a cooking step can be
// followed by eye. The frames of a strip change the way the look's "frames" says: "bite" takes bites
// out of it, "count" leaves one piece fewer each frame, "fill" raises the level, "cut" splits it,
// "open" swings a door open, "close" swings it shut (shut from the eighth frame on), anything else
// steps the colour.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/assetgen/RegionArt.h"
#include "tools/assetgen/ShapeKit.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Fixed colours for parts that must not follow the look's colour.
const Rgba kWhite{255, 255, 255, 255};
const Rgba kMetal{176, 184, 194, 255};

// A cream-coloured panel with one strip across its middle, from 15% to 85% of its width. Bottle
// and bag pass their dark shade, so the strip stands out from the pack's own colour. It blends
// over what is there, so the pack must be drawn first.
void label(Canvas& c, double x, double y, double w, double h, Rgba colour) {
  c.fillRoundedRect(x, y, w, h, std::min(w, h) * 0.2, Rgba{250, 248, 240, 255});
  c.fillRoundedRect(x + w * 0.15, y + h * 0.35, w * 0.7, h * 0.3, h * 0.1, colour);
}

}  // namespace

// Works in three steps: settle the frame mode and colour, let one branch draw the shape, then take
// bites or cuts out of the finished picture. Since the last step only erases pixels, it works on
// shapes that know nothing of it. Each call draws its frame from scratch, so nothing carries over
// from the frame before. A shape without a branch comes back transparent.
Canvas RegionArt::food(const Look& look, Rgba colour, int w, int h, const FrameInfo& f) const {
  checkShape("food", look.shape);
  Canvas c(w, h);
  const std::string& shape = look.shape.empty() ? std::string("ball") : look.shape;
  // A strip needs at least two frames. The flag also guards the division by count - 1 further
  // down.
  bool numbered = f.count > 1;
  // A strip that names no mode steps through colours, and a single picture has no mode. A mode the
  // look does name is kept even for a single picture, which is why many tests below ask for
  // numbered as well.
  const std::string mode = look.frames.empty() ? (numbered ? "variant" : "") : look.frames;
  Rgba col = colour;
  // An item with a palette comes first and keeps its colour through the whole strip. After that
  // only "variant" and "tiers" take a new colour per frame; in other modes the colour holds still,
  // so that just the bite, level or cut changes.
  if (f.item >= 0 && !look.palette.empty())
    col = paletteColour(look.palette, f.item, colour);
  else if ((mode == "variant" || mode == "tiers") && numbered)
    col = paletteColour(look.palette, f.index, colour);
  // Runs from 0 in the first frame to exactly 1 in the last: index 3 of 5 frames gives 0.75. The
  // puddle's filling and the opening door use it.
  double t = numbered ? f.index / double(f.count - 1) : 0;  // how far the strip has run
  double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;
  Rgba dark = col.shaded(0.62), light = col.shaded(1.35);

  if (shape == "berry" || shape == "halfBerry") {
    double bw = w * 0.42, top = h * 0.22, bottom = h * 0.95;
    std::vector<Point> body;
    // The angle climbs to pi and returns, so the points go down the right side and up the left as
    // one closed outline. The factor 1.15 - 0.6p shrinks towards the tip: a quarter of the way
    // through the angle the half width is about 0.75bw, at three quarters only 0.45bw.
    for (int i = 0; i <= 48; ++i) {  // wide shoulders narrowing to a rounded tip; right side, then left
      double a = (i <= 24 ? i : 48 - i) * kPi / 24, p = (1 - std::cos(a)) / 2;
      double dx = bw * std::sin(a) * (1.15 - 0.6 * p);
      body.push_back({i <= 24 ? cx + dx : cx - dx, top + (bottom - top) * p});
    }
    c.fillPolygon(body, dark);
    // The outline is shrunk in place, and a halved berry shrinks the result again, so the factors
    // multiply: the cut face is 0.9 * 0.7 = 0.63 of the outline's width. Each polygon must be
    // filled before the next shrink.
    for (Point& p : body) p = {cx + (p.x - cx) * 0.9, top + 2 + (p.y - top) * 0.94};
    c.fillPolygon(body, col);
    if (shape == "halfBerry") {  // the cut face: pale flesh inside a red rim
      for (Point& p : body) p = {cx + (p.x - cx) * 0.7, top + 5 + (p.y - top) * 0.8};
      c.fillPolygon(body, Rgba{250, 200, 200, 255});
      c.fillEllipse(cx, top + (bottom - top) * 0.4, bw * 0.15, (bottom - top) * 0.25,
                    Rgba{255, 236, 236, 255});
    } else {
      // A step of 2.1 radians is about a third of a turn, so the seeds fall near the centre,
      // right, left and so on while they move down. They look scattered, yet each run draws the
      // same ones.
      for (int i = 0; i < 9; ++i)
        c.fillEllipse(cx + bw * 0.5 * std::sin(i * 2.1), top + (bottom - top) * (0.2 + 0.07 * i), s * 0.025,
                      s * 0.035, Rgba{250, 230, 120, 255});
    }
    Rgba leaf{70, 160, 70, 255};
    // Five leaves, shaded from 0.84 at the left to 1.16 at the right, drawn after the body to
    // cover its upper edge.
    for (int i = -2; i <= 2; ++i)
      c.fillEllipse(cx + i * bw * 0.28, top + 1, bw * 0.22, h * 0.07, leaf.shaded(1.0 + 0.08 * i));
    c.fillRoundedRect(cx - s * 0.03, h * 0.04, s * 0.06, top - h * 0.02, 1, leaf.shaded(0.8));
  } else if (shape == "ball") {
    c.fillEllipse(cx, cy, w * 0.46, h * 0.46, dark);
    c.fillEllipse(cx, cy, w * 0.42, h * 0.42, col);
    c.fillEllipse(cx - w * 0.14, cy - h * 0.15, w * 0.12, h * 0.09, Rgba{255, 255, 255, 110});
  } else if (shape == "cluster") {  // raspberry, blueberries: one piece fewer per frame
    // The order is part of the behaviour: the loop draws the first entries, so pieces vanish from
    // the end of the table. The first six make the normal cluster, and the last three are used
    // only by longer "count" strips.
    static const double spots[][2] = {{0.5, 0.32}, {0.32, 0.45}, {0.68, 0.45}, {0.5, 0.55}, {0.3, 0.68},
                                      {0.7, 0.68}, {0.5, 0.8},   {0.4, 0.3},   {0.6, 0.3}};
    // The last frame of a "count" strip is empty, so seven frames start with six pieces and end
    // with the bare stalk.
    int total = numbered && mode == "count" ? f.count - 1 : 6;
    // The table has nine places. With 12 frames the total is capped at 9, and from index 9 on the
    // count left is zero or less, so the loop draws nothing.
    total = std::clamp(total, 1, int(std::size(spots)));
    int left = numbered && mode == "count" ? total - f.index : total;
    // More than six pieces are drawn smaller, to leave room for the extra ones.
    double r = s * (total > 6 ? 0.14 : 0.17);
    c.fillRoundedRect(cx - s * 0.02, h * 0.05, s * 0.04, h * 0.2, 1, Rgba{90, 140, 60, 255});
    for (int i = 0; i < left; ++i) {
      c.fillEllipse(w * spots[i][0], h * spots[i][1], r, r, dark);
      c.fillEllipse(w * spots[i][0], h * spots[i][1], r * 0.85, r * 0.85, col);
      c.fillEllipse(w * spots[i][0] - r * 0.3, h * spots[i][1] - r * 0.3, r * 0.25, r * 0.2,
                    Rgba{255, 255, 255, 120});
    }
  } else if (shape == "cherry") {
    // A single picture and the first frame show two cherries, each later frame one. The stems are
    // drawn first so that the fruit hides their lower ends.
    bool pair = !(numbered && f.index > 0);
    Rgba stem{110, 150, 60, 255};
    c.line({cx, h * 0.08}, {w * 0.32, h * 0.62}, std::max(2.0, s * 0.05), stem);
    if (pair) c.line({cx, h * 0.08}, {w * 0.7, h * 0.62}, std::max(2.0, s * 0.05), stem);
    for (double x : pair ? std::vector<double>{0.3, 0.7} : std::vector<double>{0.32}) {
      c.fillEllipse(w * x, h * 0.72, s * 0.26, s * 0.24, dark);
      c.fillEllipse(w * x, h * 0.72, s * 0.22, s * 0.2, col);
      c.fillEllipse(w * x - s * 0.08, h * 0.66, s * 0.06, s * 0.05, Rgba{255, 255, 255, 130});
    }
  } else if (shape == "mango") {
    // Every frame after the first shows the same cut fruit; a longer strip does not go on changing
    // it.
    if (numbered && f.index > 0) {  // cut open: the flesh scored in squares
      c.fillEllipse(cx, cy, w * 0.46, h * 0.4, Rgba{120, 160, 60, 255});
      c.fillEllipse(cx, cy, w * 0.42, h * 0.35, col.shaded(1.1));
      for (int i = 1; i < 5; ++i) {
        c.line({w * (0.1 + 0.16 * i), h * 0.2}, {w * (0.1 + 0.16 * i), h * 0.8}, 1.5, dark);
        c.line({w * 0.12, h * (0.1 + 0.16 * i)}, {w * 0.88, h * (0.1 + 0.16 * i)}, 1.5, dark);
      }
    } else {
      c.fillEllipse(cx, cy, w * 0.46, h * 0.4, Rgba{200, 120, 50, 255});
      c.fillEllipse(cx - w * 0.05, cy - h * 0.05, w * 0.38, h * 0.3, col);
      c.fillEllipse(cx + w * 0.2, cy - h * 0.2, w * 0.1, h * 0.08, Rgba{110, 170, 70, 255});
    }
  } else if (shape == "cube") {
    // The three faces share the corner at (cx, cy + 0.2a) and whole edges, so no gap shows between
    // them. Light top, plain left and dark right side put the light at the upper left. Measuring
    // by s keeps the cube regular in an oblong frame.
    double a = s * 0.34;
    c.fillPolygon({{cx - a, cy - a * 0.4}, {cx, cy - a}, {cx + a, cy - a * 0.4}, {cx, cy + a * 0.2}}, light);
    c.fillPolygon({{cx - a, cy - a * 0.4}, {cx, cy + a * 0.2}, {cx, cy + a}, {cx - a, cy + a * 0.4}}, col);
    c.fillPolygon({{cx + a, cy - a * 0.4}, {cx, cy + a * 0.2}, {cx, cy + a}, {cx + a, cy + a * 0.4}}, dark);
  } else if (shape == "tuber") {
    c.fillEllipse(cx, cy, w * 0.47, h * 0.36, dark);
    // Moved up a little, so the dark rim is 9% of the height below and 3% above, which reads as
    // shade underneath.
    c.fillEllipse(cx, cy - h * 0.03, w * 0.43, h * 0.3, col);
    c.fillEllipse(cx - w * 0.1, cy - h * 0.12, w * 0.2, h * 0.06, Rgba{255, 255, 255, 60});
  } else if (shape == "swirl") {  // whipped cream: wide soft tiers with a little curl on top
    // The tiers go from the bottom up, each over the one below, at widths of 1, 0.74 and 0.48.
    for (int i = 0; i < 3; ++i) {
      double k = 1 - i * 0.26, y = h * (0.8 - 0.19 * i);
      c.fillEllipse(cx, y, w * 0.45 * k, h * 0.14, col.shaded(0.85));
      c.fillEllipse(cx, y - h * 0.025, w * 0.43 * k, h * 0.12, col);
      c.fillEllipse(cx - w * 0.12 * k, y - h * 0.06, w * 0.1 * k, h * 0.03, Rgba{255, 255, 255, 120});
    }
    c.fillEllipse(cx + w * 0.04, h * 0.33, w * 0.12, h * 0.08, col);
    c.fillEllipse(cx + w * 0.1, h * 0.27, w * 0.06, h * 0.05, col.shaded(0.92));
  } else if (shape == "pipingBag") {  // a piping bag pointing down, filled with the cream's colour
    c.fillPolygon(
        {{w * 0.1, h * 0.08}, {w * 0.9, h * 0.08}, {cx + w * 0.08, h * 0.8}, {cx - w * 0.08, h * 0.8}},
        Rgba{235, 235, 240, 230});
    // The cream starts at 0.3h, below the top of the bag, and narrows to the same tip. The collar
    // and nozzle come later and cover the ends of both polygons.
    c.fillPolygon(
        {{w * 0.2, h * 0.3}, {w * 0.8, h * 0.3}, {cx + w * 0.08, h * 0.78}, {cx - w * 0.08, h * 0.78}}, col);
    c.fillRoundedRect(w * 0.08, h * 0.02, w * 0.84, h * 0.1, h * 0.04, Rgba{210, 210, 220, 255});
    c.fillPolygon({{cx - w * 0.1, h * 0.78}, {cx + w * 0.1, h * 0.78}, {cx, h * 0.98}},
                  Rgba{190, 196, 206, 255});
    c.fillEllipse(cx, h * 0.97, w * 0.05, h * 0.03, col);
  } else if (shape == "tablet") {  // a chocolate bar of squares; bites eat it from a corner
    double x0 = w * 0.08, y0 = h * 0.12, bw = w * 0.84, bh = h * 0.76;
    c.fillRoundedRect(x0, y0, bw, bh, s * 0.05, dark);
    // The squares leave gaps where the dark base shows as grooves. Steps of 0.24 with squares of
    // 0.2 end at 0.04 + 0.72 + 0.2 = 0.96, so the left and right margins are equal.
    for (int r = 0; r < 3; ++r)
      for (int q = 0; q < 4; ++q)
        c.fillRoundedRect(x0 + bw * (0.04 + q * 0.24), y0 + bh * (0.05 + r * 0.32), bw * 0.2, bh * 0.26, 2,
                          col);
  } else if (shape == "block") {
    double x0 = w * 0.1, y0 = h * 0.3, bw = w * 0.8, bh = h * 0.5;
    c.fillPolygon({{x0, y0}, {x0 + bw * 0.15, y0 - h * 0.15}, {x0 + bw * 1.0, y0 - h * 0.15}, {x0 + bw, y0}},
                  light);
    c.fillRoundedRect(x0, y0, bw, bh, 2, col);
    c.fillRoundedRect(x0, y0 + bh * 0.7, bw, bh * 0.3, 2, dark);
  } else if (shape == "egg") {
    c.fillEllipse(cx, cy + h * 0.04, w * 0.36, h * 0.44, col.shaded(0.85));
    c.fillEllipse(cx, cy + h * 0.04, w * 0.33, h * 0.41, col);
    c.fillEllipse(cx - w * 0.1, cy - h * 0.15, w * 0.08, h * 0.1, Rgba{255, 255, 255, 150});
  } else if (shape == "eggOne") {  // out of its shell: white round a yolk
    // White and yolk have fixed colours; the look's colour plays no part here.
    c.fillEllipse(cx, cy, w * 0.45, h * 0.36, Rgba{250, 250, 244, 255});
    c.fillEllipse(cx, cy, w * 0.2, h * 0.2, Rgba{250, 190, 40, 255});
  } else if (shape == "bottle") {
    double bw = w * 0.6, x0 = cx - bw / 2;
    c.fillRoundedRect(x0, h * 0.35, bw, h * 0.62, bw * 0.2, dark);
    c.fillRoundedRect(x0 + 2, h * 0.35 + 2, bw - 4, h * 0.62 - 4, bw * 0.18, col);
    // The neck reaches down to 0.4h, past the body's top at 0.35h, and the cap overlaps the neck
    // in the same way, so no seam opens between them.
    c.fillRoundedRect(cx - bw * 0.2, h * 0.12, bw * 0.4, h * 0.28, 2, col);
    c.fillRoundedRect(cx - bw * 0.24, h * 0.04, bw * 0.48, h * 0.1, 2, Rgba{80, 80, 90, 255});
    label(c, x0 + bw * 0.1, h * 0.55, bw * 0.8, h * 0.22, dark);
  } else if (shape == "bag") {
    c.fillPolygon({{w * 0.12, h * 0.95}, {w * 0.18, h * 0.2}, {w * 0.82, h * 0.2}, {w * 0.88, h * 0.95}},
                  dark);
    c.fillPolygon({{w * 0.16, h * 0.92}, {w * 0.21, h * 0.23}, {w * 0.79, h * 0.23}, {w * 0.84, h * 0.92}},
                  col);
    c.fillPolygon({{w * 0.18, h * 0.22},
                   {w * 0.3, h * 0.06},
                   {w * 0.5, h * 0.16},
                   {w * 0.7, h * 0.06},
                   {w * 0.82, h * 0.22}},
                  col.shaded(0.85));
    label(c, w * 0.26, h * 0.45, w * 0.48, h * 0.26, dark);
  } else if (shape == "shaker") {
    c.fillRoundedRect(w * 0.18, h * 0.25, w * 0.64, h * 0.72, w * 0.12, dark);
    c.fillRoundedRect(w * 0.22, h * 0.28, w * 0.56, h * 0.66, w * 0.1, col);
    c.fillRoundedRect(w * 0.2, h * 0.06, w * 0.6, h * 0.2, w * 0.08, kMetal);
    for (int i = 0; i < 3; ++i)
      c.fillEllipse(w * (0.35 + 0.15 * i), h * 0.13, s * 0.04, s * 0.04, Rgba{90, 90, 100, 255});
  } else if (shape == "carton") {
    // Only the band across the front takes the look's colour.
    c.fillRoundedRect(w * 0.2, h * 0.32, w * 0.6, h * 0.64, 2, Rgba{240, 240, 240, 255});
    c.fillPolygon({{w * 0.2, h * 0.33}, {cx, h * 0.08}, {w * 0.8, h * 0.33}}, Rgba{225, 225, 225, 255});
    c.fillRoundedRect(w * 0.2, h * 0.55, w * 0.6, h * 0.2, 1, col);
  } else if (shape == "puddle") {  // what lies in a bowl, seen from above; "fill" lets it grow
    // The level starts at 0.35, not 0, so the first frame already shows something; halfway through
    // it is 0.675. A single picture in "fill" mode has t = 0 and stays at the small size.
    double k = mode == "fill" ? 0.35 + 0.65 * t : 1.0;
    c.fillEllipse(cx, cy, w * 0.44 * k, h * 0.3 * k, dark);
    c.fillEllipse(cx, cy - h * 0.02, w * 0.4 * k, h * 0.26 * k, col);
    c.fillEllipse(cx - w * 0.15 * k, cy - h * 0.1 * k, w * 0.1 * k, h * 0.05 * k, Rgba{255, 255, 255, 100});
  } else if (shape == "bowl" || shape == "bowlFront" || shape == "steel") {
    Rgba bowl = shape == "steel" ? kMetal : col;
    if (shape != "bowlFront") {
      c.fillEllipse(cx, h * 0.3, w * 0.48, h * 0.22, bowl.shaded(0.7));
      c.fillEllipse(cx, h * 0.3, w * 0.44, h * 0.18, bowl.shaded(0.5));
    }
    // The wall below the rim; a bowl's front is that wall only, so what lies in the bowl shows above it.
    double top = h * 0.3;
    // Half an ellipse from the left rim through the bottom at 0.95h to the right rim; the polygon
    // closes along a straight line at the rim's height. It covers the lower half of the rim
    // ellipses drawn before it.
    std::vector<Point> body;
    for (int i = 0; i <= 20; ++i) {
      double a = i * 3.14159265 / 20;
      body.push_back({cx - w * 0.48 * std::cos(a), top + (h * 0.95 - top) * std::sin(a)});
    }
    c.fillPolygon(body, bowl);
    c.fillEllipse(cx - w * 0.22, top + (h - top) * 0.3, w * 0.08, (h - top) * 0.18, Rgba{255, 255, 255, 90});
    // Must follow the wall, which would otherwise hide the lower half of the mixture.
    if (shape == "steel" && numbered && f.index > 0)  // the second frame holds the mixture
      c.fillEllipse(cx, h * 0.3, w * 0.4, h * 0.14, Rgba{250, 240, 220, 255});
  } else if (shape == "bowlBack") {  // the far rim of a bowl, its inside in shade
    c.fillEllipse(cx, cy, w * 0.49, h * 0.4, col.shaded(0.75));
    // The inner ellipse sits slightly low, leaving 10% of the height as rim at the far side and 4%
    // at the near side.
    c.fillEllipse(cx, cy + h * 0.03, w * 0.44, h * 0.33, col.shaded(0.5));
  } else if (shape == "shadow") {
    // Black at 70 of 255, so about a quarter of what lies underneath is darkened away.
    c.fillEllipse(cx, cy, w * 0.48, h * 0.3, Rgba{0, 0, 0, 70});
  } else if (shape == "panBack") {
    c.fillEllipse(cx, cy, w * 0.49, h * 0.42, Rgba{60, 60, 68, 255});
    c.fillEllipse(cx, cy + h * 0.03, w * 0.44, h * 0.34, Rgba{90, 90, 100, 255});
  } else if (shape == "panFront") {
    std::vector<Point> body;
    for (int i = 0; i <= 20; ++i) {
      double a = i * 3.14159265 / 20;
      body.push_back({cx - w * 0.49 * std::cos(a), h * 0.1 + h * 0.8 * std::sin(a)});
    }
    c.fillPolygon(body, Rgba{50, 50, 58, 255});
    // Drawn last, over the straight upper edge of the half ellipse, to form the pan's rim.
    c.fillRoundedRect(w * 0.01, h * 0.05, w * 0.98, h * 0.14, h * 0.07, Rgba{120, 120, 130, 255});
  } else if (shape == "handle") {
    c.fillRoundedRect(0, h * 0.2, w, h * 0.6, h * 0.3, col.shaded(0.7));
    c.fillRoundedRect(w * 0.02, h * 0.26, w * 0.96, h * 0.44, h * 0.22, col);
  } else if (shape == "cake" || shape == "sponge" || shape == "creamLayer" || shape == "coated") {
    // A cake seen from the side: its colour is the cake's; cream on top, a sponge layer below. A
    // "tiers" strip is the cake on its plate, seen from higher up: narrower than its picture, its
    // broad top where the pieces and candles go, its foot on the plate's middle; from the fourth
    // cake on it stands taller, its top higher up the picture.
    Rgba sponge{236, 196, 120, 255};
    bool plated = mode == "tiers";
    // Both widths are centred: 0.17 + 0.66 / 2 and 0.06 + 0.88 / 2 each give 0.5, which is where
    // the ellipses below are centred too.
    double x0 = plated ? w * 0.17 : w * 0.06, bw = plated ? w * 0.66 : w * 0.88;
    // The foot stays put when a plated cake grows, so it does not move on its plate: the side is
    // 0.39h tall for the first three cakes and 0.55h from index 3 on.
    double top = plated ? (f.index >= 3 ? h * 0.17 : h * 0.33) : h * 0.3, foot = plated ? h * 0.72 : h * 0.82;
    double ry = plated ? h * 0.15 : h * 0.14,
           footRy = plated ? h * 0.1 : ry;  // the foot as flat as the plate
    // A cream layer lies over the sponge's cut face: its box reaches above the sponge, so the face it
    // covers is lower in its picture.
    if (shape == "creamLayer") top = h * 0.48;
    // Every shade here starts from the lightened coat rather than from col. The foot ellipse comes
    // before the side, so only its lower half shows, as the curved bottom edge.
    if (shape == "coated") {  // a whole cake under its cream coat
      Rgba coat = col.shaded(1.25);
      c.fillEllipse(cx, foot, bw / 2, footRy, coat.shaded(0.72));
      c.fillRoundedRect(x0, top, bw, foot - top, 2, coat.shaded(0.86));
      if (plated && f.index >= 3)  // the line where the second tier stands on the first
        c.fillEllipse(cx, (top + foot) / 2, bw / 2, ry * 0.5, coat.shaded(0.8));
      c.fillEllipse(cx, top, bw / 2, ry, coat.shaded(1.08));
      // Each run starts at the middle line of the top ellipse, so it needs ry just to reach the
      // front edge at the centre; the rest hangs visibly. Plated at h = 100 that is 15 plus 4, 8
      // or 12 pixels. Seven runs end at 0.96 of the width.
      for (int i = 0; i < 7; ++i)  // the coat runs a little down the side
        c.fillRoundedRect(x0 + bw * (0.03 + 0.14 * i), top, bw * 0.09, ry + h * (0.04 + 0.04 * (i % 3)),
                          bw * 0.045, coat.shaded(1.08));
      c.fillEllipse(cx - bw * 0.2, top - ry * 0.3, bw * 0.14, ry * 0.2, Rgba{255, 255, 255, 110});
      // Leaves before the cream code and also before the bite and cut steps, so a coated cake is
      // never bitten or cut by this method.
      return c;
    }
    // A cream layer has no body: below its drips the picture stays transparent, and the sponge
    // behind it shows.
    if (shape != "creamLayer") {
      // A sponge ignores the look's colour, while a cake uses it for its body.
      Rgba body = shape == "sponge" ? sponge : col;
      c.fillEllipse(cx, foot, bw / 2, footRy, body.shaded(0.7));
      c.fillRoundedRect(x0, top, bw, foot - top, 2, body.shaded(0.85));
      c.fillEllipse(cx, top, bw / 2, ry, body.shaded(1.1));
      // Crumb holes in a repeating pattern of three heights: 0.5h, 0.62h and 0.74h.
      if (shape == "sponge")
        for (int i = 0; i < 8; ++i)
          c.fillEllipse(x0 + bw * (0.1 + 0.11 * i), h * (0.5 + 0.12 * (i % 3)), s * 0.03, s * 0.025,
                        sponge.shaded(0.75));
      else
        c.fillRoundedRect(x0, top + (foot - top) * 0.45, bw, h * 0.08, 1,
                          Rgba{250, 246, 236, 255});  // the cream between layers
    }
    if (shape != "sponge") {  // the cream on top with drips over the edge
      // On a cake the cream is a lightened cake colour; a separate layer is the cream itself, so
      // its colour is used unchanged.
      Rgba cream = shape == "creamLayer" ? col : col.shaded(1.45);
      c.fillEllipse(cx, top, bw / 2, shape == "creamLayer" ? h * 0.16 : ry * 1.1, cream);
      // The drip lengths repeat as 0.12h, 0.19h and 0.26h, and their rounded ends come from a
      // radius of half their width.
      for (int i = 0; i < 6; ++i)
        c.fillRoundedRect(x0 + bw * (0.06 + 0.16 * i), top, bw * 0.1, h * (0.12 + 0.07 * (i % 3)), bw * 0.05,
                          cream);
    }
  } else if (shape == "candle") {
    // The digit is the last one of the index, so frame 12 shows a 2. Its box starts at 0.3h,
    // leaving the space above for the flame, and the wick reaches down to 0.32h to meet it.
    if (numbered) {  // a number candle: the frame's digit itself, with a wick and a flame on its top
      c.line({cx, h * 0.22}, {cx, h * 0.32}, std::max(1.0, w * 0.05), Rgba{60, 50, 40, 255});
      text(c, std::to_string(f.index % 10), Script::Latin, col, col.shaded(0.45), 0, int(h * 0.3), w,
           int(h * 0.7));
    } else {
      c.fillRoundedRect(cx - w * 0.22, h * 0.3, w * 0.44, h * 0.68, 2, col);
      for (int i = 0; i < 4; ++i)
        c.line({cx - w * 0.22, h * (0.4 + 0.15 * i)}, {cx + w * 0.22, h * (0.34 + 0.15 * i)},
               std::max(1.5, w * 0.08), kWhite);
    }
    // Shared by both kinds of candle. The smaller pale drop goes over the orange one as the
    // flame's core.
    shapes::drop(c, cx, h * 0.28, w * 0.34, h * 0.26, Rgba{250, 150, 40, 255});
    shapes::drop(c, cx, h * 0.26, w * 0.16, h * 0.14, Rgba{255, 236, 120, 255});
  } else if (shape == "dollop") {  // a piped rosette of cream seen from above: ridges round a peak
    double rx = s * 0.44, ry = s * 0.34;
    c.fillEllipse(cx, cy + ry * 0.2, rx, ry, col.shaded(0.8));
    // Eight ridges, 45 degrees apart, in two alternating shades so they stay distinct. They reach
    // 0.55 + 0.42 = 0.97 of the radius, just inside the base, and the peak drawn afterwards covers
    // the middle.
    for (int i = 0; i < 8; ++i) {
      double a = i * kPi / 4;
      c.fillEllipse(cx + rx * 0.55 * std::cos(a), cy + ry * 0.55 * std::sin(a), rx * 0.42, ry * 0.42,
                    i % 2 ? col : col.shaded(0.92));
    }
    c.fillEllipse(cx, cy, rx * 0.4, ry * 0.4, col.shaded(1.08));
    c.fillEllipse(cx - rx * 0.12, cy - ry * 0.14, rx * 0.14, ry * 0.1, Rgba{255, 255, 255, 150});
  } else if (shape == "powder") {  // a dusting of powder: many small dots over an even haze
    c.fillEllipse(cx, cy, w * 0.46, h * 0.4, col.withAlpha(90));
    // Turning by the golden angle while the radius grows with the square root gives each dot the
    // same share of the area, so they neither crowd the centre nor line up in spokes. The radius
    // runs from 0.11 to 0.99 of the haze's dot area, and the pattern is the same on each run.
    for (int i = 0; i < 40; ++i) {
      double a = i * 2.39996, r = std::sqrt((i + 0.5) / 40.0);
      c.fillEllipse(cx + w * 0.42 * r * std::cos(a), cy + h * 0.36 * r * std::sin(a), s * 0.03, s * 0.03,
                    col);
    }
  } else if (shape == "drizzle") {  // syrup run over the top in loops
    // Successive loops shift left and right by 0.08w, get narrower and move down, so they read as
    // one thread running to and fro.
    for (int i = 0; i < 5; ++i) {
      double y = h * (0.25 + 0.12 * i);
      shapes::ring(c, cx + (i % 2 ? w * 0.08 : -w * 0.08), y, w * (0.3 - 0.02 * i), h * 0.08,
                   std::max(2.0, s * 0.07), col);
    }
  } else if (shape == "dish") {
    c.fillEllipse(cx, cy + h * 0.05, w * 0.49, h * 0.42, col.shaded(0.75));
    c.fillEllipse(cx, cy, w * 0.48, h * 0.4, col);
    c.fillEllipse(cx, cy, w * 0.34, h * 0.26, col.shaded(0.92));
    // A "dirty" strip has spots on its first frame only; the frames after it show the plain dish.
    // The colour stays the same, since this mode does not step through the palette.
    if (numbered && mode == "dirty" && f.index == 0)  // a dirty dish before washing
      for (int i = 0; i < 5; ++i)
        c.fillEllipse(w * (0.3 + 0.1 * i), h * (0.4 + 0.08 * (i % 2)), s * 0.08, s * 0.05,
                      Rgba{150, 100, 60, 200});
  } else if (shape == "box") {  // an appliance: oven, cooler, range, drawer
    // The border is measured by s, so it is equally thick on all four sides of an oblong
    // appliance: 3 pixels at 200 by 100.
    c.fillRoundedRect(0, 0, w, h, s * 0.06, col.shaded(0.6));
    c.fillRoundedRect(s * 0.03, s * 0.03, w - s * 0.06, h - s * 0.06, s * 0.05, col);
    c.fillRoundedRect(w * 0.12, h * 0.3, w * 0.76, h * 0.56, s * 0.04, col.shaded(0.5));
    c.fillRoundedRect(w * 0.16, h * 0.34, w * 0.68, h * 0.48, s * 0.03, Rgba{60, 50, 60, 255});
    for (int i = 0; i < 3; ++i)
      c.fillEllipse(w * (0.3 + 0.2 * i), h * 0.15, s * 0.05, s * 0.05, Rgba{80, 80, 90, 255});
  } else if (shape == "door") {  // swings open (ever narrower) or shut (ever wider) as the frames run
    // Opening follows t and so ends at 0.15 in the last frame, however long the strip. Closing
    // follows the index instead: index 3 gives about 0.51, index 7 gives 1, and the min holds the
    // door shut in later frames.
    double k = mode == "open"    ? 1 - 0.85 * t
               : mode == "close" ? std::min(1.0, 0.15 + 0.85 * f.index / 7.0)
                                 : 1.0;
    // Everything is placed from x = 0 with widths taken from dw, so the left edge acts as the
    // hinge and panel, window and grip narrow together.
    double dw = w * k;
    c.fillRoundedRect(0, 0, dw, h, s * 0.05, col.shaded(0.65));
    c.fillRoundedRect(2, 2, dw - 4, h - 4, s * 0.04, col);
    // A nearly edge-on door loses its window. In an eight-frame "open" strip index 5 (0.39) still
    // has it and index 6 (0.27) does not.
    if (dw > w * 0.3)
      c.fillRoundedRect(dw * 0.12, h * 0.15, dw * 0.76, h * 0.55, s * 0.03, Rgba{140, 190, 220, 200});
    c.fillRoundedRect(dw * 0.2, h * 0.8, dw * 0.6, h * 0.07, h * 0.03, kMetal);
  } else if (shape == "kettle") {
    c.fillEllipse(cx, h * 0.6, w * 0.36, h * 0.34, col.shaded(0.7));
    c.fillEllipse(cx, h * 0.58, w * 0.33, h * 0.31, col);
    c.fillPolygon(
        {{cx + w * 0.25, h * 0.55}, {w * 0.97, h * 0.3}, {w * 0.97, h * 0.38}, {cx + w * 0.28, h * 0.72}},
        col.shaded(0.8));
    c.line({cx - w * 0.22, h * 0.3}, {cx + w * 0.2, h * 0.3}, std::max(2.0, s * 0.06), Rgba{60, 60, 70, 255});
    c.fillEllipse(cx, h * 0.26, s * 0.06, s * 0.05, Rgba{60, 60, 70, 255});
  } else if (shape == "sieve") {
    // The handle comes first, so the round frame covers its inner end.
    c.line({cx + w * 0.3, cy}, {w * 0.98, cy - h * 0.1}, std::max(2.0, s * 0.08), Rgba{90, 90, 100, 255});
    c.fillEllipse(cx - w * 0.08, cy, w * 0.38, h * 0.38, kMetal);
    c.fillEllipse(cx - w * 0.08, cy, w * 0.33, h * 0.33, Rgba{210, 214, 220, 255});
    // The outer wires are shorter, so they stay inside the round mesh: half lengths of 0.28h in
    // the middle and 0.2h at the sides.
    for (int i = -2; i <= 2; ++i)
      c.line({cx - w * 0.08 + i * w * 0.1, cy - h * 0.28 + std::abs(i) * h * 0.04},
             {cx - w * 0.08 + i * w * 0.1, cy + h * 0.28 - std::abs(i) * h * 0.04}, 1, kMetal);
  } else if (shape == "whisk") {
    c.fillRoundedRect(cx - w * 0.1, h * 0.6, w * 0.2, h * 0.38, w * 0.08, col);
    // Three loops of equal height and growing width share one centre, which looks like wires
    // bulging around the stem.
    for (int i = 0; i < 3; ++i)
      shapes::ring(c, cx, h * 0.33, w * (0.12 + 0.12 * i), h * 0.3, std::max(1.5, s * 0.05),
                   kMetal.shaded(0.8));
    c.fillRoundedRect(cx - 1.5, h * 0.05, 3, h * 0.58, 1, kMetal);
  } else if (shape == "spatula") {
    c.fillRoundedRect(cx - w * 0.08, h * 0.45, w * 0.16, h * 0.53, w * 0.06, col.shaded(0.7));
    c.fillRoundedRect(cx - w * 0.32, h * 0.02, w * 0.64, h * 0.46, w * 0.25, col);
  } else if (shape == "knife") {
    c.fillPolygon({{cx - w * 0.2, h * 0.02},
                   {cx + w * 0.25, h * 0.08},
                   {cx + w * 0.25, h * 0.62},
                   {cx - w * 0.2, h * 0.62}},
                  Rgba{216, 222, 230, 255});
    c.fillRoundedRect(cx - w * 0.18, h * 0.62, w * 0.36, h * 0.36, w * 0.1, Rgba{120, 80, 50, 255});
  } else if (shape == "board") {
    c.fillRoundedRect(0, 0, w, h, s * 0.1, col.shaded(0.7));
    c.fillRoundedRect(s * 0.03, s * 0.03, w - s * 0.06, h - s * 0.06, s * 0.09, col);
    for (int i = 1; i < 4; ++i)
      c.line({w * 0.1, h * i / 4.0}, {w * 0.9, h * i / 4.0 + 2}, 1.5, col.shaded(0.85));
    // Cut last, because the middle grain line ends near this spot and would otherwise paint into
    // the hole.
    c.eraseEllipse(w * 0.92, h * 0.5, s * 0.035, s * 0.035);
  } else if (shape == "cup") {
    // The glass is partly transparent. The drink is a smaller polygon inside it, and the straw
    // goes over both, so it is visible down its whole length.
    c.fillPolygon({{w * 0.18, h * 0.2}, {w * 0.82, h * 0.2}, {w * 0.7, h * 0.96}, {w * 0.3, h * 0.96}},
                  Rgba{230, 240, 250, 200});
    c.fillPolygon({{w * 0.21, h * 0.35}, {w * 0.79, h * 0.35}, {w * 0.69, h * 0.92}, {w * 0.31, h * 0.92}},
                  col);
    c.line({w * 0.6, h * 0.02}, {w * 0.52, h * 0.45}, std::max(2.0, s * 0.06), Rgba{240, 80, 100, 255});
  } else if (shape == "lip") {
    c.fillEllipse(cx, cy, w * 0.46, h * 0.36, col.shaded(0.7));
    c.fillEllipse(cx, cy, w * 0.42, h * 0.3, col);
    c.line({w * 0.1, cy}, {w * 0.9, cy}, std::max(1.5, h * 0.06), col.shaded(0.5));
  } else if (shape == "fly") {
    // The wings come before the body, which covers the place where they join it.
    c.fillEllipse(cx - w * 0.12, cy - h * 0.2, w * 0.18, h * 0.3, Rgba{220, 235, 250, 200});
    c.fillEllipse(cx + w * 0.12, cy - h * 0.2, w * 0.18, h * 0.3, Rgba{220, 235, 250, 200});
    c.fillEllipse(cx, cy + h * 0.1, w * 0.22, h * 0.3, Rgba{50, 50, 60, 255});
    c.fillEllipse(cx - w * 0.14, cy + h * 0.05, s * 0.08, s * 0.08, Rgba{200, 40, 40, 255});
  } else if (shape == "faucet") {
    c.fillRoundedRect(cx - w * 0.12, h * 0.4, w * 0.24, h * 0.58, 3, kMetal);
    c.fillRoundedRect(w * 0.05, h * 0.28, w * 0.9, h * 0.16, h * 0.08, kMetal.shaded(1.1));
    c.fillRoundedRect(w * 0.05, h * 0.28, w * 0.16, h * 0.36, 3, kMetal);
    c.fillEllipse(cx, h * 0.16, w * 0.18, h * 0.07, Rgba{80, 140, 220, 255});
  } else if (shape == "pad") {
    c.fillRoundedRect(w * 0.05, h * 0.4, w * 0.9, h * 0.55, s * 0.12, col);
    // The green layer overlaps the lower one by 0.06h, so the two rounded blocks join without a
    // gap.
    c.fillRoundedRect(w * 0.05, h * 0.1, w * 0.9, h * 0.36, s * 0.12, Rgba{90, 170, 90, 255});
  } else if (shape == "topping") {  // decorations: a different little thing for each item
    int item = f.item >= 0 ? f.item : f.index;
    // The kinds repeat every five items, so item 7 is a flower like item 2. The colour was already
    // chosen above, so two items of the same kind can still differ.
    switch (item % 5) {
      case 0:
        shapes::star(c, cx, cy, s * 0.44, s * 0.2, 5, col);
        break;
      case 1:
        shapes::heart(c, cx, cy, s * 0.85, col);
        break;
      case 2:
        // Petals 1.2566 radians (72 degrees) apart. Neighbouring centres are about 0.26s from each
        // other with a radius of 0.18s, so the petals overlap, and the yellow middle closes the
        // gap at the centre.
        for (int i = 0; i < 5; ++i)
          c.fillEllipse(cx + s * 0.22 * std::cos(i * 1.2566), cy + s * 0.22 * std::sin(i * 1.2566), s * 0.18,
                        s * 0.18, col);
        c.fillEllipse(cx, cy, s * 0.14, s * 0.14, Rgba{250, 220, 80, 255});
        break;
      case 3:
        c.fillEllipse(cx, cy, s * 0.42, s * 0.42, dark);
        c.fillEllipse(cx, cy, s * 0.37, s * 0.37, col);
        break;
      default:
        c.fillRoundedRect(cx - s * 0.12, cy - s * 0.4, s * 0.24, s * 0.8, s * 0.1, col);
        c.line({cx - s * 0.12, cy - s * 0.1}, {cx + s * 0.12, cy - s * 0.25}, 2, kWhite);
        c.line({cx - s * 0.12, cy + s * 0.2}, {cx + s * 0.12, cy + s * 0.05}, 2, kWhite);
    }
  }

  // Frame n repeats the bites of the frames before it and adds one; frame 0 is whole. With y
  // downwards, -0.6 radians lies at the upper right and later bites go clockwise: at 100 by 100
  // the first is near (90, 23) with radius 20. Their centres are about 26 apart there, so
  // neighbouring bites run together.
  if (numbered && mode == "bite") {  // a bite more each frame, round the upper right edge
    double r = s * 0.2;
    for (int i = 0; i < f.index; ++i) {
      double a = -0.6 + i * 0.55;
      c.eraseEllipse(cx + w * 0.48 * std::cos(a), cy + h * 0.48 * std::sin(a), r, r);
    }
  }
  // Frame n has n gaps and so n + 1 equal pieces: at w = 90, index 2 cuts at x 30 and 60.
  if (numbered && mode == "cut" && f.index > 0) {  // cut into pieces: gaps open across the shape
    for (int i = 1; i <= f.index; ++i) {
      double x = w * i / (f.index + 1.0);
      for (int y = 0; y < h; ++y)
        for (int dx = -1; dx <= 1; ++dx) c.set(int(x) + dx, y, Rgba{0, 0, 0, 0});
    }
  }
  return c;
}

}  // namespace assetgen
