#pragma once
// The dress-up and house shop's catalogue: which cells a tab lists and where, the level an item needs
// and its price in gold. Fixed tables; nothing here changes at run time.

#include <array>
#include <vector>

namespace game {

class InZeluItems {
 public:
  InZeluItems() = delete;

  static constexpr int MODE_FASHION = 0;
  static constexpr int MODE_HOUSE = 1;
  /// Cells in the list: the longest listing (accessories: none, 16 earrings, 17 bracelets).
  static constexpr int MAX_ITEM_LEN = 34;
  /// px between the origins of two cells.
  static constexpr int ITEM_DIST = 99;
  /// Fashion tabs (tab k shows category k; the last lists earrings and bracelets) and house tabs.
  static constexpr int FASHION_TABS = 6;
  static constexpr int HOUSE_TABS = 4;
  /// Picture frame of item 0 of each category in the cell's fashion and house clips.
  static constexpr std::array<int, 7> FASHION_OFFSET{0, 15, 41, 68, 82, 101, 117};
  static constexpr std::array<int, 4> HOUSE_OFFSET{0, 16, 32, 48};
  /// Price of a level-0 item by category; each level adds LEVEL_PRICE_STEP.
  static constexpr std::array<int, 7> DECO_CHAR_PRICE{1800, 1600, 1400, 1200, 1000, 800, 800};
  static constexpr std::array<int, 4> DECO_HOUSE_PRICE{2000, 1600, 1800, 1400};
  static constexpr int LEVEL_PRICE_STEP = 200;

  /// One cell of a listing: item `idx` of `cate` (-1 the "none" cell) at x in the list.
  struct Cell {
    int cate;
    int idx;
    int x;
    bool operator==(const Cell&) const = default;
  };
  /// The cells of tab `tab` of `mode` in list order; empty for a tab that does not exist.
  static std::vector<Cell> listing(int mode, int tab);
  /// The categories a fashion tab shows (accessories: earrings, then bracelets).
  static std::vector<int> tabCategories(int tab);

  /// Level 0-5 that item `idx` of `cate` needs in `mode`; 0 for the "none" cell (-1).
  static int getItemLevel(int mode, int cate, int idx);
  /// Gold the item costs: its category's base plus LEVEL_PRICE_STEP per required level.
  static int getItemPrice(int mode, int cate, int idx);
  /// Frame of the item's picture in the cell's clip of `mode`.
  static int frameOffset(int mode, int cate);
  /// Items in a category of `mode`; 0 for a category that does not exist.
  static int itemCount(int mode, int cate);
};

}  // namespace game
