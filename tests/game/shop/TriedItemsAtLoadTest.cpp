// A tried item is worn or placed and saved like a bought one, but only for the run: the next start
// takes what is not owned off again.

#include <gtest/gtest.h>

#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/util/Instances.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class TriedItemsAtLoad : public GameHarness {
 protected:
  DataMgr& restart() {
    Instances::resetAll();
    DataMgr& d = DataMgr::getInstance();
    d.init();
    FoodMgr::getInstance().init();
    return d;
  }
};

TEST_F(TriedItemsAtLoad, WornOrPlacedButNotOwnedGoesBackToTheDefault) {
  DataMgr& d = restart();
  d.buyCharItem(FashionSet::CATE_CLOTH, 12);
  d.buyCharItem(FashionSet::CATE_EAR, 2);
  d.buyHouseItem(HouseSet::CATE_FLOOR, 9);
  d.buyCharTmp(FashionSet::CATE_CHAR, 7);
  d.buyCharTmp(FashionSet::CATE_GLASS, 4);
  d.buyCharTmp(FashionSet::CATE_BAND, 16);
  d.buyHouseTmp(HouseSet::CATE_WALL, 11);
  FashionSet worn;
  worn.items = {7, 12, -1, 4, -1, 2, 16};
  d.setZeluObj(worn);
  d.setHouseSetValue(HouseSet::CATE_WALL, 11);
  d.setHouseSetValue(HouseSet::CATE_FLOOR, 9);
  d.saveLocal();
  EXPECT_EQ(d.getZeluObj()->items, worn.items);  // this run keeps the trials

  DataMgr& e = restart();
  EXPECT_EQ(e.getZeluObj()->items, (std::array<int, 7>{0, 12, -1, -1, -1, 2, -1}));
  EXPECT_EQ(e.getHouseSetValueArr().items, (std::array<int, 4>{3, 9, 3, 3}));
  EXPECT_FALSE(e.getBuyCharItem(FashionSet::CATE_GLASS, 4));
}

TEST_F(TriedItemsAtLoad, ANewGameAndAnOwnedLookAreLeftAlone) {
  DataMgr& d = restart();
  EXPECT_FALSE(d.getZeluObj());
  EXPECT_EQ(d.getHouseSetValueArr().items, (std::array<int, 4>{3, 3, 3, 3}));
  d.saveLocal();
  DataMgr& e = restart();
  EXPECT_FALSE(e.getZeluObj());  // still none: the shop stores it on its first opening
  EXPECT_EQ(e.getHouseSetValueArr().items, (std::array<int, 4>{3, 3, 3, 3}));
}

}  // namespace
}  // namespace game::testing
