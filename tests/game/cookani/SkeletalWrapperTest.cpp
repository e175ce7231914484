// Guides, flames, steam and the sawing knife: what each start plays and shows, the one clock, ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cook/ani/CutAni.h"
#include "game/cook/ani/FireAni.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/ani/GuideAni.h"
#include "runtime/display/BlendMode.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

using SkeletalWrapperTest = CookAniFixture;

TEST_F(SkeletalWrapperTest, GuidesPlayTheFirstClipOnTheClockWhateverTheFlag) {
  for (const char* kind : {GuideAni::TOUCH, GuideAni::DRAG, GuideAni::PRESS}) {
    for (bool flag : {true, false}) {
      SCOPED_TRACE(std::string(kind) + (flag ? " true" : " false"));
      auto g = staged(std::make_shared<GuideAni>(kind));
      ASSERT_TRUE(g->armature());
      EXPECT_EQ(g->armature()->armatureName(), kind);
      EXPECT_FALSE(g->visible);
      g->init(flag);
      g->init(flag);  // a second start only restarts the clip
      EXPECT_TRUE(g->visible);
      EXPECT_EQ(g->armature()->animation().lastAnimationName(), "a1");
      EXPECT_TRUE(g->armature()->animation().isPlaying());
      EXPECT_TRUE(onClock(g->armature().get()));
      g->ani(2);
      EXPECT_EQ(g->armature()->animation().lastAnimationName(), "a2");
      g->destroy();
      EXPECT_FALSE(g->visible);
      EXPECT_FALSE(onClock(g->armature().get()));
      EXPECT_FALSE(g->isRunning());
    }
  }
}

TEST_F(SkeletalWrapperTest, EatGuideWaitsHiddenOnTheClockUntilAsked) {
  auto g = staged(std::make_shared<GuideAni>(GuideAni::EAT));
  g->init();
  EXPECT_FALSE(g->visible);
  EXPECT_TRUE(onClock(g->armature().get()));
  EXPECT_EQ(g->armature()->animation().lastAnimationName(), "");
  g->ani();
  EXPECT_TRUE(g->visible);
  EXPECT_EQ(g->armature()->animation().lastAnimationName(), "a1");
}

TEST_F(SkeletalWrapperTest, TwoGuidesMoveAtRealSpeed) {
  // "a1" turns the bone "body" linearly by 12 degrees a second for its first half second.
  frames(30);  // the clock has stood still meanwhile: a newcomer must not jump by it
  auto a = staged(std::make_shared<GuideAni>(GuideAni::TOUCH));
  auto b = staged(std::make_shared<GuideAni>(GuideAni::DRAG));
  a->init();
  frames(15);
  b->init();
  frames(6);
  EXPECT_NEAR(a->armature()->getBone("body")->pose().rotation, 12 * 0.35, 0.05);
  EXPECT_NEAR(b->armature()->getBone("body")->pose().rotation, 12 * 0.1, 0.05);
}

TEST_F(SkeletalWrapperTest, BlendingByClass) {
  auto fire = staged(std::make_shared<FireAni>(FireAni::CIRCLE));
  auto fog = staged(std::make_shared<FogAni>());
  auto guide = staged(std::make_shared<GuideAni>(GuideAni::PRESS));
  EXPECT_EQ(fire->blendMode, rt::BlendMode::ADD);
  EXPECT_EQ(fog->blendMode, rt::BlendMode::SCREEN);
  EXPECT_EQ(guide->blendMode, rt::BlendMode::AUTO);
  EXPECT_EQ(fog->kind(), "fog");
  EXPECT_EQ(std::make_shared<FogAni>(FogAni::RICEPOT)->kind(), "smoke");
}

TEST_F(SkeletalWrapperTest, FlameStartsAndEndsOnlyWhenShown) {
  for (const char* kind : {FireAni::QUADRANGLE, FireAni::CIRCLE, FireAni::GRIDIRON}) {
    SCOPED_TRACE(kind);
    auto f = staged(std::make_shared<FireAni>(kind));
    f->destroy();  // never started: nothing to do
    f->init();
    EXPECT_TRUE(f->visible);
    EXPECT_EQ(f->armature()->animation().lastAnimationName(), "a1");
    EXPECT_TRUE(onClock(f->armature().get()));
    f->visible = false;  // hidden by its owner: destroy leaves it be
    f->destroy();
    EXPECT_TRUE(onClock(f->armature().get()));
    f->visible = true;
    f->destroy();
    EXPECT_FALSE(f->visible);
    EXPECT_FALSE(onClock(f->armature().get()));
  }
}

TEST_F(SkeletalWrapperTest, SteamFadesInOverOneSecondAndStopsWithDestroy) {
  auto fog = staged(std::make_shared<FogAni>());
  fog->init();
  EXPECT_TRUE(fog->visible);
  EXPECT_FLOAT_EQ(fog->alpha, 0);
  EXPECT_EQ(fog->armature()->animation().lastAnimationName(), "a1");
  frames(30);
  EXPECT_NEAR(fog->alpha, 0.5, 0.02);
  frames(31);
  EXPECT_FLOAT_EQ(fog->alpha, 1);

  fog->init();
  frames(15);
  fog->destroy();
  const float left = fog->alpha;
  frames(60);
  EXPECT_FALSE(fog->visible);
  EXPECT_FLOAT_EQ(fog->alpha, left);
  EXPECT_FALSE(onClock(fog->armature().get()));
}

TEST_F(SkeletalWrapperTest, KnifeSawsOnlyWhileKeptPlayingAndReportsItsEndOnce) {
  // "a1" of the knife lasts 1 s.
  auto knife = staged(std::make_shared<CutAni>());
  int done = 0;
  bool hiddenWhenDone = false;
  knife->init([&] {
    ++done;
    hiddenWhenDone = !knife->visible && !onClock(knife->armature().get());
  });
  EXPECT_TRUE(knife->visible);
  EXPECT_EQ(knife->armature()->animation().lastAnimationName(), "a1");
  EXPECT_FALSE(knife->armature()->animation().isPlaying());
  frames(90);  // parked: no sawing without strokes
  EXPECT_EQ(done, 0);

  knife->ani();
  frames(30);
  knife->stop();
  const float parked = knife->armature()->getBone("body")->pose().rotation;
  frames(120);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(knife->armature()->getBone("body")->pose().rotation, parked);

  knife->play();
  frames(27);
  EXPECT_EQ(done, 0);
  frames(6);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(hiddenWhenDone);
  knife->play();
  frames(120);
  EXPECT_EQ(done, 1);
}

TEST_F(SkeletalWrapperTest, KnifeDestroyedMidCutNeverReports) {
  auto knife = staged(std::make_shared<CutAni>());
  int done = 0;
  knife->init([&] { ++done; });
  knife->init([&] { ++done; });  // once on the clock, once listening
  knife->ani();
  frames(30);
  knife->destroy();
  EXPECT_FALSE(knife->visible);
  EXPECT_FALSE(onClock(knife->armature().get()));
  frames(120);
  EXPECT_EQ(done, 0);

  knife->init([&] { done += 10; });  // started again: the new function, once
  knife->ani();
  frames(70);
  EXPECT_EQ(done, 10);
}

}  // namespace
}  // namespace game::testing
