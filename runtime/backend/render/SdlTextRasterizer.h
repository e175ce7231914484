#pragma once
// Text pictures with SDL_ttf: our own line breaking (spaces, and between CJK characters), alignment
// in the box and shrink-to-fit. Needs no video subsystem, so the null backend can use it too.

#include <map>
#include <string>
#include <vector>

#include "runtime/render/TextRasterizer.h"

struct _TTF_Font;

namespace rt {

class SdlTextRasterizer : public TextRasterizer {
 public:
  SdlTextRasterizer();
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  Bitmap render(const TextLayout& layout) override;
  bool fits(const TextLayout& layout) override;

  /// How `layout` is set: the point size used (smaller than asked when shrunk to fit), the lines, the
  /// widest line and the line height in pixels. Empty when the font cannot be opened.
  struct Lines {
    int fontSize = 0;
    std::vector<std::string> lines;
    int widest = 0, lineSkip = 0;
    /// Every line within the box's width and all of them within its height.
    bool fits = true;
  };
  Lines layOut(const TextLayout& layout);

 private:
  Lines layOut(_TTF_Font* font, const TextLayout& layout) const;
  /// The lines `text` breaks into at `maxWidth` pixels (0: only at '\n') in the current font state.
  std::vector<std::string> wrap(_TTF_Font* font, const std::string& text, int maxWidth) const;
  _TTF_Font* font(const std::string& path);
  /// The first candidate font of the layout's name that has every character of its text.
  _TTF_Font* fontFor(const TextLayout& layout);

  bool _ready = false;
  std::map<std::string, _TTF_Font*> _fonts;  // null: the file could not be opened (not retried)
};

}  // namespace rt
