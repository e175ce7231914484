/*
 * Checks a shop cell by setting an item on it and reading which of its marks and pictures are
 * visible. What shows depends on the item's own data, on the player's level and on the placed
 * house items, the last two kept in the DataMgr singleton. A touch goes from the scripted finger
 * through the stage to the cell, which reports a selection to a recording shop. Level changes have
 * to come before setItem, because the tests read the lock from the state at that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/objects/ItemObj.h"
#include "game/objects/NumObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TouchEvent.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

struct Selected {
  int cate, idx;
  float x, y;
  ItemObj* cell;
};

class RecordingShop : public ItemObj::Shop {
 public:
  void selectItem(int cate, int idx, float x, float y, ItemObj& cell) override {
    calls.push_back({cate, idx, x, y, &cell});
  }
  std::vector<Selected> calls;
};

class ItemObjTest : public GameHarness {
 protected:
  // DataMgr is prepared before any item is set, as the tests read level and house state through
  // it. The cell's place matters to drag, whose start at (120, 230) lies 20 and 30 px inside it.
  ItemObjTest() {
    DataMgr::getInstance().init();
    cell->x = 100, cell->y = 200;
    app->stage().addChild(cell);
    cell->addEventListener(rt::Event::TOUCH, cell.get(), &ItemObj::touchHandler);
  }
  // The entry at lv - 1 is the experience that reaches level lv. Level 0 has no entry and would
  // read index -1, so it is given 0 directly.
  void level(int lv) { DataMgr::getInstance().setExp(lv == 0 ? 0 : DataMgr::LEVEL_EXP[lv - 1]); }
  // Goes halfway first and ends at the full offset, so the cell sees a movement as well as the
  // release.
  void drag(float dx, float dy) {
    finger.down(120, 230);
    finger.moveTo(120 + dx / 2, 230 + dy / 2);
    finger.up(120 + dx, 230 + dy);
  }

  Finger finger{*app};
  RecordingShop shop;
  // Declared after the shop because it keeps a pointer to it. It has no heroine, so nothing here
  // depends on worn clothes.
  std::shared_ptr<ItemObj> cell = std::make_shared<ItemObj>(&shop, nullptr);
};

TEST_F(ItemObjTest, ShowsEachStateOfAnItem) {
  struct Case {
    const char* name;
    bool own, ex;
    int lv, playerLv;
    bool price, lock, plate;
    int plateFrame;
    bool ownMark, exMark;
  };
  // An item above the player's level is locked, as with 3 against 2, and the lock wins over a
  // trial. Owning it wins over the lock, so 5 against 0 still shows only the own mark.
  const Case cases[] = {
      {"priced", false, false, 0, 0, true, false, true, 0, false, false},
      {"tried keeps its price over the trial mark", false, true, 2, 3, true, false, false, 0, false, true},
      {"locked shows its level plate", false, false, 3, 2, false, true, true, 3, false, false},
      {"locked and tried is still locked", false, true, 5, 1, false, true, true, 5, false, false},
      {"owned above the level", true, false, 5, 0, false, false, false, 0, true, false},
      {"owned and tried", true, true, 0, 4, false, false, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level(c.playerLv);
    cell->setItem(1, 4, 15, 350, c.lv, c.own, c.ex);
    EXPECT_EQ(cell->back()->currentFrame(), 0);
    EXPECT_TRUE(cell->fashionImg()->visible);
    EXPECT_FALSE(cell->houseImg()->visible);
    // The picture frame is the third argument plus the index: 15 + 4 = 19.
    EXPECT_EQ(cell->fashionImg()->currentFrame(), 19);
    EXPECT_EQ(cell->price()->visible, c.price);
    if (c.price) {
      EXPECT_EQ(cell->price()->num(), 350);
    }
    EXPECT_EQ(cell->lockMark()->visible, c.lock);
    EXPECT_EQ(cell->plate()->visible, c.plate);
    if (c.plate) {
      EXPECT_EQ(cell->plate()->currentFrame(), c.plateFrame);
    }
    EXPECT_EQ(cell->ownMark()->visible, c.ownMark);
    EXPECT_EQ(cell->exMark()->visible, c.exMark);
    EXPECT_FALSE(cell->buyMark()->visible);
    EXPECT_EQ(cell->own(), c.own);
  }
}

TEST_F(ItemObjTest, NoneCellHidesEverythingAndNeverChecks) {
  // Turns the buy mark on first, so that the empty cell has something to switch off.
  cell->setSelectBuy(true);
  cell->setItem(2, -1, 0, 0, 0, false, false);
  EXPECT_EQ(cell->back()->currentFrame(), 1);
  for (const rt::DisplayObject* child : std::initializer_list<const rt::DisplayObject*>{
           cell->fashionImg().get(), cell->houseImg().get(), cell->price().get(), cell->lockMark().get(),
           cell->plate().get(), cell->buyMark().get(), cell->ownMark().get(), cell->exMark().get(),
           cell->chkMark().get()})
    EXPECT_FALSE(child->visible);
}

TEST_F(ItemObjTest, TriedAndBoughtMarksReplaceThePlate) {
  // Level 5 is well above the item's 1, so no lock can hide the marks under test.
  level(5);
  cell->setItem(0, 3, 0, 90, 1, false, false);
  cell->setExItem();
  EXPECT_TRUE(cell->exMark()->visible);
  EXPECT_FALSE(cell->price()->visible);
  EXPECT_FALSE(cell->plate()->visible);
  EXPECT_TRUE(cell->ex());
  cell->setBuyItem();
  EXPECT_TRUE(cell->ownMark()->visible);
  EXPECT_FALSE(cell->exMark()->visible);
  EXPECT_TRUE(cell->own());
}

TEST_F(ItemObjTest, LockLiftsOnTheNextListingAfterLevelUp) {
  level(1);
  cell->setItem(0, 3, 0, 90, 2, false, false);
  EXPECT_TRUE(cell->lockMark()->visible);
  level(2);
  // Setting the same item again is what brings the new level in; 2 is enough for an item of level
  // 2.
  cell->setItem(0, 3, 0, 90, 2, false, false);
  EXPECT_FALSE(cell->lockMark()->visible);
  EXPECT_EQ(cell->plate()->currentFrame(), 0);
}

TEST_F(ItemObjTest, HouseCellShowsHousePictureAndPlacedCheck) {
  // Places item 5 in category 2, so the cell for index 5 gets the check and the one for 6 does
  // not. The picture frame is 32 + 5 = 37.
  DataMgr::getInstance().setHouseSetValue(2, 5);
  cell->setItem(2, 5, 32, 100, 0, true, false, ItemObj::MODE_HOUSE);
  EXPECT_TRUE(cell->houseImg()->visible);
  EXPECT_FALSE(cell->fashionImg()->visible);
  EXPECT_EQ(cell->houseImg()->currentFrame(), 37);
  EXPECT_TRUE(cell->chkMark()->visible);
  cell->setItem(2, 6, 32, 100, 0, true, false, ItemObj::MODE_HOUSE);
  EXPECT_FALSE(cell->chkMark()->visible);
}

TEST_F(ItemObjTest, BuyMarkPopsToFullSizeOnTheClock) {
  cell->setItem(0, 1, 0, 10, 0, false, false);
  cell->setSelectBuy(true);
  EXPECT_TRUE(cell->buyMark()->visible);
  // The mark starts at half size and needs the clock to grow.
  EXPECT_FLOAT_EQ(cell->buyMark()->scaleX, 0.5f);
  advance(0.25);
  EXPECT_FLOAT_EQ(cell->buyMark()->scaleX, 1.f);
  cell->setSelectBuy(false);
  EXPECT_FALSE(cell->buyMark()->visible);
}

TEST_F(ItemObjTest, OnlyATouchThatStaysWithinFivePixelsAlongXSelects) {
  cell->setItem(3, 7, 0, 10, 0, false, false);
  struct Case {
    float dx, dy;
    bool selects;
  };
  // Only x counts and the limit itself is outside: 4 px across selects even with 40 px down, while
  // 5 px either way does not.
  const Case cases[] = {{0, 0, true}, {4, 0, true}, {-4, 40, true}, {5, 0, false}, {-5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    shop.calls.clear();
    drag(c.dx, c.dy);
    ASSERT_EQ(shop.calls.size(), c.selects ? 1u : 0u);
    if (c.selects) {
      EXPECT_EQ(shop.calls[0].cate, 3);
      EXPECT_EQ(shop.calls[0].idx, 7);
      // The shop gets the place of the release, not of the first touch.
      EXPECT_FLOAT_EQ(shop.calls[0].x, 120 + c.dx);
      EXPECT_FLOAT_EQ(shop.calls[0].y, 230 + c.dy);
      EXPECT_EQ(shop.calls[0].cell, cell.get());
    }
  }
}

}  // namespace
}  // namespace game::testing
