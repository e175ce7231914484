// Each of the six cakes cooked as a player cooks it, headless against the local game service: from
// the hub's Cook button through the customer's order, the cake menu, every step of the cake's recipe
// and the serving to the reward; then the saved player state is read back with the game's own loader.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "game/cook/CookObj.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "tests/e2e/CookScript.h"
#include "tests/e2e/Session.h"
#include "tests/support/game/GameHarness.h"

namespace e2e {
namespace {

using game::CookObj;

class CookSessionTest : public game::testing::GameHarness, public Headless {
 protected:
  CookSessionTest() {
    // No interstitial may cover a step the script is working on.
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
  }

  /// The session of `dish`: hub, Cook (the customer walks in and orders), the cake.
  std::string sessionOf(int dish) {
    return std::string(TITLE_TO_HUB) + "tap 47 655\nwait 5\n" + cakeOf(dish) + "shot " +
           (Headless::folder / ("served-" + std::to_string(dish) + ".png")).string() + "\n";
  }

  /// Reads the player state the run saved, with the game's own loader.
  void loadSaved() {
    copyStorage(GameHarness::folder / "storage");
    game::DataMgr::getInstance().loadLocal();
  }
};

class EveryCake : public CookSessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCake, FromTheOrderToTheReward) {
  const int dish = GetParam();
  ASSERT_EQ(play(sessionOf(dish)), 0) << trace;

  // Every scene of the recipe started in order, and the reward was paid.
  std::size_t from = 0;
  for (int scene : CookObj::recipeOf(dish)) {
    const std::size_t at = trace.find("[cook] scene " + std::to_string(scene) + " ", from);
    ASSERT_NE(at, std::string::npos) << "scene " << scene << " of cake " << dish << "\n" << trace;
    from = at + 1;
  }
  EXPECT_NE(trace.find("[cook] reward: gold 300, hearts 30, cake " + std::to_string(dish), from),
            std::string::npos)
      << trace;
  EXPECT_EQ(trace.find("[placeholder]"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;  // every picture asked for is there

  // The saved state: the gold and hearts landed, the cake is in the collection, the topping chosen
  // (the first) is unlocked, one dirty dish waits.
  loadSaved();
  auto& data = game::DataMgr::getInstance();
  auto& food = game::FoodMgr::getInstance();
  EXPECT_EQ(data.getGold(), game::HeartMgr::COOK_GOLD);
  // The hearts come as they are or, by a random draw, half as many again.
  EXPECT_TRUE(data.getExp() == game::HeartMgr::COOK_HEART ||
              data.getExp() == game::HeartMgr::COOK_HEART * 3 / 2)
      << data.getExp();
  EXPECT_EQ(food.getMakeFoodArr(), std::vector<int>{dish});
  EXPECT_EQ(food.getIsLockArr(42), 1);
  EXPECT_EQ(food.getDishNum(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cakes, EveryCake, ::testing::Range(0, 6));

TEST_F(CookSessionTest, TheSixthDifferentCakeGivesTheCollectionRewardBackInTheHub) {
  std::string script = std::string(TITLE_TO_HUB) + "tap 47 655\nwait 5\n";
  for (int dish = 0; dish < 6; ++dish) {
    script += cakeOf(dish);  // the next customer has ordered
    // The fourth reward's hearts reach level 1: the level popup opens over the kitchen; close it.
    if (dish == 3) script += "tap 414 110\nwait 1\n";
  }
  script += "tap 425 650\nwait 6\n";  // the exit button: back to the hub
  script += "shot " + (Headless::folder / "collection.png").string() + "\n";
  ASSERT_EQ(play(script), 0) << trace;

  for (int dish = 0; dish < 6; ++dish)
    EXPECT_NE(trace.find("[cook] reward: gold 300, hearts 30, cake " + std::to_string(dish)),
              std::string::npos)
        << dish;
  const std::size_t back = trace.rfind("[cook] cookToGame");
  ASSERT_NE(back, std::string::npos) << trace;
  EXPECT_NE(trace.find("[message] collectionReward", back), std::string::npos) << trace;

  loadSaved();
  EXPECT_EQ(game::FoodMgr::getInstance().getMakeFoodArr(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(game::FoodMgr::getInstance().getDishNum(), 6);
}

}  // namespace
}  // namespace e2e
