#pragma once

#include <array>
#include <cstdint>

#include "runtime/display/DisplayObject.h"

namespace rt {

/// A solid rectangle (0, 0, width, height) in local space, one colour or one per corner.
class Quad : public DisplayObject {
 public:
  Quad(float width, float height, std::uint32_t color = 0xffffff);

  /// 0xRRGGBB. Setting it colours all four corners.
  std::uint32_t color() const { return _colors[0]; }
  void setColor(std::uint32_t c) { _colors.fill(c); }
  /// Corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  void setVertexColor(int corner, std::uint32_t c) { _colors.at(corner) = c; }
  std::uint32_t vertexColor(int corner) const { return _colors.at(corner); }

  /// Resizes the unscaled rectangle.
  void setSize(float width, float height) { _w = width, _h = height; }

  Rect localBounds() const override { return {0, 0, _w, _h}; }
  Rect getBounds(const DisplayObject* targetSpace) const override;
  void draw(Painter& painter) const override;
  /// Adds "color" (0xRRGGBB as a float, for the tint tween).
  std::optional<FloatProperty> findProperty(std::string_view name) override;

 private:
  float _w, _h;
  std::array<std::uint32_t, 4> _colors;
};

}  // namespace rt
