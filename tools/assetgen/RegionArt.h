#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/LabelFont.h"
#include "tools/assetgen/Looks.h"

namespace assetgen {

/// Which picture of a strip is drawn.
struct FrameInfo {
  int index = 0, count = 1;  // position in the strip and the strip's length
  int lang = -1;             // 0 Korean, 1 English, 2 Japanese, -1 none
  int state = 0;             // 1 for the second state of a two-state strip
  int item = -1;             // the numbered item a skeleton label stands for ("i5" gives 4), -1 none
  std::string label;         // the skeleton label ("i5", "ko"), empty for atlas frames
};

/// The placeholder drawings, by kind (see Look): plain panels with their name small in a corner,
/// raised buttons captioned in the frame's language, text plates, icons, foods and utensils as simple
/// shapes in their colour, the heroine's body parts, effects and digits. Frames of a strip differ the
/// way the look says (bitten, fewer, fuller, another colour), so a frame clip visibly changes.
class RegionArt {
 public:
  explicit RegionArt(const LabelFont& font) : _font(font) {}

  /// One region of `name` (the strip's name, for captions and corner labels). `family` is the
  /// family's or set's colour, used where the look gives none. Throws std::invalid_argument for a
  /// shape its kind does not know, so a typo in the looks manifest names itself.
  Canvas draw(const Look& look, Rgba family, int width, int height, const std::string& name,
              const FrameInfo& frame) const;

  /// A soft round dot, white with alpha falling to the rim: particle systems tint it themselves.
  static Canvas blob(int width, int height);

  /// The colour of numbered item `item` of a palette ("skin", "hair", "cloth", "bright", "metal", "cake"); an
  /// empty or unknown palette steps the hue of `base`.
  static Rgba paletteColour(const std::string& palette, int item, Rgba base);

  /// The frame as the look has it drawn: a "states" strip takes its state from the frame number, and a
  /// picture that stands for one language takes that language.
  static FrameInfo settled(const Look& look, const FrameInfo& frame);
  /// The words a (settled) frame carries: its own caption from `captions`, else the caption in its
  /// language (English for a frame of no language). Empty: the frame carries no words, and a button or
  /// plate then shows its name instead, which is what a region with words must never do.
  static std::string wordsOf(const Look& look, const FrameInfo& frame);

  /// `text` centred in the box (x, y, w, h), with a one- or two-pixel outline when `outline` is not
  /// transparent.
  void text(Canvas& c, const std::string& s, Script script, Rgba colour, Rgba outline, int x, int y, int w,
            int h) const;

 private:
  Canvas panel(const Look& look, Rgba colour, int w, int h, const std::string& name,
               const FrameInfo& f) const;
  Canvas button(const Look& look, Rgba colour, int w, int h, const std::string& name,
                const FrameInfo& f) const;
  Canvas plate(const Look& look, Rgba colour, int w, int h, const std::string& name,
               const FrameInfo& f) const;
  Canvas icon(const Look& look, Rgba colour, int w, int h, const std::string& name, const FrameInfo& f) const;
  Canvas digit(Rgba colour, int w, int h, const FrameInfo& f) const;
  // ItemArt.cpp: the things of the shop, its tabs and the popups' prize pictures; false for a shape that
  // is none of them.
  bool item(Canvas& c, const Look& look, const std::string& shape, Rgba colour, int w, int h,
            const FrameInfo& f) const;
  Canvas effect(const Look& look, Rgba colour, int w, int h, const FrameInfo& f) const;
  // FoodArt.cpp and FigureArt.cpp.
  Canvas food(const Look& look, Rgba colour, int w, int h, const FrameInfo& f) const;
  Canvas part(const Look& look, Rgba colour, int w, int h, const FrameInfo& f) const;

  const LabelFont& _font;
};

/// The kinds of letter a text holds: Hangul, kana, kanji, Latin letters (digits and symbols are none).
struct Letters {
  bool hangul = false, kana = false, kanji = false, latin = false;
  bool any() const { return hangul || kana || kanji || latin; }
};
Letters lettersOf(const std::string& text);
/// The script a frame's language is written in.
Script scriptOf(int lang);
/// The font a text needs by its characters: Hangul the Korean one, kana and kanji the Japanese one
/// (kanji in a Korean frame stay Korean), anything else (Latin, digits, symbols) the Latin one.
Script scriptFor(const std::string& text, Script asked);
/// Throws std::invalid_argument when `kind` does not draw `shape` (an empty shape is always fine).
void checkShape(const std::string& kind, const std::string& shape);

}  // namespace assetgen
