#pragma once
// What a display object draws through. The renderer implements it; display objects only describe
// their geometry, so the tree, skeletons and particles stay free of any graphics backend.

#include <array>
#include <cstdint>
#include <span>

#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;
class Texture;
class TextField;

/// One vertex in the local space of the object being drawn. u, v are in [0, 1] across the texture's
/// region; `color` is 0xRRGGBB (the tint), `alpha` in [0, 1].
struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
  std::uint32_t color = 0xffffff;
  float alpha = 1;
};

class Painter {
 public:
  virtual ~Painter() = default;

  /// Draws `child` over what is drawn so far: its transform, alpha and blend mode compose with the
  /// current state; its visibility, clip rectangle, mask and filter are honoured. Containers call it
  /// for each child in order.
  virtual void drawChild(const DisplayObject& child) = 0;

  /// Triangles in the local space of the object being drawn, with the current transform, alpha and
  /// blend mode. `texture` null draws vertex colours only.
  virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices) = 0;

  /// `texture` (null: a solid rectangle) over the local rectangle (0, 0, width, height), trim frame
  /// honoured, one 0xRRGGBB colour per corner: top left, top right, bottom left, bottom right.
  virtual void drawQuad(const Texture* texture, float width, float height,
                        const std::array<std::uint32_t, 4>& colors) = 0;

  /// A text field's text, laid out in its box (0, 0, width, height).
  virtual void drawText(const TextField& field) = 0;
};

}  // namespace rt
