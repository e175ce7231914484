#pragma once

#include <string>
#include <string_view>

namespace gameservice {

/// Generated stand-in pictures for what the portal serves (notices, banners, cards, icons, offers): a
/// frame and stripes in a colour drawn from the picture's name, so different pictures look different.
class Placeholder {
 public:
  /// The picture as PNG bytes; width and height are clamped to 1..2048 pixels.
  static std::string png(int width, int height, std::string_view name);
};

}  // namespace gameservice
