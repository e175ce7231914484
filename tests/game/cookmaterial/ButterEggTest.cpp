// The butter's one swipe and the egg's three taps: what is ignored while clips play, the tap hint,
// the bar without a burst, the reports at their clip ends and frame events, and the second egg.

#include <gtest/gtest.h>

#include "game/cook/ani/GuideAni.h"
#include "game/cook/material/ButterAni.h"
#include "game/cook/material/EggAni.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/ArmatureEvent.h"
#include "tests/game/cookmaterial/MaterialFixture.h"

namespace game::testing {
namespace {

constexpr double FRAME = 1.0 / 60;

using ButterEggTest = MaterialFixture;

TEST_F(ButterEggTest, ButterIsCutByOneSwipeOfMoreThanTwoPixelsDownAfterItHasArrived) {
  auto butter = staged(std::make_shared<ButterAni>(recorder()));
  butter->x = 345, butter->y = 465;
  butter->init();
  EXPECT_EQ(bar->total(), 1);
  EXPECT_EQ(butter->clip(), 1);
  EXPECT_FLOAT_EQ(butter->armature()->x, 300) << "sliding in";
  frames(25);
  press(345, 465);
  move(0, 20);
  EXPECT_EQ(butter->clip(), 1) << "a swipe before the butter has arrived does nothing";
  EXPECT_FALSE(butter->arrow()->visible);
  framesUntil([&] { return butter->acceptsSwipe(); });
  EXPECT_TRUE(butter->arrow()->visible);
  move(0, 2);
  move(5, -9);
  EXPECT_EQ(butter->clip(), 1);
  move(0, 3);
  const double cut = now();
  EXPECT_EQ(butter->clip(), 2);
  EXPECT_EQ(butter->armature()->animation().lastAnimationName(), "a2");
  EXPECT_FALSE(butter->arrow()->visible);
  EXPECT_EQ(bar->count(), 1) << "the bar is full at once";
  EXPECT_EQ(bursts(), 0u) << "no burst for butter";
  move(0, 10);
  EXPECT_EQ(butter->clip(), 2);
  EXPECT_TRUE(reports.empty());
  framesUntil([&] { return !reports.empty(); });
  EXPECT_NEAR(now() - cut, 0.8, 1.5 * FRAME) << "it reports when its falling clip ends";
  EXPECT_EQ(reports[0].code, 0);
  EXPECT_EQ(plays("SOUND_HOOK_IN"), 1u);
  EXPECT_EQ(plays("SOUND_MAT_PUTDOWN"), 2u);  // on the board as it arrives, in the bowl as it falls
  EXPECT_TRUE(butter->visible);
  framesUntil([&] { return !butter->visible; });
  EXPECT_NEAR(now() - reports[0].t, 0.5, 1.5 * FRAME);
  EXPECT_FALSE(butter->isRunning());
  EXPECT_EQ(reports.size(), 1u);
}

class EggTest : public MaterialFixture {
 protected:
  EggTest() {
    egg = staged(std::make_shared<EggAni>(cook.get(), recorder()));
    egg->x = 240, egg->y = 440;  // where the step slides it on the bowl
  }
  void tap() {
    press(240, 440);
    release();
  }
  void waitForTap() {
    framesUntil([&] { return egg->acceptsTap(); });
  }
  std::shared_ptr<EggAni> egg;
};

TEST_F(EggTest, ThreeTapsBreakTheEggIntoTheBowlWithTheHintAfterHalfASecondOfWaiting) {
  egg->init();
  EXPECT_EQ(bar->total(), 3);
  framesUntil([&] { return egg->armature()->animation().isComplete(); });
  frames(2);
  tap();
  EXPECT_EQ(egg->clip(), 1) << "not on the bowl yet: taps do nothing";
  egg->ani();  // dropped on the bowl
  EXPECT_EQ(egg->clip(), 2);
  frames(10);
  tap();
  EXPECT_EQ(egg->clip(), 2) << "taps while a clip plays do nothing";
  EXPECT_EQ(bar->count(), 0);

  const auto& hint = cook->touchGuide();
  waitForTap();
  frames(28);
  EXPECT_FALSE(hint->visible);
  frames(3);
  EXPECT_TRUE(hint->visible);
  EXPECT_FLOAT_EQ(hint->x, 250);
  EXPECT_FLOAT_EQ(hint->y, 330);
  tap();
  EXPECT_FALSE(hint->visible);
  EXPECT_EQ(egg->clip(), 3);
  EXPECT_EQ(bar->count(), 1);
  EXPECT_EQ(plays("SOUND_EGG_TOUCH"), 1u);
  tap();
  EXPECT_EQ(egg->clip(), 3);

  waitForTap();
  frames(10);
  tap();  // within the half second: the hint never comes
  frames(25);
  EXPECT_FALSE(hint->visible);
  EXPECT_EQ(egg->clip(), 4);

  waitForTap();
  tap();
  EXPECT_EQ(egg->clip(), 5);
  EXPECT_EQ(bar->count(), 3);
  EXPECT_EQ(bursts(), 0u) << "the full bar plays no burst";
  EXPECT_EQ(plays("SOUND_EGG_BREAK"), 2u);
  EXPECT_TRUE(reports.empty());
  framesUntil([&] { return !reports.empty(); });
  EXPECT_EQ(reports[0].code, 1);
  EXPECT_FALSE(egg->armature()->animation().isComplete()) << "code 1 comes at \"fall\", before the clip ends";
  EXPECT_EQ(plays("SOUND_HOOK_OUT"), 1u);
  EXPECT_EQ(plays("SOUND_EGG_BREAK"), 3u);
  EXPECT_TRUE(egg->visible);
  framesUntil([&] { return !egg->visible; });
  EXPECT_TRUE(egg->armature()->animation().isComplete());
  EXPECT_EQ(reports.size(), 1u);
}

// The ice-cream recipe arms the same egg twice. Armed again before the first egg's last clip has
// ended, the second egg starts from "a1" with an empty bar and is not ended by that clip.
TEST_F(EggTest, TheSecondEggStartsOverAndOutlivesTheFirstEggsLastClip) {
  egg->init();
  framesUntil([&] { return egg->armature()->animation().isComplete(); });
  egg->ani();
  for (int i = 0; i < 3; ++i) {
    waitForTap();
    tap();
  }
  framesUntil([&] { return !reports.empty(); });
  egg->init();
  EXPECT_EQ(egg->clip(), 1);
  EXPECT_EQ(egg->armature()->animation().lastAnimationName(), "a1");
  EXPECT_EQ(bar->count(), 0);
  EXPECT_EQ(bar->total(), 3);
  // The first egg's last clip ending late, as slower skeleton data would have it.
  rt::ArmatureEvent lateEnd(rt::ArmatureEvent::COMPLETE, {"a5", "", ""});
  egg->armature()->dispatchEvent(lateEnd);
  frames(60);
  EXPECT_TRUE(egg->visible);
  EXPECT_TRUE(egg->isRunning());
  egg->ani();
  waitForTap();
  tap();
  EXPECT_EQ(egg->clip(), 3);
  EXPECT_EQ(bar->count(), 1);
}

TEST_F(EggTest, DestroyEndsThePendingHint) {
  egg->init();
  framesUntil([&] { return egg->armature()->animation().isComplete(); });
  egg->ani();
  waitForTap();
  egg->destroy();
  frames(60);
  EXPECT_FALSE(cook->touchGuide()->visible);
  EXPECT_FALSE(egg->visible);
  EXPECT_FALSE(egg->isRunning());
}

}  // namespace
}  // namespace game::testing
