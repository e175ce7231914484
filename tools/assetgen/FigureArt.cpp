// The heroine's parts: body-shaped pieces in the colour of the item their label stands for (skin and
// hair of a figure, the clothes of an outfit, an accessory), so two outfits differ at a glance.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/assetgen/RegionArt.h"
#include "tools/assetgen/ShapeKit.h"

namespace assetgen {
// Settles the item number and its colour, then runs one branch of the chain on look.shape. Sizes
// are mostly fractions of w and h, so a part fills a frame of any proportions, and layers go back
// to front: outline, colour, details. A shape that matches no branch leaves the canvas
// transparent.
Canvas RegionArt::part(const Look& look, Rgba colour, int w, int h, const FrameInfo& f) const {
  checkShape("part", look.shape);
  Canvas c(w, h);
  // Both arms of the conditional give a temporary string, and the const reference keeps it alive
  // until the method returns.
  const std::string& shape = look.shape.empty() ? std::string("torso") : look.shape;
  // Tested after checkShape, so the shape name is checked even for a frame that stays empty.
  if (f.label == "none") return c;  // "nothing in the hand" shows nothing
  // A negative item means the frame names none, and its place in the strip stands in: item -1 at
  // index 3 counts as item 3. The number picks the palette colour and also the variants below
  // (bun, stripes, bow).
  int item = f.item >= 0 ? f.item : f.index;
  Rgba col = look.palette.empty() ? colour : paletteColour(look.palette, item, colour);
  Rgba dark = col.shaded(0.66);
  double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0;

  // The ears come first so the head covers their inner part. At w = 100 an ear spans x 2 to 18 and
  // the head's outline starts at 8, so 6 pixels stick out. The outline is the larger dark ellipse
  // showing 2 pixels past the skin.
  if (shape == "head") {
    c.fillEllipse(w * 0.1, cy + h * 0.05, w * 0.08, h * 0.12, dark);  // ears
    c.fillEllipse(w * 0.9, cy + h * 0.05, w * 0.08, h * 0.12, dark);
    c.fillEllipse(cx, cy, w * 0.42, h * 0.47, dark);
    c.fillEllipse(cx, cy, w * 0.4, h * 0.45, col);
    c.fillEllipse(w * 0.26, h * 0.66, w * 0.08, h * 0.05, Rgba{245, 140, 150, 110});  // cheeks
    c.fillEllipse(w * 0.74, h * 0.66, w * 0.08, h * 0.05, Rgba{245, 140, 150, 110});
  } else if (shape == "hairFront") {  // the crown with a fringe over the forehead
    c.fillEllipse(cx, h * 0.55, w * 0.49, h * 0.5, dark);
    c.fillEllipse(cx, h * 0.55, w * 0.47, h * 0.47, col);
    // Odd strands sit 8% of the height higher than even ones, which makes the fringe uneven.
    for (int i = 0; i < 5; ++i)
      shapes::drop(c, w * (0.18 + 0.16 * i), h * 0.98 - (i % 2) * h * 0.08, w * 0.14, h * 0.45, col);
    c.fillEllipse(w * 0.35, h * 0.3, w * 0.15, h * 0.08, Rgba{255, 255, 255, 60});
  } else if (shape == "hairSide") {  // locks at both sides of the face, the forehead left free
    // Each lock takes a fifth of the width, so the middle 60% stays transparent and the face drawn
    // behind shows there.
    c.fillRoundedRect(0, 0, w * 0.2, h, w * 0.1, dark);
    c.fillRoundedRect(w * 0.8, 0, w * 0.2, h, w * 0.1, dark);
    c.fillRoundedRect(w * 0.015, 0, w * 0.17, h * 0.97, w * 0.08, col);
    c.fillRoundedRect(w * 0.815, 0, w * 0.17, h * 0.97, w * 0.08, col);
  } else if (shape == "hairBack") {  // behind the head: a bun or long hair, the figure's choice
    // Odd items get the bun, even ones, item 0 included, the long hair.
    if (item % 2) {
      c.fillEllipse(cx, cy, w * 0.3, h * 0.45, dark);
      c.fillEllipse(cx, cy, w * 0.27, h * 0.41, col);
    } else {
      c.fillRoundedRect(w * 0.04, h * 0.1, w * 0.92, h * 0.9, w * 0.3, dark);
      c.fillRoundedRect(w * 0.07, h * 0.12, w * 0.86, h * 0.85, w * 0.28, col);
    }
  } else if (shape == "eye") {
    // The order matters: white, iris, pupil, then the glint on top. The item's colour reaches the
    // iris alone.
    c.fillEllipse(cx, cy, w * 0.42, h * 0.44, Rgba{255, 255, 255, 255});
    c.fillEllipse(cx, cy + h * 0.04, w * 0.28, h * 0.36, col);
    c.fillEllipse(cx, cy + h * 0.04, w * 0.14, h * 0.18, Rgba{30, 25, 35, 255});
    c.fillEllipse(cx - w * 0.08, cy - h * 0.08, w * 0.07, h * 0.08, Rgba{255, 255, 255, 255});
  } else if (shape == "lash") {
    // Thirteen points along half a sine wave. Since y grows downwards, subtracting the sine lifts
    // the middle: the ends lie at 0.85h and the centre at 0.25h.
    std::vector<Point> arc;
    for (int i = 0; i <= 12; ++i)
      arc.push_back({w * (0.08 + 0.84 * i / 12.0), h * (0.85 - 0.6 * std::sin(i * 3.14159 / 12))});
    // The strokes' round ends close the joints between segments. The 1.5 pixel floor keeps a flat
    // frame readable: at h = 4 a quarter of the height would be only 1.
    for (std::size_t i = 1; i < arc.size(); ++i) c.line(arc[i - 1], arc[i], std::max(1.5, h * 0.25), col);
  } else if (shape == "nose") {
    c.fillEllipse(cx, cy + h * 0.1, w * 0.25, h * 0.22, dark);
  } else if (shape == "mouth") {
    // rfind with position 0 is a prefix test. Otherwise the index picks the form and wraps after
    // five: 0 smile, 1 open, 2 small, 3 flat, 4 wide open, 5 a smile again.
    int form = f.label.rfind("i6_", 0) == 0 ? 0 : f.index % 5;  // i1-i5 expressions; i6_n a smile in colour n
    Rgba lip = f.label.rfind("i6_", 0) == 0 ? paletteColour("bright", item, colour) : Rgba{214, 84, 100, 255};
    if (form == 1 || form == 4) {  // open
      c.fillEllipse(cx, cy, w * (form == 4 ? 0.42 : 0.3), h * 0.42, Rgba{160, 40, 60, 255});
      c.fillEllipse(cx, cy + h * 0.18, w * 0.18, h * 0.16, Rgba{240, 120, 130, 255});
    } else if (form == 2) {  // a little "o"
      c.fillEllipse(cx, cy, w * 0.16, h * 0.3, Rgba{160, 40, 60, 255});
    } else if (form == 3) {  // flat
      c.line({w * 0.25, cy}, {w * 0.75, cy}, std::max(1.5, h * 0.16), lip);
    } else {  // a smile
      // Here the sine is added, so the middle hangs lower than the corners: 0.7h against 0.3h.
      std::vector<Point> arc;
      for (int i = 0; i <= 10; ++i)
        arc.push_back({w * (0.15 + 0.7 * i / 10.0), h * (0.3 + 0.4 * std::sin(i * 3.14159 / 10))});
      for (std::size_t i = 1; i < arc.size(); ++i) c.line(arc[i - 1], arc[i], std::max(1.5, h * 0.18), lip);
    }
  } else if (shape == "mouthInner") {
    c.fillEllipse(cx, cy, w * 0.4, h * 0.4, Rgba{235, 110, 120, 255});
  } else if (shape == "arm" || shape == "leg") {  // a limb, rounded at both ends
    // A radius of half the limb's width makes both ends half circles. The outline is fixed in
    // pixels: an arm at w = 50 is 30 wide with a 27 wide inside, 1.5 of rim on each side.
    double lw = w * (shape == "arm" ? 0.6 : 0.7);
    c.fillRoundedRect(cx - lw / 2, 0, lw, h, lw / 2, dark);
    c.fillRoundedRect(cx - lw / 2 + 1.5, 1, lw - 3, h - 2, lw / 2 - 1.5, col);
  } else if (shape == "sleeve" || shape == "pants") {
    // A sleeve stops at 62% of the height, leaving the lower arm bare, while pants run almost to
    // the bottom.
    double lw = w * 0.86, lh = shape == "sleeve" ? h * 0.62 : h * 0.95;
    // Pants are darkened before their outline and hem are derived, so those come out darker than a
    // sleeve's for the same item.
    Rgba cloth = shape == "pants" ? col.shaded(0.78) : col;
    c.fillRoundedRect(cx - lw / 2, 0, lw, lh, lw * 0.3, cloth.shaded(0.66));
    c.fillRoundedRect(cx - lw / 2 + 1.5, 1, lw - 3, lh - 2.5, lw * 0.28, cloth);
    c.fillRoundedRect(cx - lw / 2, lh - h * 0.12, lw, h * 0.12, 2, cloth.shaded(0.8));  // the hem
  } else if (shape == "shoe") {
    Rgba shoe = col.shaded(0.55);
    c.fillEllipse(cx + w * 0.1, h * 0.62, w * 0.45, h * 0.36, shoe);
    c.fillRoundedRect(w * 0.1, h * 0.05, w * 0.62, h * 0.6, w * 0.2, shoe);
    c.fillRoundedRect(w * 0.05, h * 0.82, w * 0.95, h * 0.16, 2, shoe.shaded(0.6));
  } else if (shape == "hand") {
    // The second letter of the label is the pose, and a shorter label counts as 'a'. Pose 'b'
    // matches none of the tests below and so keeps the bare palm and thumb, as would an unknown
    // letter.
    char pose = f.label.size() > 1 ? f.label[1] : 'a';  // ia, ib, ic, id: open, fist, point, hold
    c.fillEllipse(cx, cy, w * 0.36, h * 0.36, dark);
    c.fillEllipse(cx, cy, w * 0.33, h * 0.33, col);
    if (pose == 'a')
      for (int i = 0; i < 4; ++i) c.fillEllipse(w * (0.22 + 0.19 * i), h * 0.84, w * 0.09, h * 0.14, col);
    if (pose == 'c') c.fillRoundedRect(cx - w * 0.08, cy, w * 0.16, h * 0.5, w * 0.08, col);
    // The hole goes through both palm layers, so it has to follow them; a picture placed behind
    // the hand shows through it.
    if (pose == 'd') c.eraseEllipse(cx + w * 0.1, cy, w * 0.12, h * 0.12);
    c.fillEllipse(w * 0.14, cy - h * 0.05, w * 0.12, h * 0.18, col);  // the thumb
  } else if (shape == "torso" || shape == "top") {
    // Shoulders wider than the waist; a top adds a collar and a seam in the outfit's colour.
    Rgba body = col;
    // The double(h) casts are needed: brace initialisation of a Point rejects a narrowing
    // conversion from a non-constant int.
    std::vector<Point> p = {{w * 0.08, h * 0.2}, {w * 0.3, 0},          {w * 0.7, 0},
                            {w * 0.92, h * 0.2}, {w * 0.82, double(h)}, {w * 0.18, double(h)}};
    std::vector<Point> rim;
    // The outline is the body scaled about the centre. At w = 100 the shoulder moves from x 8 to
    // about 6.3. The top and bottom edges move off the canvas, so no dark line appears there.
    for (Point q : p) rim.push_back({cx + (q.x - cx) * 1.04, cy + (q.y - cy) * 1.02});
    c.fillPolygon(rim, body.shaded(0.66));
    c.fillPolygon(p, body);
    if (shape == "top") {
      c.fillPolygon({{w * 0.36, 0}, {cx, h * 0.3}, {w * 0.64, 0}}, Rgba{255, 255, 255, 230});
      c.fillEllipse(cx, h * 0.5, s * 0.05, s * 0.05, body.shaded(0.6));
      c.fillEllipse(cx, h * 0.72, s * 0.05, s * 0.05, body.shaded(0.6));
      // Items 1, 4, 7 and so on get three stripes, at each quarter of the height.
      if (item % 3 == 1)
        for (int i = 1; i < 4; ++i)
          c.line({w * 0.15, h * i / 4.0}, {w * 0.85, h * i / 4.0}, std::max(1.5, h * 0.05), body.shaded(1.3));
    }
  } else if (shape == "hips" || shape == "skirt") {
    Rgba body = shape == "skirt" ? col.shaded(0.78) : col;
    // The value is taken off both sides of the lower edge, so 0 gives the wide skirt (0.02w to
    // 0.98w) and 0.12 the nearly straight hips (0.14w to 0.86w).
    double flare = shape == "skirt" ? 0.0 : 0.12;
    std::vector<Point> p = {
        {w * 0.16, 0}, {w * 0.84, 0}, {w * (0.98 - flare), double(h)}, {w * (0.02 + flare), double(h)}};
    c.fillPolygon(p, body.shaded(0.66));
    std::vector<Point> in = {
        {w * 0.18, 1}, {w * 0.82, 1}, {w * (0.95 - flare), h - 1.5}, {w * (0.05 + flare), h - 1.5}};
    c.fillPolygon(in, body);
    if (shape == "skirt")
      c.fillRoundedRect(w * 0.16, 0, w * 0.68, h * 0.16, 2, body.shaded(0.7));  // the belt
  } else if (shape == "stick") {
    Rgba tool = col;
    // The handle keeps its fixed brown; the item's colour goes to the star, drawn second to lie
    // over the handle's upper end.
    c.line({w * 0.3, h * 0.95}, {w * 0.6, h * 0.35}, std::max(2.0, w * 0.1), Rgba{150, 110, 70, 255});
    shapes::star(c, w * 0.64, h * 0.24, s * 0.34, s * 0.15, 5, tool);
  } else if (shape == "bracelet") {
    c.fillRoundedRect(0, h * 0.15, w, h * 0.7, h * 0.35, col.shaded(0.7));
    c.fillRoundedRect(1.5, h * 0.25, w - 3, h * 0.5, h * 0.25, col);
    // Half a turn of the hue gives the bead the opposite colour. A grey has no hue to turn, so on
    // a grey bracelet the bead stays grey.
    c.fillEllipse(cx, cy, h * 0.25, h * 0.25, col.hueShifted(180));
  } else if (shape == "earring") {
    c.fillEllipse(cx, h * 0.15, w * 0.18, w * 0.18, col.shaded(0.7));
    shapes::drop(c, cx, h * 0.98, w * 0.7, h * 0.75, col);
  } else if (shape == "glasses") {
    // The radius is at most 0.2w, so the lenses never meet and the bridge keeps a length of at
    // least 0.04w. At 100 by 40 it is 18, and the bridge runs from x 46 to 54.
    double r = std::min(w * 0.2, h * 0.45);
    shapes::ring(c, w * 0.28, cy, r, r * 0.85, std::max(1.5, h * 0.1), col);
    shapes::ring(c, w * 0.72, cy, r, r * 0.85, std::max(1.5, h * 0.1), col);
    c.fillEllipse(w * 0.28, cy, r * 0.9, r * 0.75, col.withAlpha(60));
    c.fillEllipse(w * 0.72, cy, r * 0.9, r * 0.75, col.withAlpha(60));
    c.line({w * 0.28 + r, cy}, {w * 0.72 - r, cy}, std::max(1.5, h * 0.08), col);
  } else if (shape == "headband") {  // a band over the hair; every other one with a bow
    std::vector<Point> arc;
    for (int i = 0; i <= 16; ++i)
      arc.push_back({w * (0.05 + 0.9 * i / 16.0), h * (0.85 - 0.6 * std::sin(i * 3.14159 / 16))});
    for (std::size_t i = 1; i < arc.size(); ++i) c.line(arc[i - 1], arc[i], std::max(3.0, h * 0.2), col);
    // Even items carry the bow: two triangles meeting at one point, with the knot drawn last to
    // hide where they touch.
    if (item % 2 == 0) {
      c.fillPolygon({{w * 0.62, h * 0.3}, {w * 0.82, h * 0.05}, {w * 0.82, h * 0.55}}, col.shaded(0.8));
      c.fillPolygon({{w * 0.62, h * 0.3}, {w * 0.42, h * 0.05}, {w * 0.42, h * 0.55}}, col.shaded(0.8));
      c.fillEllipse(w * 0.62, h * 0.3, s * 0.1, s * 0.1, col);
    }
  }
  return c;
}

}  // namespace assetgen
