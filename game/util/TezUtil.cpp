#include "game/util/TezUtil.h"

#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game {

rt::Bitmap TezUtil::PrismCapture(const rt::DisplayObject& stage, double x, double y, double w, double h) {
  rt::Renderer* renderer = rt::Renderer::primary();
  const int width = static_cast<int>(std::lround(w)), height = static_cast<int>(std::lround(h));
  if (!renderer || width <= 0 || height <= 0) {
    rt::trace("capture", renderer ? "empty rectangle" : "no display: empty capture");
    return {};
  }
  const rt::Bitmap shot = renderer->captureRect(
      stage,
      rt::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
  if (shot.empty()) {
    rt::trace("capture", "the display gives no pixels: empty capture");
    return {};
  }

  std::uint32_t background = 0x000000;
  if (auto* s = dynamic_cast<const rt::Stage*>(&stage)) background = s->color;
  const std::uint8_t bg[3] = {static_cast<std::uint8_t>(background >> 16),
                              static_cast<std::uint8_t>(background >> 8),
                              static_cast<std::uint8_t>(background)};

  // The capture is straight alpha over nothing; the photo is the stage as the player saw it, so it is
  // laid over the stage's colour and comes out opaque, at exactly the size asked.
  rt::Bitmap out(width, height);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      std::uint8_t* d = out.at(col, row);
      if (col < shot.width && row < shot.height) {
        const std::uint8_t* s = shot.at(col, row);
        const int a = s[3];
        for (int c = 0; c < 3; ++c)
          d[c] = static_cast<std::uint8_t>((s[c] * a + bg[c] * (255 - a) + 127) / 255);
      } else {
        for (int c = 0; c < 3; ++c) d[c] = bg[c];
      }
      d[3] = 255;
    }
  return out;
}

}  // namespace game
