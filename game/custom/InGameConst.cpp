/*
 * Answers which toppings a menu unlocks from a fixed table, and fills the fashion item lists from
 * the category sizes.
 */
#include "game/custom/InGameConst.h"

namespace game {

namespace {

// The six rows together name each topping from 0 to 31 once; 32 to 47 are in no row.
constexpr int kMenu0[] = {0, 9, 10, 11, 12, 13};
constexpr int kMenu1[] = {1, 14, 15, 16, 17};
constexpr int kMenu2[] = {2, 18, 19, 20, 21, 22};
constexpr int kMenu3[] = {3, 4, 23, 24};
constexpr int kMenu4[] = {5, 6, 25, 26, 27, 28};
constexpr int kMenu5[] = {7, 8, 29, 30, 31};
constexpr std::span<const int> kUnlockByMenu[] = {kMenu0, kMenu1, kMenu2, kMenu3, kMenu4, kMenu5};

}  // namespace

std::span<const int> InGameConst::getUnlockByMenu(int menu) {
  if (menu < 0 || menu >= static_cast<int>(std::size(kUnlockByMenu))) return {};
  return kUnlockByMenu[menu];
}

void InGameConst::setCateFashion(std::vector<std::vector<int>>& list) {
  if (list.size() < CATE_MAX_FASHION_ARR.size()) list.resize(CATE_MAX_FASHION_ARR.size());
  for (std::size_t c = 0; c < CATE_MAX_FASHION_ARR.size(); ++c) {
    // The old content of position c is replaced: a size of 15 gives 0 to 14. Positions past 6 are
    // left alone.
    std::vector<int> items(CATE_MAX_FASHION_ARR[c]);
    for (int i = 0; i < CATE_MAX_FASHION_ARR[c]; ++i) items[i] = i;
    list[c] = std::move(items);
  }
}

}  // namespace game
