#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Texture.h"

namespace rt {

/// Shows a texture over (0, 0, w, h) of its local space, tinted by a colour (0xffffff: untinted).
class Image : public DisplayObject {
 public:
  /// The size is the texture's (zero without one).
  explicit Image(std::shared_ptr<Texture> texture = nullptr);

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  /// Swaps the picture; the size stays until readjustSize() (frame clips keep their first frame's size).
  void setTexture(std::shared_ptr<Texture> texture);
  /// Takes the current texture's size.
  void readjustSize();

  /// 0xRRGGBB tint of all four corners.
  std::uint32_t color() const { return _colors[0]; }
  void setColor(std::uint32_t c) { _colors.fill(c); }
  /// Corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
  void setVertexColor(int corner, std::uint32_t c) { _colors.at(corner) = c; }
  std::uint32_t vertexColor(int corner) const { return _colors.at(corner); }
  const std::array<std::uint32_t, 4>& vertexColors() const { return _colors; }

  Rect localBounds() const override { return {0, 0, _w, _h}; }
  Rect getBounds(const DisplayObject* targetSpace) const override;
  void draw(Painter& painter) const override;
  /// Adds "color" (0xRRGGBB as a float, for the tint tween).
  std::optional<FloatProperty> findProperty(std::string_view name) override;

 private:
  std::shared_ptr<Texture> _texture;
  float _w = 0, _h = 0;
  std::array<std::uint32_t, 4> _colors{0xffffff, 0xffffff, 0xffffff, 0xffffff};
};

}  // namespace rt
