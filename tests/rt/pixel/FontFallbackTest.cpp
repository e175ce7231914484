#include <gtest/gtest.h>

#include "runtime/backend/render/SdlTextRasterizer.h"
#include "runtime/render/FontRegistry.h"

namespace rt {
namespace {

const char* kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const char* kIpa = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// A phone's system font draws every script; ours falls back to the registered font that has them.
TEST(FontFallback, TextTheChosenFontLacksIsDrawnByOneThatHasIt) {
  SdlTextRasterizer text;
  TextLayout korean{.text = "안녕하세요", .fontName = "", .fontSize = 24, .color = 0xffffff};

  FontRegistry::reset();
  FontRegistry::setDeviceFont(kNanum);
  Bitmap byNanum = text.render(korean);

  FontRegistry::reset();
  FontRegistry::setDeviceFont(kIpa);  // Japanese and Latin, no Hangul
  FontRegistry::registerFont("Verdana", kNanum);
  Bitmap fallen = text.render(korean);
  ASSERT_FALSE(byNanum.empty());
  EXPECT_EQ(fallen.width, byNanum.width);
  EXPECT_EQ(fallen.pixels, byNanum.pixels);

  // Text the named font has stays in it.
  TextLayout latin{.text = "Hello", .fontName = "", .fontSize = 24, .color = 0xffffff};
  Bitmap byIpa = text.render(latin);
  FontRegistry::reset();
  FontRegistry::setDeviceFont(kIpa);
  EXPECT_EQ(text.render(latin).pixels, byIpa.pixels);
  FontRegistry::reset();
}

}  // namespace
}  // namespace rt
