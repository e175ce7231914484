// The sponge sawing step on the virtual clock: only vertical moves saw, the knife runs from the first
// one until the finger lifts, a release pauses it and the next vertical move resumes it in place; at
// the clip's end the sound stops, the halves slide apart and the controller clears 1.5 s later.

#include <gtest/gtest.h>

#include "game/cook/BubbleObj.h"
#include "game/cook/ani/CutAni.h"
#include "game/cook/steps/CutBread.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/skeleton/Armature.h"
#include "tests/game/cook/CakeStepFixture.h"

namespace game::testing {
namespace {

class CutBreadTest : public CakeStepFixture {
 protected:
  bool sawing(const CutBread& step) {
    const auto& arm = step.cutAni()->armature();
    return arm && arm->animation().isPlaying();
  }
  /// The sawing sound is playing.
  bool sawSound() {
    auto p = sounds->playsOf("SOUND_PEEL_MAT");
    return !p.empty() && !p.back().stopped && !p.back().finished;
  }
};

TEST_F(CutBreadTest, OnlyVerticalMovesSawAndTheKnifeRunsUntilTheFingerLifts) {
  auto& step = start<CutBread>(CookObj::SCENE_SAW, 1);
  EXPECT_TRUE(cook->bubble()->visible);
  // Touches in the first 0.5 s do nothing.
  down(240, 300);
  moveTo(240, 340);
  up(240, 340);
  EXPECT_EQ(step.cutFlag(), 0);
  frames(30);
  ASSERT_EQ(step.nowAct(), "cut");
  EXPECT_TRUE(step.guide()->visible);
  EXPECT_TRUE(step.line()->visible);

  // Sideways, and vertical by no more than 1 px: nothing.
  down(100, 300);
  EXPECT_FALSE(step.guide()->visible);
  for (float x = 110; x <= 300; x += 10) moveTo(x, 300 + (static_cast<int>(x) % 20 == 0 ? 1.f : 0.f));
  EXPECT_EQ(step.cutFlag(), 0);
  EXPECT_FALSE(sawing(step));
  up(300, 300);

  // 2 px down once, then still: the knife saws with its sound until the finger lifts.
  down(200, 300);
  moveTo(200, 302);
  EXPECT_EQ(step.cutFlag(), 1);
  frames(20);
  EXPECT_TRUE(sawing(step));
  EXPECT_TRUE(sawSound());
  up(200, 302);
  EXPECT_FALSE(sawing(step));
  EXPECT_FALSE(sawSound());
  EXPECT_EQ(step.cutFlag(), 1);
}

TEST_F(CutBreadTest, AReleasePausesAndTheNextStrokeResumesInPlaceToTheCut) {
  auto& step = start<CutBread>(CookObj::SCENE_SAW, 0);
  frames(31);
  const float bx = step.breadB()->x, by = step.breadB()->y, tx = step.breadT()->x, ty = step.breadT()->y;
  // The knife clip lasts 1 s: 0.6 s now, a long pause, then the rest.
  down(240, 300);
  moveTo(240, 310);
  frames(35);
  up(240, 310);
  frames(120);
  EXPECT_EQ(step.nowAct(), "cut") << "a paused knife never finishes";
  down(240, 310);
  moveTo(240, 300);
  EXPECT_EQ(step.cutFlag(), 2);
  const double resumed = now();
  ASSERT_TRUE(runUntil([&] { return step.nowAct() != "cut"; }, 2));
  EXPECT_LT(now() - resumed, 0.5) << "resumed where it stopped, not from the start";
  const double cutAt = now();
  EXPECT_FALSE(sawSound());
  EXPECT_FALSE(step.line()->visible);
  moveTo(240, 340);  // still down: no more sawing
  EXPECT_FALSE(sawing(step));
  up(240, 340);
  frames(20);
  EXPECT_FLOAT_EQ(step.breadB()->x, bx - 40);
  EXPECT_FLOAT_EQ(step.breadB()->y, by - 13);
  EXPECT_FLOAT_EQ(step.breadT()->x, tx + 50);
  EXPECT_FLOAT_EQ(step.breadT()->y, ty + 24);
  const double toClear = secondsToClear();
  EXPECT_NEAR(now() - cutAt, 1.5, 1.5 / 60) << toClear;
}

TEST_F(CutBreadTest, FramesByCake) {
  struct Case {
    int cake, bread, line;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{2, 2, 2}, Case{3, 0, 0}, Case{4, 3, 1}, Case{5, 2, 2}}) {
    auto& step = start<CutBread>(CookObj::SCENE_SAW, c.cake);
    EXPECT_EQ(step.breadB()->currentFrame(), c.bread) << c.cake;
    EXPECT_EQ(step.breadT()->currentFrame(), c.bread) << c.cake;
    EXPECT_EQ(step.line()->currentFrame(), c.line) << c.cake;
    leave();
  }
  EXPECT_EQ(CutBread::prompt("ko"), "빵을 잘라\n크림을 바르자!");
}

}  // namespace
}  // namespace game::testing
