/*
 * Checks that a shop cell marks the item the heroine is wearing, by dressing her first and then
 * setting the cell's item.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/manager/DataMgr.h"
#include "game/objects/ItemObj.h"
#include "runtime/display/Image.h"
#include "tests/game/heroine/HeroineFixture.h"

namespace game::testing {
namespace {

class ItemObjWornTest : public HeroineFixture {
 protected:
  ItemObjWornTest() {
    DataMgr::getInstance().init();
    app->stage().addChild(cell);
  }
  std::shared_ptr<ItemObj> cell = std::make_shared<ItemObj>(nullptr, heroine.get());
};

TEST_F(ItemObjWornTest, ChecksTheWornItemAndNeverTheNoneCell) {
  heroine->changeOneFashion(CharAni::CATE_CAP, 4);
  cell->setItem(CharAni::CATE_CAP, 4, 0, 10, 0, false, false);
  EXPECT_TRUE(cell->chkMark()->visible);
  cell->setItem(CharAni::CATE_CAP, 5, 0, 10, 0, false, false);
  EXPECT_FALSE(cell->chkMark()->visible);

  // Now the worn value and the cell's index are both -1, so comparing them alone would put a check
  // on the empty cell.
  heroine->changeOneFashion(CharAni::CATE_CAP, -1);
  ASSERT_EQ(heroine->getCateFashion(CharAni::CATE_CAP), -1);
  cell->setItem(CharAni::CATE_CAP, -1, 0, 0, 0, false, false);
  EXPECT_FALSE(cell->chkMark()->visible);
}

}  // namespace
}  // namespace game::testing
