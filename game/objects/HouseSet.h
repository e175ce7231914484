#pragma once
// The kitchen's placed items: one item index 0-15 per house category, in the order wall, floor,
// table, carpet. Saved as the save file's "myHouseSet" member, a list of the four integers.

#include <array>

#include "game/custom/InGameConst.h"

namespace game {

struct HouseSet {
  static constexpr int CATE_WALL = 0;
  static constexpr int CATE_FLOOR = 1;
  static constexpr int CATE_TABLE = 2;
  static constexpr int CATE_CARPET = 3;
  static constexpr int CATE_NUM = 4;

  std::array<int, CATE_NUM> items = InGameConst::DEFAULT_HOUSE_ITEM;

  int& operator[](int category) { return items[category]; }
  int operator[](int category) const { return items[category]; }
  bool operator==(const HouseSet&) const = default;
};

}  // namespace game
