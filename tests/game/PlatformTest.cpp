/*
 * Checks that the harness hands a test its app, sounds and catalogue, and that reset callbacks run
 * newest first.
 */
#include <gtest/gtest.h>

#include "game/util/Instances.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using PlatformTest = GameHarness;

TEST_F(PlatformTest, HarnessGivesEachCaseTheRuntimeAndResetsInstancesNewestFirst) {
  ASSERT_EQ(platform().app, app);
  EXPECT_TRUE(platform().sound->has("music0"));
  EXPECT_TRUE(std::filesystem::exists(platform().catalogue / "catalogue.json"));

  std::vector<int> order;
  Instances::onReset([&] { order.push_back(1); });
  Instances::onReset([&] {
    order.push_back(2);
    Instances::onReset([&] { order.push_back(3); });  // made anew during a reset: kept for the next one
  });
  Instances::resetAll();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  // Only 3 is added, since a callback runs for one reset and is then dropped; had 2 and 1 stayed
  // registered, they would appear twice.
  Instances::resetAll();
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

}  // namespace
}  // namespace game::testing
