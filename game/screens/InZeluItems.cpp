/*
 * Answers the shop's questions from fixed tables and keeps no state between calls. listing turns a
 * mode and a tab into cells with positions, taking the categories from tabCategories and their
 * lengths from itemCount. An item's level follows from its index alone within its category's
 * bounds, and its price builds on that level. Categories are checked before a table is indexed, so
 * an unknown one gives zero or an empty list.
 */
#include "game/screens/InZeluItems.h"

#include "game/custom/InGameConst.h"
#include "game/objects/FashionSet.h"

namespace game {
namespace {

// The highest item index of levels 0 to 4 by category; items above the last need level 5.
using Bounds = std::array<int, 5>;
constexpr std::array<Bounds, 7> FASHION_LEVELS{{
    {5, 6, 7, 9, 11},     // face
    {9, 10, 12, 15, 19},  // clothes
    {9, 10, 12, 15, 20},  // headwear
    {4, 5, 6, 8, 10},     // glasses
    {7, 8, 9, 11, 14},    // held tool
    {6, 7, 8, 10, 12},    // earrings
    {7, 8, 9, 11, 13},    // bracelet
}};
constexpr Bounds HOUSE_LEVELS{6, 7, 8, 10, 12};

bool fashionCate(int cate) {
  return cate >= 0 && cate < FashionSet::CATE_NUM;
}
bool houseCate(int cate) {
  return cate >= 0 && cate < static_cast<int>(InGameConst::CATE_MAX_HOUSE_ARR.size());
}

}  // namespace

int InZeluItems::itemCount(int mode, int cate) {
  if (mode == MODE_HOUSE) return houseCate(cate) ? InGameConst::CATE_MAX_HOUSE_ARR[cate] : 0;
  return fashionCate(cate) ? InGameConst::CATE_MAX_FASHION_ARR[cate] : 0;
}

// An unknown category gives 0, which is also the real offset of category 0, so the result cannot
// be used to test whether a category exists.
int InZeluItems::frameOffset(int mode, int cate) {
  if (mode == MODE_HOUSE) return houseCate(cate) ? HOUSE_OFFSET[cate] : 0;
  return fashionCate(cate) ? FASHION_OFFSET[cate] : 0;
}

int InZeluItems::getItemLevel(int mode, int cate, int idx) {
  if (idx < 0) return 0;
  const Bounds* bounds = nullptr;
  if (mode == MODE_HOUSE && houseCate(cate))
    bounds = &HOUSE_LEVELS;
  else if (mode == MODE_FASHION && fashionCate(cate))
    bounds = &FASHION_LEVELS[cate];
  if (!bounds) return 0;
  // The first bound not below the index gives the level. Face item 6 is above 5 but not above 6,
  // so it needs level 1; face item 12 passes all five bounds and needs level 5.
  for (int lv = 0; lv < static_cast<int>(bounds->size()); ++lv)
    if (idx <= (*bounds)[lv]) return lv;
  return static_cast<int>(bounds->size());
}

int InZeluItems::getItemPrice(int mode, int cate, int idx) {
  int base = 0;
  if (mode == MODE_HOUSE && houseCate(cate))
    base = DECO_HOUSE_PRICE[cate];
  else if (mode == MODE_FASHION && fashionCate(cate))
    base = DECO_CHAR_PRICE[cate];
  // Face item 6 needs level 1 and costs 1800 + 200 = 2000; wall item 9 needs level 3 and costs
  // 2000 + 600 = 2600.
  return base + LEVEL_PRICE_STEP * getItemLevel(mode, cate, idx);
}

std::vector<int> InZeluItems::tabCategories(int tab) {
  if (tab < 0 || tab >= FASHION_TABS) return {};
  if (tab == FASHION_TABS - 1) return {FashionSet::CATE_EAR, FashionSet::CATE_BAND};
  return {tab};
}

std::vector<InZeluItems::Cell> InZeluItems::listing(int mode, int tab) {
  std::vector<Cell> cells;
  if (mode == MODE_FASHION) {
    const std::vector<int> cates = tabCategories(tab);
    if (cates.empty()) return cells;
    // Everything but the face and the clothes can be taken off: a "none" cell leads.
    if (tab >= FashionSet::CATE_CAP) cells.push_back({tab, -1, 0});
    // The x comes from the cells already in the list, so it runs on across categories. After
    // "none" and 16 earrings the first bracelet is cell 17, at 1683.
    for (int cate : cates)
      for (int i = 0; i < itemCount(mode, cate); ++i)
        cells.push_back({cate, i, static_cast<int>(cells.size()) * ITEM_DIST});
  } else if (mode == MODE_HOUSE && houseCate(tab)) {
    // The default item, which every player owns, comes first; the others keep their order.
    const int first = InGameConst::DEFAULT_HOUSE_ITEM[tab];
    cells.push_back({tab, first, 0});
    // Items before the default move one place right and later ones keep their own index. With
    // default 2, items 2, 0, 1, 3 stand at 0, 99, 198, 297.
    for (int i = 0; i < itemCount(mode, tab); ++i)
      if (i != first) cells.push_back({tab, i, (i < first ? i + 1 : i) * ITEM_DIST});
  }
  return cells;
}

}  // namespace game
