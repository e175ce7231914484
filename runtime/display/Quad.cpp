/*
 * Draws a rectangle by giving the painter a null texture with the stored size and corner colours,
 * and offers the colour to tweens as a float.
 */
#include "runtime/display/Quad.h"

#include "runtime/display/Painter.h"

namespace rt {

Quad::Quad(float width, float height, std::uint32_t color) : _w(width), _h(height) {
  _colors.fill(color);
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
  return DisplayObject::getBounds(targetSpace);
}

void Quad::draw(Painter& painter) const {
  painter.drawQuad(nullptr, _w, _h, _colors);
}

std::optional<FloatProperty> Quad::findProperty(std::string_view property) {
  if (property == "color") {
    // Reads corner 0 but writes all four, so a tween flattens differing corners.
    return FloatProperty{[this] { return static_cast<float>(color()); },
                         [this](float v) { setColor(static_cast<std::uint32_t>(v) & 0xffffff); }};
  }
  return DisplayObject::findProperty(property);
}

}  // namespace rt
