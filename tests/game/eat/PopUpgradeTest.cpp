// The eating upgrade popup over the eating screen: the four rows as they show at the levels that
// matter, buying with exactly the price and with one gold less, the top level that greys and ignores
// taps, the powers the screen takes from a purchase, and the ranking-entry button.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/PopMsg.h"
#include "game/ui/PopUpgrade.h"
#include "runtime/display/Button.h"
#include "tests/game/eat/EatFixture.h"

namespace game::testing {
namespace {

// Opens the upgrade popup by a tap on the eating screen's own button and checks it against the
// gold and levels in DataMgr. A purchase runs from the tapped button to the player's gold and
// level, then back to the row's view and to the powers of the screen underneath. Tests prepare
// levels with buy before they enter the screen, and set the gold just before a tap, so that each
// price is met exactly or missed by one.
class PopUpgradeTest : public EatFixture {
 protected:
  PopUpgradeTest() { make({0}); }
  PopUpgrade& pop() { return *e().upgradePopup(); }
  void open() {
    tap(*e().upgradeBtn());
    advance(0.35);
    ASSERT_TRUE(pop().isOpen());
  }
  void setGold(int gold) {
    DataMgr& data = DataMgr::getInstance();
    // Gold is changed by a difference, so the wanted total is reached from whatever is there;
    // going down, the amount is negative.
    data.incGold(gold - data.getGold(), false);
  }
};

TEST_F(PopUpgradeTest, EachRowShowsItsLevelAndNextPriceAndGreysAtTheTop) {
  struct Case {
    int level;
    int prices[PopUpgrade::ROWS];  // many, touch, auto, fever
  };
  const Case cases[] = {
      {0, {180, 110, 110, 60}},
      {1, {300, 195, 195, 90}},
      {18, {20700, 14645, 14645, 5190}},
      {19, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    for (int row = 0; row < PopUpgrade::ROWS; ++row) {
      // Levels carry over from case to case, so only the missing ones are bought: 0, 1, 17, then
      // 1. The cases must therefore stay in rising order.
      const int have = DataMgr::getInstance().getEatLevels()[row];
      buy(row, c.level - have);
    }
    enter();
    open();
    for (int row = 0; row < PopUpgrade::ROWS; ++row) {
      const PopUpgrade::RowView v = pop().row(row);
      // The row shows the stored level plus one: stored 0 reads 1, and stored 19 reads 20, the
      // top, with price 0.
      EXPECT_EQ(v.level, c.level + 1) << row;
      EXPECT_EQ(v.price, c.prices[row]) << row;
      EXPECT_EQ(v.grey, c.level == 19) << row;
      EXPECT_EQ(pop().upButton(row)->filter != nullptr, c.level == 19) << row;
    }
    e().disposeTemporarily();
  }
}

TEST_F(PopUpgradeTest, ExactGoldBuysOneLessRefusesAndTheScreenTakesThePower) {
  enter();
  open();
  // The first price is 180, so 179 is one short, and the refusal must leave level, gold and sound
  // untouched.
  setGold(179);
  tap(*pop().upButton(PopUpgrade::MANY));
  EXPECT_EQ(PopMsg::getInstance().type(), "not_enough_gold");
  EXPECT_EQ(pop().row(PopUpgrade::MANY).level, 1);
  EXPECT_EQ(DataMgr::getInstance().getGold(), 179);
  EXPECT_EQ(played("SOUND_SET"), 0);
  EXPECT_TRUE(pop().isOpen());
  PopMsg::getInstance().destroy();
  advance(0.35);

  setGold(180);
  tap(*pop().upButton(PopUpgrade::MANY));
  EXPECT_EQ(pop().row(PopUpgrade::MANY).level, 2);
  EXPECT_EQ(pop().row(PopUpgrade::MANY).price, 300);
  EXPECT_EQ(DataMgr::getInstance().getGold(), 0);
  EXPECT_EQ(played("SOUND_SET"), 1);
  // The purchase reaches the screen while the popup is still open: a new food is worth 980 points,
  // while the one already served stays at 800.
  EXPECT_EQ(e().foodGold(), 4);
  EXPECT_EQ(e().foodPoints(), 980);
  EXPECT_EQ(e().totalPoints(), 800) << "the food on the plate keeps its points";

  setGold(110);
  tap(*pop().upButton(PopUpgrade::TOUCH));
  EXPECT_EQ(e().myPw(), 40) << "the next tap takes the new power";
  EXPECT_DOUBLE_EQ(e().criticalChance(), 0.0125);
}

TEST_F(PopUpgradeTest, TheTopLevelGreysAtOnceAndIgnoresTapsAlsoAfterReopening) {
  // Eighteen purchases show as level 19, one below the top, where the last price is 5190.
  buy(PopUpgrade::FEVER, 18);
  enter();
  open();
  ASSERT_FALSE(pop().row(PopUpgrade::FEVER).grey);
  setGold(5190);
  tap(*pop().upButton(PopUpgrade::FEVER));
  EXPECT_EQ(pop().row(PopUpgrade::FEVER).level, 20);
  EXPECT_EQ(pop().row(PopUpgrade::FEVER).price, 0);
  EXPECT_TRUE(pop().row(PopUpgrade::FEVER).grey);
  EXPECT_DOUBLE_EQ(e().feverValue(), 1250);

  // More than enough gold, so a lack of it cannot be why the tap does nothing.
  setGold(100000);
  const int sets = played("SOUND_SET");
  tap(*pop().upButton(PopUpgrade::FEVER));
  EXPECT_EQ(DataMgr::getInstance().getGold(), 100000);
  EXPECT_FALSE(PopMsg::getInstance().visible) << "no message, not even max_level";
  EXPECT_EQ(played("SOUND_SET"), sets);

  pop().close();
  advance(0.35);
  EXPECT_FALSE(pop().visible);
  // Closing gives the grey filters up, so the next opening has to set them again from the stored
  // level.
  EXPECT_FALSE(pop().hasGreyFilter());
  open();
  EXPECT_TRUE(pop().row(PopUpgrade::FEVER).grey);
  EXPECT_TRUE(pop().upButton(PopUpgrade::FEVER)->filter != nullptr);
  tap(*pop().upButton(PopUpgrade::FEVER));
  EXPECT_EQ(DataMgr::getInstance().getGold(), 100000);
}

TEST_F(PopUpgradeTest, TheRankingEntryButtonAsksAndRefusesBelowTwentyFoods) {
  // 19 is one below the limit. The button still asks first; the refusal comes only after the yes.
  FoodMgr::getInstance().incTotalFood(19);
  enter();
  open();
  tap(*pop().rankButton());
  EXPECT_EQ(PopMsg::getInstance().type(), "rank_eat");
  EXPECT_EQ(played("SOUND_SAVE"), 1);
  advance(0.35);
  tap(PopMsg::getInstance().yesBtn());
  EXPECT_EQ(PopMsg::getInstance().type(), "rank_eat_err2");
}

}  // namespace
}  // namespace game::testing
