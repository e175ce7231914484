/*
 * Keeps the drawn size apart from the texture, so a swap changes the picture but not the rectangle
 * it fills; draw passes both to the painter with the corner colours, and draws nothing without a
 * texture.
 */
#include "runtime/display/Image.h"

#include "runtime/display/Painter.h"

namespace rt {

Image::Image(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {
  readjustSize();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
  bool first = !_texture;
  _texture = std::move(texture);
  // A 64 x 64 image given a 100 x 50 texture still draws at 64 x 64.
  if (first) readjustSize();
}

void Image::readjustSize() {
  _w = _texture ? _texture->width() : 0;
  _h = _texture ? _texture->height() : 0;
}

Rect Image::getBounds(const DisplayObject* targetSpace) const {
  return DisplayObject::getBounds(targetSpace);
}

void Image::draw(Painter& painter) const {
  if (_texture) painter.drawQuad(_texture.get(), _w, _h, _colors);
}

std::optional<FloatProperty> Image::findProperty(std::string_view property) {
  if (property == "color") {
    // A float holds every 24-bit integer exactly, so 0xffffff survives the round trip.
    return FloatProperty{[this] { return static_cast<float>(color()); },
                         [this](float v) { setColor(static_cast<std::uint32_t>(v) & 0xffffff); }};
  }
  return DisplayObject::findProperty(property);
}

}  // namespace rt
