#pragma once
// The fixed numbers of the game's economy and item catalogue. Nothing changes them at run time; the
// player state, the message box, the collection popup, the decoration board, the dress-up screen and
// the heroine read them directly.

#include <array>
#include <span>
#include <vector>

namespace game {

class InGameConst {
 public:
  InGameConst() = delete;

  /// Base gold for eating one food of a menu, by the menu's making order (0 = first cake ever made).
  static constexpr std::array<int, 6> EARN_GOLD_ARR{0, 10, 20, 30, 40, 50};
  /// Base amount (hit points in the eating game), by the menu's making order.
  static constexpr std::array<int, 6> FOOD_AMOUNT_ARR{0, 100, 200, 300, 400, 500};
  /// Gold paid each time topping i is placed; its length is also the number of topping lock flags.
  static constexpr std::array<int, 48> MAT_PRICE_ARR = [] {
    std::array<int, 48> a{};
    a.fill(20);
    return a;
  }();
  /// Gold to unlock one locked topping at once from the decoration board.
  static constexpr int UNLOCK_PRICE = 800;
  /// Gold for decoration icon i: 7 tables, 7 dishes, ornaments 0-15, ornaments 16-25.
  static constexpr std::array<int, 40> DECO_PRICE_ARR = [] {
    std::array<int, 40> a{};
    for (int i = 0; i < 40; ++i) a[i] = i < 7 ? 900 : i < 14 ? 500 : i < 30 ? 50 : 90;
    return a;
  }();
  /// Menus in the collection; all of them cooked makes the collection reward due.
  static constexpr int COLLECTION_NUM = 6;
  /// The house item per slot (wall, floor, table, carpet) a new player owns and has placed.
  static constexpr std::array<int, 4> DEFAULT_HOUSE_ITEM{3, 3, 3, 3};
  /// Fashion items per category, in FashionSet order (CHAR, CLOTH, CAP, GLASS, HAND, EAR, BAND).
  static constexpr std::array<int, 7> CATE_MAX_FASHION_ARR{15, 26, 27, 14, 19, 16, 17};
  /// House items per slot (wall, floor, table, carpet).
  static constexpr std::array<int, 4> CATE_MAX_HOUSE_ARR{16, 16, 16, 16};

  /// The toppings the first cooking of `menu` unlocks; empty for a number outside 0-5.
  static std::span<const int> getUnlockByMenu(int menu);
  /// Fills positions 0-6 of `list` (grown when shorter) with the item numbers 0..n-1 of each fashion
  /// category, n from CATE_MAX_FASHION_ARR.
  static void setCateFashion(std::vector<std::vector<int>>& list);
};

}  // namespace game
