#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace rt {

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

/// Text in a box (0, 0, width, height). Layout and drawing are the renderer's (Painter::drawText);
/// version() changes with every change of text or style so the renderer can cache the result. While
/// the session is traced, each text drawn is reported once a run ("text").
class TextField : public DisplayObject {
 public:
  TextField(float width, float height, std::string text = {}, std::string fontName = "Verdana",
            float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);

  const std::string& text() const { return _text; }
  void setText(std::string text);
  const std::string& fontName() const { return _fontName; }
  void setFontName(std::string name);
  /// Points, in stage pixels.
  float fontSize() const { return _fontSize; }
  void setFontSize(float size);
  /// 0xRRGGBB.
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color);
  bool bold() const { return _bold; }
  void setBold(bool bold);
  HAlign hAlign() const { return _hAlign; }
  void setHAlign(HAlign a);
  VAlign vAlign() const { return _vAlign; }
  void setVAlign(VAlign a);
  /// Shrinks the font until the text fits the box.
  bool autoScale() const { return _autoScale; }
  void setAutoScale(bool on);
  /// The box (unscaled).
  float boxWidth() const { return _w; }
  float boxHeight() const { return _h; }
  void setBoxSize(float width, float height);

  std::uint64_t version() const { return _version; }
  /// While the session is traced, reports the text the first time a run shows it; drawing calls it,
  /// and so may a host that shows nothing (headless).
  void traceShown() const;
  /// `text` on one line as the trace writes it: line breaks as "\n", carriage returns dropped.
  static std::string traceLine(const std::string& text);

  Rect localBounds() const override { return {0, 0, _w, _h}; }
  Rect getBounds(const DisplayObject* targetSpace) const override;
  void draw(Painter& painter) const override;

 private:
  float _w, _h;
  std::string _text, _fontName;
  float _fontSize;
  std::uint32_t _color;
  bool _bold;
  HAlign _hAlign = HAlign::CENTER;
  VAlign _vAlign = VAlign::CENTER;
  bool _autoScale = false;
  std::uint64_t _version = 1;
  mutable std::uint64_t _tracedVersion = 0;
};

}  // namespace rt
