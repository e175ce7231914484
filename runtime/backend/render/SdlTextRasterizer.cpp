/*
 * Turns a text layout into an RGBA bitmap with SDL_ttf. fontFor picks the first candidate font
 * that has every character, layOut wraps the text and may shrink it to the box, and render copies
 * the lines into place. fits takes the same path without drawing, so its answer agrees with
 * render. Open fonts are cached and shared, and they carry their size and style with them, so the
 * style has to be set before layOut measures, and the size layOut ends on is the one render draws
 * with.
 */
#include "runtime/backend/render/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/render/FontRegistry.h"
#include "runtime/trace/Trace.h"

namespace rt {

namespace {

/// Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so input never stalls).
size_t sequenceLength(unsigned char lead) {
  // Tested from the highest prefix down, since a lead of 0xf0 would pass the lower tests too.
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

char32_t decode(const std::string& s, size_t i, size_t len) {
  auto c = static_cast<unsigned char>(s[i]);
  if (len == 1) return c;
  // Strips the length marker from the lead byte. For e3 81 82 the mask is 0x0f, leaving 3; the
  // next bytes add six bits each, giving 0xc1 and then 0x3042.
  char32_t cp = c & (0xff >> (len + 1));
  // Also stops at the end of the string, so a sequence cut short gives a partial value and no read
  // past the end.
  for (size_t k = 1; k < len && i + k < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  return cp;
}

/// Ideographs and kana break between any two characters; Hangul and Latin break at spaces.
bool breaksAnywhere(char32_t cp) {
  // Hangul syllables, from 0xac00, fall between the first two ranges and so wrap as words.
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef);
}

int widthOf(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  // A failed measurement counts as width 0, so such text is taken to fit.
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() {
  _ready = TTF_Init() == 0;
}

SdlTextRasterizer::~SdlTextRasterizer() {
  // Fonts must be closed before TTF_Quit. Entries for files that did not open are null.
  for (auto& [path, f] : _fonts)
    if (f) TTF_CloseFont(f);
  if (_ready) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(const std::string& path) {
  auto it = _fonts.find(path);
  if (it != _fonts.end()) return it->second;
  // The 12 is only a starting size; layOut sets the real one before it measures.
  TTF_Font* f = _ready ? TTF_OpenFont(path.c_str(), 12) : nullptr;
  // A failure is cached as null too, so a missing file is not tried again for each text.
  _fonts[path] = f;
  return f;
}

// Gives at least one line, even for empty text, and "a\n" gives "a" and an empty line. Without a
// positive maxWidth only newlines break.
std::vector<std::string> SdlTextRasterizer::wrap(TTF_Font* f, const std::string& text, int maxWidth) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (maxWidth <= 0) {
      lines.push_back(paragraph);
    } else {
      // Units: a word, a run of spaces, or one ideograph; a unit wider than the box splits by character.
      std::vector<std::string> units;
      for (size_t i = 0; i < paragraph.size();) {
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
        char32_t cp = decode(paragraph, i, len);
        bool space = cp == ' ';
        bool lone = breaksAnywhere(cp);
        // A character joins the last unit if both are spaces or both are not, and neither is an
        // ideograph. "Hi  日本" becomes "Hi", two spaces, "日" and "本".
        bool joins = !units.empty() && !lone && !units.back().empty() &&
                     ((units.back().back() == ' ') == space) &&
                     !breaksAnywhere(decode(units.back(), 0, sequenceLength(units.back()[0])));
        if (joins)
          units.back() += paragraph.substr(i, len);
        else
          units.push_back(paragraph.substr(i, len));
        i += len;
      }
      std::string line;
      auto breakLine = [&] {
        lines.push_back(trimRight(line));
        line.clear();
      };
      for (const std::string& unit : units) {
        // Line and unit are measured together, since kerning can make the sum of their widths
        // wrong.
        if (widthOf(f, line + unit) <= maxWidth) {
          line += unit;
          continue;
        }
        if (unit.front() == ' ') {  // spaces at a break vanish
          breakLine();
          continue;
        }
        // A line of spaces alone is not pushed, so an indent before a long word does not leave a
        // blank line.
        if (!trimRight(line).empty()) breakLine();
        if (widthOf(f, unit) <= maxWidth) {
          line = unit;
          continue;
        }
        for (size_t i = 0; i < unit.size();) {  // wider than the box on its own
          size_t len = std::min(sequenceLength(static_cast<unsigned char>(unit[i])), unit.size() - i);
          std::string ch = unit.substr(i, len);
          // The empty check puts at least one character on each line, even in a box narrower than
          // a glyph.
          if (!line.empty() && widthOf(f, line + ch) > maxWidth) breakLine();
          line += ch;
          i += len;
        }
      }
      // Pushed even when empty, so a blank paragraph keeps its line.
      lines.push_back(trimRight(line));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

SdlTextRasterizer::Lines SdlTextRasterizer::layOut(TTF_Font* f, const TextLayout& layout) const {
  Lines out;
  out.fontSize = std::max(1, static_cast<int>(std::lround(layout.fontSize)));
  while (true) {
    // Wrapping is repeated at every size because the widths, and so the breaks, change with it.
    TTF_SetFontSize(f, out.fontSize);
    out.lines = wrap(f, layout.text, layout.width);
    out.lineSkip = TTF_FontLineSkip(f);
    out.widest = 0;
    for (const std::string& l : out.lines) out.widest = std::max(out.widest, widthOf(f, l));
    // The last line needs its em (the size in pixels), not a whole line skip: the leading and the
    // room for the rarest accents are no ink of ours.
    const int tall = static_cast<int>(out.lines.size() - 1) * out.lineSkip + out.fontSize;
    out.fits =
        (layout.width <= 0 || out.widest <= layout.width) && (layout.height <= 0 || tall <= layout.height);
    // Without autoScale one pass is enough. Shrinking stops at size 4, where `fits` may still be
    // false.
    if (!layout.autoScale || out.fits || out.fontSize <= 4) break;
    --out.fontSize;
  }
  return out;
}

TTF_Font* SdlTextRasterizer::fontFor(const TextLayout& layout) {
  TTF_Font* first = nullptr;
  for (const std::string& path : FontRegistry::candidatesFor(layout.fontName)) {
    TTF_Font* f = font(path);
    if (!f) continue;
    if (!first) first = f;
    bool all = true;
    for (size_t i = 0; i < layout.text.size() && all;) {
      size_t len = sequenceLength(static_cast<unsigned char>(layout.text[i]));
      char32_t cp = decode(layout.text, i, len);
      i += len;
      // Spaces, control characters and the ideographic space 0x3000 have no ink, so a font lacking
      // them is not turned down.
      if (cp > ' ' && cp != 0x3000) all = TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
    }
    if (all) return f;
  }
  // No font has every character: the named one draws what it can.
  if (first && tracing()) trace("text", "no font draws every character of: " + layout.text);
  return first;
}

SdlTextRasterizer::Lines SdlTextRasterizer::layOut(const TextLayout& layout) {
  TTF_Font* f = fontFor(layout);
  if (!f) return {};
  // Bold changes glyph widths, and the cached font may still have the style of the last text.
  TTF_SetFontStyle(f, layout.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  return layOut(f, layout);
}

bool SdlTextRasterizer::fits(const TextLayout& layout) {
  if (layout.text.empty()) return true;
  TTF_Font* f = fontFor(layout);
  if (!f) return true;  // nothing is drawn, so nothing runs out
  TTF_SetFontStyle(f, layout.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  return layOut(f, layout).fits;
}

Bitmap SdlTextRasterizer::render(const TextLayout& layout) {
  if (layout.text.empty()) return {};
  TTF_Font* f = fontFor(layout);
  if (!f) return {};
  TTF_SetFontStyle(f, layout.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);

  Lines laid = layOut(f, layout);
  const std::vector<std::string>& lines = laid.lines;
  const int widest = laid.widest, lineSkip = laid.lineSkip;
  const int boxW = layout.width > 0 ? layout.width : widest;
  // A free height takes a full skip for each line, so the last line has room for its descenders.
  const int boxH = layout.height > 0 ? layout.height : static_cast<int>(lines.size()) * lineSkip;
  if (boxW <= 0 || boxH <= 0) return {};
  Bitmap out(boxW, boxH);
  const int textH = static_cast<int>(lines.size()) * lineSkip;
  // Negative when the text is taller than the box: 60 pixels centred in 40 start at -10, and the
  // loop below cuts both ends.
  int y = layout.alignV == TextAlignV::Top      ? 0
          : layout.alignV == TextAlignV::Bottom ? boxH - textH
                                                : (boxH - textH) / 2;
  // Each cast keeps the low eight bits: 0xff8000 gives 255, 128, 0.
  SDL_Color color{static_cast<Uint8>(layout.color >> 16), static_cast<Uint8>(layout.color >> 8),
                  static_cast<Uint8>(layout.color), 255};
  for (const std::string& line : lines) {
    if (!line.empty()) {
      SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, line.c_str(), color);
      // Converted so the bytes lie in the bitmap's R, G, B, A order. If either step fails, this
      // line stays blank and the rest are still drawn.
      SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (rgba) {
        int x = layout.alignH == TextAlignH::Left    ? 0
                : layout.alignH == TextAlignH::Right ? boxW - rgba->w
                                                     : (boxW - rgba->w) / 2;
        for (int sy = 0; sy < rgba->h; ++sy) {
          int dy = y + sy;
          if (dy < 0 || dy >= boxH) continue;
          // Steps by pitch because SDL may pad its rows.
          const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + sy * rgba->pitch;
          for (int sx = 0; sx < rgba->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= boxW) continue;
            const std::uint8_t* s = row + sx * 4;
            std::uint8_t* d = out.at(dx, dy);
            if (s[3] > d[3]) std::copy(s, s + 4, d);  // lines barely overlap: keep the stronger ink
          }
        }
      }
      if (rgba) SDL_FreeSurface(rgba);
      if (rendered) SDL_FreeSurface(rendered);
    }
    // Empty and failed lines advance too, so those after them keep their places.
    y += lineSkip;
  }
  return out;
}

}  // namespace rt
