// The shop's catalogue: what each tab lists and where, the level each item needs and its price.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/screens/InZeluItems.h"

namespace game::testing {
namespace {

using Items = InZeluItems;
constexpr int F = Items::MODE_FASHION, H = Items::MODE_HOUSE;

// Reduces a listing to its item numbers in display order, so a whole tab can be compared with one
// expected sequence.
std::vector<int> indices(const std::vector<Items::Cell>& cells) {
  std::vector<int> out;
  for (const auto& c : cells) out.push_back(c.idx);
  return out;
}

TEST(ShopListing, TabsListTheirItemsWithANoneCellWhereItCanBeTakenOff) {
  struct Row {
    int tab;
    int cells;
    bool none;
  };
  // A tab with a none cell has one cell more than it has items: tab 2 lists 27 items and 28 cells,
  // and tab 5 lists 16 + 17 items and 34 cells.
  const Row rows[] = {{0, 15, false}, {1, 26, false}, {2, 28, true},
                      {3, 15, true},  {4, 20, true},  {5, 34, true}};
  for (const Row& row : rows) {
    const auto cells = Items::listing(F, row.tab);
    // Fatal on a mismatch, because front() on an empty listing would be undefined.
    ASSERT_EQ(static_cast<int>(cells.size()), row.cells) << "tab " << row.tab;
    EXPECT_EQ(cells.front().idx == -1, row.none) << "tab " << row.tab;
    for (std::size_t i = 0; i < cells.size(); ++i)
      EXPECT_EQ(cells[i].x, static_cast<int>(i) * Items::ITEM_DIST) << "tab " << row.tab << " cell " << i;
  }
  // Only tabs 0 to 5 exist in fashion mode; a number on either side gives an empty listing, not an
  // error.
  EXPECT_TRUE(Items::listing(F, 6).empty());
  EXPECT_TRUE(Items::listing(F, -1).empty());
}

TEST(ShopListing, AccessoriesAreNoneThenSixteenEarringsThenSeventeenBracelets) {
  const auto cells = Items::listing(F, 5);
  ASSERT_EQ(static_cast<int>(cells.size()), Items::MAX_ITEM_LEN);
  // The none cell carries the tab's number, 5, as its category and stands for the earrings and the
  // bracelets together.
  EXPECT_EQ(cells[0], (Items::Cell{5, -1, 0}));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cells[1 + i], (Items::Cell{5, i, (1 + i) * 99}));
  // Bracelets are numbered from 0 again under category 6 while their positions run on, so bracelet
  // 0 stands at 17 * 99 = 1683.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(cells[17 + i], (Items::Cell{6, i, (17 + i) * 99}));
}

TEST(ShopListing, HouseTabsPutTheDefaultItemFirst) {
  // Item 3 moves to the front and the others keep their order: 3, 0, 1, 2, 4, 5 and so on up to
  // 15.
  std::vector<int> order{3, 0, 1, 2};
  for (int i = 4; i < 16; ++i) order.push_back(i);
  for (int tab = 0; tab < Items::HOUSE_TABS; ++tab) {
    const auto cells = Items::listing(H, tab);
    EXPECT_EQ(indices(cells), order) << "tab " << tab;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].cate, tab);
      // The position follows the place in the list, not the item number: item 3 stands at 0 and
      // item 0 at 99.
      EXPECT_EQ(cells[i].x, static_cast<int>(i) * 99) << "position " << i;
    }
  }
  EXPECT_TRUE(Items::listing(H, 4).empty());
}

TEST(ShopLevels, EachCategoryOpensItsItemsLevelByLevel) {
  // The first item of levels 1 to 5 per category; every item below the first of level 1 needs 0.
  struct Row {
    int mode, cate;
    std::array<int, 5> firstOf;
    int count;
  };
  const Row rows[] = {
      {F, 0, {6, 7, 8, 10, 12}, 15},  {F, 1, {10, 11, 13, 16, 20}, 26}, {F, 2, {10, 11, 13, 16, 21}, 27},
      {F, 3, {5, 6, 7, 9, 11}, 14},   {F, 4, {8, 9, 10, 12, 15}, 19},   {F, 5, {7, 8, 9, 11, 13}, 16},
      {F, 6, {8, 9, 10, 12, 14}, 17}, {H, 0, {7, 8, 9, 11, 13}, 16},    {H, 1, {7, 8, 9, 11, 13}, 16},
      {H, 2, {7, 8, 9, 11, 13}, 16},  {H, 3, {7, 8, 9, 11, 13}, 16},
  };
  std::array<int, 6> perLevel{};
  for (const Row& row : rows) {
    for (int i = 0; i < row.count; ++i) {
      // The expected level is the number of thresholds the item has reached. Face 8 has reached 6,
      // 7 and 8 but not 10, so it needs level 3.
      int expected = 0;
      while (expected < 5 && i >= row.firstOf[expected]) ++expected;
      EXPECT_EQ(Items::getItemLevel(row.mode, row.cate, i), expected)
          << "mode " << row.mode << " cate " << row.cate << " item " << i;
      ++perLevel[Items::getItemLevel(row.mode, row.cate, i)];
    }
    // The none cell's index needs no level, so taking something off is open to a new player.
    EXPECT_EQ(Items::getItemLevel(row.mode, row.cate, -1), 0);
  }
  // A cross-check over the whole catalogue: the six counts add up to 198, which is 134 fashion
  // items and 64 house items.
  EXPECT_EQ(perLevel, (std::array<int, 6>{82, 11, 13, 24, 28, 40}));
  // The bounds follow the mode: house category 0 is not the face.
  EXPECT_EQ(Items::getItemLevel(F, 0, 7), 2);
  EXPECT_EQ(Items::getItemLevel(H, 0, 7), 1);
}

TEST(ShopPrices, BasePlusTwoHundredPerRequiredLevel) {
  struct Row {
    int mode, cate, level0;
  };
  const Row rows[] = {{F, 0, 1800}, {F, 1, 1600}, {F, 2, 1400}, {F, 3, 1200}, {F, 4, 1000}, {F, 5, 800},
                      {F, 6, 800},  {H, 0, 2000}, {H, 1, 1600}, {H, 2, 1800}, {H, 3, 1400}};
  for (const Row& row : rows)
    for (int i = 0; i < Items::itemCount(row.mode, row.cate); ++i)
      EXPECT_EQ(Items::getItemPrice(row.mode, row.cate, i),
                row.level0 + 200 * Items::getItemLevel(row.mode, row.cate, i))
          << "mode " << row.mode << " cate " << row.cate << " item " << i;
  // Worked by hand as a check on the formula: 1600 + 2 * 200 here, then 2000 + 5 * 200 and 800 + 5
  // * 200.
  EXPECT_EQ(Items::getItemPrice(F, 1, 11), 2000);  // outfit 11, a level-2 item
  EXPECT_EQ(Items::getItemPrice(H, 0, 15), 3000);
  EXPECT_EQ(Items::getItemPrice(F, 6, 16), 1800);
}

TEST(ShopPictures, FrameOffsetsAreTheRunningSumsOfTheCounts) {
  int sum = 0;
  for (int c = 0; c < 7; ++c) {
    // Compared before the category's own count is added, so an offset covers only the categories
    // before it: 0, 15, 41, 68, 82, 101, 117.
    EXPECT_EQ(Items::frameOffset(F, c), sum);
    sum += Items::itemCount(F, c);
  }
  EXPECT_EQ(sum, 134);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Items::frameOffset(H, c), 16 * c);
}

}  // namespace
}  // namespace game::testing
