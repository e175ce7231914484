#include "runtime/display/Texture.h"

namespace rt {

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source, std::string name) {
  auto t = std::make_shared<Texture>();
  t->_region = {0, 0, static_cast<float>(source->pixelWidth()), static_cast<float>(source->pixelHeight())};
  t->_source = std::move(source);
  t->_name = std::move(name);
  return t;
}

std::shared_ptr<Texture> Texture::fromRegion(const std::shared_ptr<Texture>& parent, Rect region,
                                             std::optional<Rect> frame, bool rotated, std::string name) {
  auto t = std::make_shared<Texture>();
  t->_source = parent->_source;
  // Regions nest: a region of a region is offset by the parent's region in the source.
  t->_region = {parent->_region.x + region.x, parent->_region.y + region.y, region.width, region.height};
  t->_frame = frame;
  t->_rotated = rotated;
  t->_name = std::move(name);
  return t;
}

}  // namespace rt
