// The steamer step on the virtual clock: the fire button lights the circular burner once, the sweet
// potato goes back when dropped beside the pot, and from the drop into the pot to the controller's
// clear there are 3 s; no prompt and no bar all the while; leaving cancels what is pending.

#include <gtest/gtest.h>

#include "game/cook/BubbleObj.h"
#include "game/cook/ani/FireAni.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/steps/ActSteam.h"
#include "game/cook/tool/GasRangeObj.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "tests/game/cook/CakeStepFixture.h"

namespace game::testing {
namespace {

class ActSteamTest : public CakeStepFixture {
 protected:
  GasRangeObj& gas() {
    for (const auto& child : cook->children())
      if (auto* g = dynamic_cast<GasRangeObj*>(child.get())) return *g;
    throw std::runtime_error("no gas range");
  }
  /// Neither the bubble nor the bar moved.
  void expectQuiet() {
    EXPECT_FALSE(cook->bubble()->visible);
    EXPECT_EQ(CookObj::progressObj->count(), 0);
  }
};

TEST_F(ActSteamTest, FireOnceThenThePotatoBackOffThePotAndThreeSecondsFromTheDropToTheClear) {
  auto& steam = start<ActSteam>(CookObj::SCENE_STEAM, -1);
  frames(30 + 19);  // 0.5 s to the first sub-act, 0.3 s before the button answers
  expectQuiet();
  ASSERT_EQ(steam.nowAct(), "fire");
  tap(ActSteam::FIRE_X, ActSteam::FIRE_Y);
  EXPECT_EQ(gas().type(), GasRangeObj::CIRCLE);
  EXPECT_TRUE(gas().flame(GasRangeObj::CIRCLE)->visible);
  tap(ActSteam::FIRE_X, ActSteam::FIRE_Y);  // during the fade
  EXPECT_EQ(plays("SOUND_BURNER_ON"), 1u);

  frames(30 + 19);
  ASSERT_EQ(steam.nowAct(), "addMat");
  drag(ActSteam::MAT_X, ActSteam::MAT_Y, 60, 720);
  EXPECT_FLOAT_EQ(steam.mat()->x, ActSteam::MAT_X);
  EXPECT_FLOAT_EQ(steam.mat()->y, ActSteam::MAT_Y);
  EXPECT_TRUE(dragGuideShown());
  EXPECT_FALSE(steam.potato()->visible);

  drag(ActSteam::MAT_X, ActSteam::MAT_Y, ActSteam::POT_X, ActSteam::POT_Y);
  EXPECT_TRUE(steam.potato()->visible);
  EXPECT_FALSE(steam.mat()->visible);
  EXPECT_EQ(plays("SOUND_MAT_PUTDOWN"), 1u);
  const double toClear = secondsToClear();
  EXPECT_NEAR(toClear, 3.0, 1.5 / 60);
  EXPECT_TRUE(steam.lid()->visible);
  EXPECT_TRUE(steam.fog()->visible);
  EXPECT_EQ(plays("SOUND_COVER_OPEN"), 1u);
  expectQuiet();
}

TEST_F(ActSteamTest, LeavingAfterTheDropCancelsTheLidTheSteamAndTheClear) {
  auto& steam = start<ActSteam>(CookObj::SCENE_STEAM, -1);
  frames(49);
  tap(ActSteam::FIRE_X, ActSteam::FIRE_Y);
  frames(49);
  drag(ActSteam::MAT_X, ActSteam::MAT_Y, ActSteam::POT_X, ActSteam::POT_Y);
  cook->destroy();
  EXPECT_EQ(secondsToClear(5), -1);
  EXPECT_FALSE(steam.visible);
  EXPECT_FALSE(steam.lid()->visible);
  EXPECT_FALSE(steam.fog()->visible);
  EXPECT_FALSE(gas().visible);
  EXPECT_FALSE(gas().flame(GasRangeObj::CIRCLE)->visible);
  EXPECT_EQ(plays("SOUND_COVER_OPEN"), 0u);
}

}  // namespace
}  // namespace game::testing
