// The cooking state: the collection and its unlocks, earn values by making order, dirty dishes and
// flies on the server clock, toppings.

#include "game/custom/InGameConst.h"
#include "game/manager/HeartMgr.h"
#include "tests/game/state/StateFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;

class FoodTest : public StateFixture {
 protected:
  FoodMgr& food() { return FoodMgr::getInstance(); }
};

TEST_F(FoodTest, UnlockTableCoversEachIngredientOnce) {
  std::vector<int> seen(32, 0);
  for (int menu = 0; menu < 6; ++menu)
    for (int id : InGameConst::getUnlockByMenu(menu)) ++seen.at(id);
  EXPECT_EQ(seen, std::vector<int>(32, 1));
  EXPECT_TRUE(InGameConst::getUnlockByMenu(-1).empty());
  EXPECT_TRUE(InGameConst::getUnlockByMenu(6).empty());
  EXPECT_EQ(InGameConst::DECO_PRICE_ARR[6] + InGameConst::DECO_PRICE_ARR[7] +
                InGameConst::DECO_PRICE_ARR[29] + InGameConst::DECO_PRICE_ARR[30],
            900 + 500 + 50 + 90);
  std::vector<std::vector<int>> lists;
  InGameConst::setCateFashion(lists);
  ASSERT_EQ(lists.size(), 7u);
  EXPECT_EQ(lists[2].size(), 27u);
  EXPECT_EQ(lists[6].back(), 16);
}

TEST_F(FoodTest, FirstMakingOfAMenu) {
  start();
  food().addMakeFood(3);
  EXPECT_EQ(food().getDishNum(), 1);
  EXPECT_EQ(food().getMakeFoodArr(), std::vector<int>{3});
  EXPECT_EQ(food().getNewArr(), (std::vector<int>{3, 4, 23, 24}));
  for (int id : {3, 4, 23, 24}) EXPECT_EQ(food().getIsLockArr(id), 1);
  EXPECT_EQ(food().getIsLockArr(0), 0);
  ASSERT_EQ(popups.size(), 1u);
  // The root routes the new-cake banner as the alarm key with the kind and the cake.
  EXPECT_EQ(popups[0], (std::pair<std::string, json>{"alarm", json::array({"newMenu", 3})}));
  EXPECT_EQ(food().getCNewArr(), std::vector<int>{3});

  food().setNewArr({});
  food().addMakeFood(3);  // again: only a dish, then the session's candle and decoration unlocks
  food().setUnlockItem({32 + 4, 42 + 1, 48, -1});
  EXPECT_EQ(food().getDishNum(), 2);
  EXPECT_EQ(food().getMakeFoodArr(), std::vector<int>{3});
  EXPECT_EQ(food().getNewArr(), (std::vector<int>{36, 43}));  // 48 and -1 ignored
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(food().getIsLockArr(48), 0);
  food().setIsLockArr(47);
  EXPECT_EQ(food().getIsLockArr(47), 1);
  EXPECT_EQ(food().getNewArr().size(), 2u);
}

TEST_F(FoodTest, CollectionRewardAndEarnValuesByMakingOrder) {
  start();
  EXPECT_EQ(food().getEarnGold(2), 0);  // never made
  const int order[] = {2, 0, 5, 1, 4, 3};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(food().getIsCollection(), 0);
    food().addMakeFood(order[i]);
  }
  EXPECT_EQ(food().getIsCollection(), 1);
  food().setIsCollection(0);  // reward taken
  food().addMakeFood(3);      // a seventh cake
  EXPECT_EQ(food().getIsCollection(), 0);
  const int earn[][3] = {{2, 0, 0}, {0, 10, 100}, {5, 20, 200}, {1, 30, 300}, {4, 40, 400}, {3, 50, 500}};
  for (const auto& [menu, gold, amount] : earn) {
    EXPECT_EQ(food().getEarnGold(menu), gold) << menu;
    EXPECT_EQ(food().getFoodAmount(menu), amount) << menu;
  }
  EXPECT_EQ(food().getMakeFoodOrder(4), 4);
  for (int id = 0; id < 32; ++id) EXPECT_EQ(food().getIsLockArr(id), 1);
  EXPECT_EQ(food().getMatPriceArr(47), 20);
  EXPECT_EQ(food().getMatPriceArr(48), 0);
  EXPECT_EQ(food().getDecoPriceArr(39), 90);
}

TEST_F(FoodTest, DishesAndFliesOnTheServerClock) {
  DataMgr& d = start();
  d.setSvrTime(50'000);
  food().decDishNum();  // no dishes: nothing, the timer stays where the new game put it
  EXPECT_EQ(food().getFlyTime(), 0);
  for (int i = 0; i < 3; ++i) food().incDishNum();
  EXPECT_EQ(food().getFlyTime(), 50'000);  // only the first dish starts the timer
  d.setSvrTime(50'000 + 21'599);
  EXPECT_FALSE(food().isFlyTime());
  d.setSvrTime(50'000 + 21'600);
  EXPECT_TRUE(food().isFlyTime());
  food().decDishNum();
  EXPECT_FALSE(food().isFlyTime());  // washing restarts the timer
  app->frame(6 * 3600.0 + 1);        // six hours pass in one long frame (the clocks take it whole)
  EXPECT_TRUE(food().isFlyTime());
  food().decDishNum();
  food().decDishNum();
  EXPECT_EQ(food().getDishNum(), 0);
  const auto washedAt = food().getFlyTime();
  food().decDishNum();
  EXPECT_EQ(food().getDishNum(), 0);
  EXPECT_EQ(food().getFlyTime(), washedAt);
}

TEST_F(FoodTest, NewGameFlyTimerCountsFromTheApplicationStart) {
  advance(4.5);
  start();
  EXPECT_EQ(food().getFlyTime(), 4);
  EXPECT_EQ(food().getIsNewRecord(), 1);
  EXPECT_EQ(food().getCurFoodIdx(), -1);
}

class RecordingMeter : public HeartMgr::Meter {
 public:
  void showHeart(double x, double y, int amount, int pieces, bool stagger) override {
    calls.push_back({"heart", x, y, amount, pieces, stagger});
  }
  void showGold(double x, double y, int amount, int pieces, bool stagger) override {
    calls.push_back({"gold", x, y, amount, pieces, stagger});
  }
  void setStarBtn() override {}
  struct Call {
    std::string kind;
    double x, y;
    int amount, pieces;
    bool stagger;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
};

TEST_F(FoodTest, RewardsGoToTheMeterOnceThereIsOne) {
  HeartMgr& h = HeartMgr::getInstance();
  h.makeHeart(1, 2, 30);  // before the top bar: credited, shown nowhere
  h.setHeartBtn();
  RecordingMeter meter;
  h.init(&meter);
  h.makeHeart(240, 400, HeartMgr::COOK_HEART);
  h.makeGold(10, 20, HeartMgr::COOK_GOLD, 5, 0.5, false);
  EXPECT_EQ(meter.calls, (std::vector<RecordingMeter::Call>{{"heart", 240, 400, 30, -1, true},
                                                            {"gold", 10, 20, 300, 5, false}}));
  h.init(nullptr);
  EXPECT_NO_THROW(HeartMgr{});  // no guard against a second one
}

}  // namespace
}  // namespace game::testing
