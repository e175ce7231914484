/*
 * Checks how a text atlas packs small bitmaps into shared pages, rewrites a text in its old place
 * and gives pages back. filled() makes a bitmap of one shade, place() returns a slot for it, and
 * expectShows() reads the page's pixels back through the slot's texture. A slot handed to place()
 * again or to release() stands for the room its text holds.
 */
#include "runtime/render/TextAtlas.h"

#include <gtest/gtest.h>

#include "runtime/render/BitmapSource.h"

namespace rt {
namespace {

// The shade goes into the first byte of each four-byte pixel and 255 into its alpha, which tells
// text from a border whose alpha is 0.
Bitmap filled(int w, int h, std::uint8_t shade) {
  Bitmap b(w, h);
  for (size_t i = 0; i < b.pixels.size(); i += 4) b.pixels[i] = shade, b.pixels[i + 3] = 255;
  return b;
}

// The cast to a reference throws std::bad_cast for another kind of source, so a test stops there
// instead of reading wrong memory.
const Bitmap& pageOf(const TextAtlas::Slot& slot) {
  return dynamic_cast<const BitmapSource&>(*slot.texture->source()).bitmap();
}

// What the page holds at the texture's region is the text, with a transparent border around it.
void expectShows(const TextAtlas::Slot& slot, std::uint8_t shade) {
  const Bitmap& page = pageOf(slot);
  const Rect& r = slot.texture->region();
  const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  EXPECT_EQ(page.at(x, y)[0], shade);
  EXPECT_EQ(page.at(x + w - 1, y + h - 1)[0], shade);
  EXPECT_EQ(page.at(x - 1, y)[3], 0) << "left border";
  EXPECT_EQ(page.at(x + w, y + h - 1)[3], 0) << "right border";
  EXPECT_EQ(page.at(x, y + h)[3], 0) << "bottom border";
}

TEST(TextAtlas, TextsShareAPageWithoutTouchingEachOther) {
  TextAtlas atlas;
  std::vector<TextAtlas::Slot> slots;
  for (int i = 0; i < 40; ++i)
    slots.push_back(atlas.place(filled(100 + i, 20 + i % 3, std::uint8_t(10 + i))));
  EXPECT_EQ(atlas.pagesInUse(), 1u);
  for (size_t i = 0; i < slots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[i].texture->source(), slots[0].texture->source());
    EXPECT_FLOAT_EQ(slots[i].texture->width(), 100.f + float(i));
    expectShows(slots[i], std::uint8_t(10 + i));
    // All 780 pairs are compared; rectangles that merely share an edge count as apart.
    for (size_t k = 0; k < i; ++k) {
      const Rect &a = slots[i].texture->region(), &b = slots[k].texture->region();
      bool apart =
          a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << "overlaps text " << k;
    }
  }
}

TEST(TextAtlas, ChangedTextStaysInPlaceWhenItFitsAndMovesWhenItGrows) {
  TextAtlas atlas;
  auto score = atlas.place(filled(60, 20, 1));
  auto neighbour = atlas.place(filled(60, 20, 2));
  auto smaller = atlas.place(filled(50, 20, 3), score);
  EXPECT_EQ(smaller.x, score.x);
  EXPECT_EQ(smaller.y, score.y);
  expectShows(smaller, 3);
  const Bitmap& page = pageOf(smaller);
  const Rect& r = smaller.texture->region();
  // Columns 50 to 59 held the longer text's shade 1 before; the first of them must now be
  // transparent.
  EXPECT_EQ(page.at(int(r.x + r.width), int(r.y))[3], 0) << "what was left of the longer text is cleared";
  expectShows(neighbour, 2);

  auto grown = atlas.place(filled(200, 20, 4), smaller);
  EXPECT_FALSE(grown.x == smaller.x && grown.y == smaller.y);
  expectShows(grown, 4);
  expectShows(neighbour, 2);
}

TEST(TextAtlas, LargeTextsStandAloneAndReleasedPagesAreReused) {
  TextAtlas atlas;
  // A text as wide as a whole page gets a texture of its own: page is -1 and no shared page is
  // counted for it.
  auto huge = atlas.place(filled(TextAtlas::PAGE_SIZE, 40, 9));
  EXPECT_EQ(huge.page, -1);
  ASSERT_TRUE(huge.texture);
  EXPECT_FLOAT_EQ(huge.texture->width(), float(TextAtlas::PAGE_SIZE));
  EXPECT_EQ(atlas.pagesInUse(), 0u);
  EXPECT_FALSE(atlas.place(Bitmap{}).texture);

  // Fill more than one page, then let everything go: no page stays in use, and the next text reuses
  // the first page's place.
  std::vector<TextAtlas::Slot> slots;
  // Thirty texts of 250x60 cover 450,000 pixels. A PAGE_SIZE of 1024 could hold them all on one
  // page, and the check for two pages would fail.
  for (int i = 0; i < 30; ++i) slots.push_back(atlas.place(filled(250, 60, 5)));
  EXPECT_GE(atlas.pagesInUse(), 2u);
  for (const auto& s : slots) atlas.release(s);
  EXPECT_EQ(atlas.pagesInUse(), 0u);
  auto again = atlas.place(filled(10, 10, 6));
  EXPECT_EQ(again.x, 0);
  EXPECT_EQ(again.y, 0);
  expectShows(again, 6);
  EXPECT_EQ(atlas.pagesInUse(), 1u);
}

}  // namespace
}  // namespace rt
