#pragma once
// Texts that run out of their fields. A field's box is the room its owner gives the text; a text that
// still does not fit it once wrapped (and, with autoScale, shrunk) spills over what lies beside it.
// While the session is traced, each such text is reported once a run:
//   [text] overflow OWNER.FIELD WxH: TEXT
// where OWNER is the nearest container of a class of its own and FIELD the field's name ("text" when
// it has none). The renderer checks every text it lays out; a headless host checks the texts on show.

#include <string>

#include "runtime/render/TextRasterizer.h"

namespace rt {

class TextField;

class TextOverflow {
 public:
  /// Everything that decides `field`'s pixels, as the rasterizer takes it.
  static TextLayout layoutOf(const TextField& field);
  /// Reports `field` when tracing and its text does not fit; a layout already checked this run is not
  /// laid out again. Safe to call every frame.
  static void check(const TextField& field, TextRasterizer& text);
  /// "OWNER.FIELD", as the report names the field.
  static std::string fieldName(const TextField& field);
};

}  // namespace rt
