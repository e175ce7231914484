/*
 * Checks text layout and rendering with real font files, from font lookup through line breaking,
 * shrinking and alignment to the report of text that overflows its field. The fixture registers
 * three fonts in the shared FontRegistry before each test and clears them afterwards, so those
 * files must exist on the machine. layout() builds a request, which the rasterizer either lays out
 * into lines or renders to a bitmap.
 */
#include <gtest/gtest.h>

#include "runtime/backend/render/SdlTextRasterizer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/TextOverflow.h"
#include "runtime/trace/Trace.h"

namespace rt {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Three different files are used so that a lookup shows which rule chose it: a registered name,
  // an empty name or an unknown one.
  void SetUp() override {
    FontRegistry::reset();
    FontRegistry::registerFont("Verdana", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
    FontRegistry::setDeviceFont("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
    FontRegistry::setFallbackFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  }
  void TearDown() override { FontRegistry::reset(); }

  TextLayout layout(std::string text, int width, int height = 0, float size = 20,
                    std::string font = "Verdana") {
    TextLayout l;
    l.text = std::move(text);
    l.fontName = std::move(font);
    l.fontSize = size;
    l.width = width;
    l.height = height;
    return l;
  }
  SdlTextRasterizer text;
};

TEST_F(TextLayoutTest, FontNamesResolveToRegisteredDeviceOrFallbackFiles) {
  EXPECT_EQ(FontRegistry::pathFor("Verdana"), "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
  EXPECT_EQ(FontRegistry::pathFor(""), "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
  EXPECT_EQ(FontRegistry::pathFor("Nobody"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesBetweenIdeographsAndInsideOverlongWords) {
  const struct {
    std::string text;
    std::string font;
    // A lower bound, because the exact number of lines depends on the font's glyph widths.
    size_t atLeastLines;
  } cases[] = {
      {"alpha beta gamma delta epsilon", "Verdana", 3},
      {"안녕하세요 반갑습니다 오늘도 요리해요", "Verdana", 3},
      {"こんにちは世界、今日も料理しましょう", "", 3},
      {"Supercalifragilisticexpialidocious", "Verdana", 3},
  };
  for (const auto& c : cases) {
    auto laid = text.layOut(layout(c.text, 100, 0, 20, c.font));
    EXPECT_GE(laid.lines.size(), c.atLeastLines) << c.text;
    EXPECT_LE(laid.widest, 100) << c.text;
    std::string joined;
    for (const auto& l : laid.lines) {
      EXPECT_FALSE(l.empty()) << c.text;
      EXPECT_NE(l.front(), ' ') << c.text;
      joined += l;
    }
    std::string squeezed = c.text;
    // A space at a break is dropped from the lines, so spaces are removed on both sides before
    // comparing; every other byte must survive in order.
    std::erase(squeezed, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, squeezed) << "nothing lost or doubled";
  }
  // With a width of 0 nothing is wrapped here and just the newline splits the text.
  EXPECT_EQ(text.layOut(layout("one\ntwo", 0)).lines, (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextLayoutTest, AutoScaleShrinksUntilTheTextFits) {
  TextLayout l = layout("a long line of text that will not fit", 120, 30, 24);
  l.autoScale = true;
  auto laid = text.layOut(l);
  EXPECT_LT(laid.fontSize, 24);
  // Line count times line skip is the height of the text, which must fit the 30 px box.
  EXPECT_LE(static_cast<int>(laid.lines.size()) * laid.lineSkip, 30);
  l.autoScale = false;
  EXPECT_EQ(text.layOut(l).fontSize, 24);
}

TEST_F(TextLayoutTest, PictureIsTheBoxWithInkPlacedByAlignment) {
  TextLayout l = layout("Hi", 100, 40);
  l.color = 0xff0000;
  // Returns the first and last columns holding a pixel with alpha above 128, so faint glyph edges
  // don't count. Both stay -1 when nothing is drawn.
  auto inkColumns = [&](TextAlignH align) {
    l.alignH = align;
    Bitmap b = text.render(l);
    EXPECT_EQ(b.width, 100);
    EXPECT_EQ(b.height, 40);
    int first = -1, last = -1;
    for (int x = 0; x < b.width; ++x)
      for (int y = 0; y < b.height; ++y)
        if (b.at(x, y)[3] > 128) {
          if (first < 0) first = x;
          last = x;
          EXPECT_EQ(b.at(x, y)[0], 255);
        }
    return std::pair{first, last};
  };
  auto left = inkColumns(TextAlignH::Left), right = inkColumns(TextAlignH::Right);
  EXPECT_LT(left.first, 5);
  // A blank picture would give -1 and pass the check above; this one catches it.
  EXPECT_GT(left.second, 5);
  EXPECT_GT(right.second, 94);
  EXPECT_TRUE(text.render(layout("", 100, 40)).empty());
  EXPECT_TRUE(text.render(layout("x", 100, 40, 20, "Missing")).width == 100);  // the fallback draws it
  // The fonts are cleared in mid-test, which does not disturb other tests because SetUp()
  // registers them again.
  FontRegistry::reset();
  EXPECT_TRUE(text.render(layout("x", 100, 40)).empty());  // no font at all: nothing, no crash
}

// A popup of its own class, so the report can name the field's owner.
struct Plate : Sprite {};

TEST_F(TextLayoutTest, ATextThatStillDoesNotFitItsFieldIsReportedOnceWithItsOwnerAndField) {
  std::vector<std::string> traced;
  // Other parts of the runtime may trace too, so just the "text" category is kept.
  setTraceSink([&](std::string_view category, std::string_view message) {
    if (category == "text") traced.emplace_back(message);
  });
  auto plate = std::make_shared<Plate>();
  auto inner = std::make_shared<Sprite>();  // plain containers between the owner and the field
  plate->addChild(inner);
  const struct {
    const char* name;
    std::string text;
    float w, h;
    bool autoScale, overflows;
  } cases[] = {
      {"fits", "Buy", 100, 30, false, false},
      {"oneLineAsTallAsItsFont", "Cooking Contest", 353, 22, false, false},
      {"tooManyLines", "one\ntwo\nthree\nfour", 100, 30, false, true},
      {"shrunk", "You have received 3 Contest Like it from other players.", 120, 40, true, false},
      {"stillTooLong", std::string(400, 'W') + " and more", 40, 12, true, true},
      {"", "a line that is far too long for a box this narrow and low", 60, 10, false, true},
  };
  for (const auto& c : cases) {
    auto field = std::make_shared<TextField>(c.w, c.h, c.text, "Verdana", 20);
    field->name = c.name;
    field->setAutoScale(c.autoScale);
    // The field joins the tree before check() runs, since its owner is found among its parents:
    // inner is a bare Sprite and is passed over, and Plate is named.
    inner->addChild(field);
    TextOverflow::check(*field, text);
    TextOverflow::check(*field, text);  // checked again: reported once
  }
  // The sink refers to the local vector, so it is taken out before the vector goes away.
  setTraceSink({});
  // Three of the six cases appear, in the order they were checked. Newlines are written as a
  // backslash and an n, and a field with an empty name is reported as "text".
  EXPECT_EQ(traced,
            (std::vector<std::string>{
                "overflow Plate.tooManyLines 100x30: one\\ntwo\\nthree\\nfour",
                "overflow Plate.stillTooLong 40x12: " + std::string(400, 'W') + " and more",
                "overflow Plate.text 60x10: a line that is far too long for a box this narrow and low"}));
}

}  // namespace
}  // namespace rt
