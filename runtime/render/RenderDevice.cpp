/*
 * Gives blend modes readable names and intersects pixel rectangles.
 */
#include "runtime/render/RenderDevice.h"

#include <algorithm>

namespace rt {

const char* toString(DrawBlend blend) {
  switch (blend) {
    case DrawBlend::Normal:
      return "normal";
    case DrawBlend::Add:
      return "add";
    case DrawBlend::Multiply:
      return "multiply";
    case DrawBlend::Screen:
      return "screen";
    case DrawBlend::Erase:
      return "erase";
    case DrawBlend::None:
      return "none";
    case DrawBlend::Premultiplied:
      return "premultiplied";
    case DrawBlend::PremultipliedAdd:
      return "premultiplied-add";
    case DrawBlend::MaskIn:
      return "mask-in";
    case DrawBlend::AlphaOnly:
      return "alpha-only";
    case DrawBlend::FillDestAlpha:
      return "fill-dest-alpha";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "?";
}

PixelRect PixelRect::intersection(const PixelRect& o) const {
  int l = std::max(x, o.x), t = std::max(y, o.y);
  int r = std::min(x + width, o.x + o.width), b = std::min(y + height, o.y + o.height);
  // Rectangles that merely touch count as empty: x 0 to 10 and x 10 to 20 give r = l = 10. With x
  // 8 to 18 instead, columns 8 and 9 remain.
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

}  // namespace rt
