// Another player's look as the server hands it over: every entry that cannot be shown falls back to
// the default for that entry alone.

#include <gtest/gtest.h>

#include <string>

#include "game/manager/FriendData.h"

namespace game::testing {
namespace {

using Fashion = std::array<int, FashionSet::CATE_NUM>;
using House = std::array<int, HouseSet::CATE_NUM>;

// Indexed by category: the first two fall back to item 0, the other five to -1, which stands for
// nothing worn. A -1 sent for the second category is therefore refused and becomes 0.
constexpr Fashion DEFAULT_FASHION{0, 0, -1, -1, -1, -1, -1};
constexpr House DEFAULT_HOUSE{3, 3, 3, 3};

// Each row is the raw server text with the look expected from it. The flag uploaded is false for
// the empty text alone; broken text still counts as uploaded, though it shows only defaults.
TEST(FriendLook, EveryEntryThatCannotBeShownFallsBackOnItsOwn) {
  struct Row {
    const char* what;
    std::string sdata;
    Fashion fashion;
    House house;
    bool uploaded;
  };
  // The whole look and the out-of-range row sit on both sides of the limits: 14 is kept and 15
  // refused in the first category, 26 and 27 in the third, 15 and 16 for a house item. In the last
  // row 4.0 is kept as 4, while 2.5 and the text "3" are refused. The value -2147483649 does not
  // fit a 32-bit int, so it must be refused before any narrowing.
  const Row rows[] = {
      {"no look uploaded", "", DEFAULT_FASHION, DEFAULT_HOUSE, false},
      {"a whole look",
       R"({"char":[14,25,26,13,18,15,16],"house":[0,15,7,2]})",
       {14, 25, 26, 13, 18, 15, 16},
       {0, 15, 7, 2},
       true},
      {"nothing worn where allowed",
       R"({"char":[1,2,-1,-1,-1,-1,-1],"house":[3,3,3,3]})",
       {1, 2, -1, -1, -1, -1, -1},
       DEFAULT_HOUSE,
       true},
      {"not JSON", "{\"char\":[1,2", DEFAULT_FASHION, DEFAULT_HOUSE, true},
      {"JSON but not an object", "[1,2,3]", DEFAULT_FASHION, DEFAULT_HOUSE, true},
      {"members missing", "{}", DEFAULT_FASHION, DEFAULT_HOUSE, true},
      {"members of the wrong kind", R"({"char":"1,2,3","house":{"0":1}})", DEFAULT_FASHION, DEFAULT_HOUSE,
       true},
      {"short arrays", R"({"char":[5,6,7],"house":[9]})", {5, 6, 7, -1, -1, -1, -1}, {9, 3, 3, 3}, true},
      {"out of range per category",
       R"({"char":[15,-1,27,14,19,16,17],"house":[16,-1,5,99]})",
       DEFAULT_FASHION,
       {3, 3, 5, 3},
       true},
      {"customer items are not a player's",
       R"({"char":[20,31,32,24,-1,21,24],"house":[1,1,1,1]})",
       DEFAULT_FASHION,
       {1, 1, 1, 1},
       true},
      {"entries that are not whole numbers",
       R"({"char":["3",2.5,null,true,[1],{"a":1},4.0],"house":[1e9,-2147483649,"2",2]})",
       {0, 0, -1, -1, -1, -1, 4},
       {3, 3, 3, 2},
       true},
  };
  for (const Row& row : rows) {
    const FriendLook look = FriendData(1, "id", "nick", row.sdata, 0).look();
    EXPECT_EQ(look.fashion, row.fashion) << row.what;
    EXPECT_EQ(look.house.items, row.house) << row.what;
    EXPECT_EQ(look.uploaded, row.uploaded) << row.what;
  }
}

}  // namespace
}  // namespace game::testing
