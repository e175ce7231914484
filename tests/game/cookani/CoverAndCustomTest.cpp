// The scene-change cover, the named custom animation and the burst of a bar without a session.

#include <gtest/gtest.h>

#include "game/cook/ani/ChangeAni.h"
#include "game/cook/ani/CustomAni.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/objects/cookCommon/ProgressObj.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

using CoverAndCustomTest = CookAniFixture;

TEST_F(CoverAndCustomTest, TheCoverIsFullyBlackForItsWholeHalfSecond) {
  auto cover = staged(std::make_shared<ChangeAni>());
  EXPECT_FALSE(cover->visible);
  EXPECT_EQ(cover->cover()->color(), 0x000000u);
  EXPECT_FLOAT_EQ(cover->cover()->width(), 480);
  EXPECT_FLOAT_EQ(cover->cover()->height(), 800);
  cover->init();
  for (int i = 0; i < 29; ++i) {
    ASSERT_TRUE(cover->visible) << i;
    ASSERT_FLOAT_EQ(cover->alpha, 1) << i;
    ASSERT_FLOAT_EQ(cover->cover()->alpha, 1) << i;
    frames(1);
  }
  frames(2);
  EXPECT_FALSE(cover->visible);

  cover->init();
  frames(20);
  cover->init();  // a second start counts its half second anew
  frames(25);
  EXPECT_TRUE(cover->visible);
  cover->destroy();
  EXPECT_FALSE(cover->visible);
  cover->visible = true;
  frames(20);
  EXPECT_TRUE(cover->visible) << "no end is left pending";
}

TEST_F(CoverAndCustomTest, ACustomAnimationPlaysItsNamedArmatureFromTheFirstFrame) {
  for (const char* name : {"cream", "cream2", "cream3"}) {
    SCOPED_TRACE(name);
    auto ani = staged(std::make_shared<CustomAni>(name));
    ASSERT_TRUE(ani->armature());
    EXPECT_FALSE(ani->visible);
    ani->init();
    EXPECT_TRUE(ani->visible);
    EXPECT_TRUE(ani->isRunning());
    EXPECT_TRUE(onClock(ani->armature().get()));
    EXPECT_EQ(ani->armature()->animation().lastAnimationName(), "a1");
    ani->ani(2);
    EXPECT_EQ(ani->armature()->animation().lastAnimationName(), "a2");
    ani->init();  // restarted for the next dab: still once on the clock
    EXPECT_EQ(ani->armature()->animation().lastAnimationName(), "a1");
    ani->destroy();
    EXPECT_FALSE(ani->visible);
    EXPECT_FALSE(onClock(ani->armature().get()));
  }
}

struct NoSession : ProgressObj::Session {
  int clears = 0;
  void showClear(int) override { ++clears; }
};

TEST_F(CoverAndCustomTest, ABarWithoutASessionBurstsOnItsOwnAndASessionsBarNever) {
  auto own = staged(std::make_shared<ProgressObj>());
  ASSERT_TRUE(own->successAni());
  EXPECT_EQ(own->successAni()->parent(), own->successHolder().get());
  EXPECT_FALSE(own->successAni()->visible);
  own->initBar(1);
  own->incBar();
  own->clearEff();
  EXPECT_TRUE(own->successAni()->visible);
  EXPECT_EQ(plays("SOUND_MAT_SUCCESS"), 1u);

  NoSession session;
  auto lent = staged(std::make_shared<ProgressObj>(&session));
  lent->incScore();
  EXPECT_EQ(session.clears, 1);
  EXPECT_FALSE(lent->successAni()->visible);
  EXPECT_EQ(plays("SOUND_MAT_SUCCESS"), 1u);
}

}  // namespace
}  // namespace game::testing
