#pragma once
// Turns a text field's text and style into a picture. The renderer caches the result per field, so a
// rasterizer runs only when a field's text or style changes.

#include <cstdint>
#include <string>

#include "runtime/display/Bitmap.h"

namespace rt {

enum class TextAlignH : std::uint8_t { Left, Center, Right };
enum class TextAlignV : std::uint8_t { Top, Center, Bottom };

/// Everything that decides a text's pixels. Sizes are stage pixels (the box) and points (the font).
struct TextLayout {
  std::string text;      // UTF-8; '\n' breaks a line
  std::string fontName;  // a name registered in FontRegistry; empty: the device font
  float fontSize = 12;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  bool bold = false;
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Center;
  bool autoScale = false;     // shrink the font until the text fits the box
  int width = 0, height = 0;  // the box; 0 in either: as large as the text needs
  bool operator==(const TextLayout&) const = default;
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  /// The text drawn in its box: a bitmap of the box's size (straight alpha, transparent around the
  /// ink), the text wrapped at the box's width and placed by the alignment. Empty text or a font that
  /// cannot be opened gives an empty bitmap.
  virtual Bitmap render(const TextLayout& layout) = 0;
  /// Whether the text, wrapped and (with autoScale) shrunk as render() sets it, stays inside its box.
  /// A rasterizer that cannot tell says it fits.
  virtual bool fits(const TextLayout& layout) {
    (void)layout;
    return true;
  }
};

}  // namespace rt
