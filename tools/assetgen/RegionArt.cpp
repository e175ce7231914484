#include "tools/assetgen/RegionArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Canvas RegionArt::card(int width, int height, Rgba colour, const std::string& title,
                       const std::string& caption, int variant) const {
  Canvas c(width, height);
  static const double shades[] = {1.0, 0.82, 1.18, 0.7, 1.3, 0.9};
  Rgba body = colour.shaded(shades[variant % 6]);
  double r = std::min(width, height) / 5.0;
  c.fillRoundedRect(0, 0, width, height, r, body.shaded(0.6));
  double inset = std::max(1.0, std::min(width, height) / 16.0);
  c.fillRoundedRect(inset, inset, width - 2 * inset, height - 2 * inset, r - inset, body);

  // The marker walks round the corners with the frame number.
  double dot = std::max(2.0, std::min(width, height) / 10.0);
  int corner = variant % 4;
  double dx = (corner == 1 || corner == 2) ? width - 2 * dot : 2 * dot;
  double dy = corner >= 2 ? height - 2 * dot : 2 * dot;
  c.fillEllipse(dx, dy, dot, dot, body.shaded(0.45));

  Rgba ink{32, 32, 40, 255};
  int textWidth = std::max(1, width - 4);
  bool twoLines = !caption.empty() && height >= 24;
  int lineHeight = std::max(1, twoLines ? height / 2 - 2 : height - 4);
  Canvas top = _font.render(title, ink, textWidth, lineHeight);
  int topY = twoLines ? std::max(0, height / 2 - top.height()) : (height - top.height()) / 2;
  c.blit(top, std::max(0, (width - top.width()) / 2), topY);
  if (twoLines) {
    Canvas bottom = _font.render(caption, ink, textWidth, lineHeight);
    c.blit(bottom, std::max(0, (width - bottom.width()) / 2), height / 2);
  }
  return c;
}

Canvas RegionArt::blob(int width, int height) {
  Canvas c(width, height);
  double cx = width / 2.0, cy = height / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1) continue;
      c.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * (1 - d) * (1 - d)))});
    }
  return c;
}

}  // namespace assetgen
