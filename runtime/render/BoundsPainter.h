#pragma once
// Measures what an object would draw: the bounds, in target pixels, of every vertex it describes.
// The renderer sizes its offscreen passes (masks, shadows) with it.

#include "runtime/display/Painter.h"

namespace rt {

class BoundsPainter : public Painter {
 public:
  /// Bounds of `object` drawn with `matrix` (object space to target pixels), its own transform
  /// included when `includeOwnTransform`. Hidden objects add nothing; clips and masks are ignored, so
  /// the result may be larger than what shows, never smaller.
  static Rect measure(const DisplayObject& object, const Matrix& matrix, bool includeOwnTransform);

  void drawChild(const DisplayObject& child) override;
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const std::uint16_t> indices) override;
  void drawQuad(const Texture* texture, float width, float height,
                const std::array<std::uint32_t, 4>& colors) override;
  void drawText(const TextField& field) override;

 private:
  void add(Point local);

  Matrix _matrix;
  Rect _bounds;
  bool _any = false;
};

}  // namespace rt
