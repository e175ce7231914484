// The success effects: sound, end time, particle bursts by driver, the dish title and its fireworks.

#include <gtest/gtest.h>

#include <string>

#include "game/Main.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/util/Instances.h"
#include "runtime/anim/Juggler.h"
#include "runtime/particles/ParticleSystem.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

using SuccessAniTest = CookAniFixture;

struct EffectCase {
  int kind;
  const char* sound;
  int endFrame;  // the frame (1/60 s) by which it has ended; it still shows two frames earlier
  int burst;     // the particle system that emits, -1 for none
};
constexpr EffectCase EFFECTS[] = {
    {SuccessAni::CLEAR_MAT, "SOUND_MAT_SUCCESS", 60, 0},
    {SuccessAni::CLEAR_SCENE, "SOUND_SCENE_CHANGE", 150, 1},
    {SuccessAni::CLEAR_FOOD, "SOUND_COOK_COMPLETE", 120, -1},  // the title's clip lasts 2 s
};

TEST_F(SuccessAniTest, EachEffectSoundsOnceAndEndsOnTime) {
  for (const char* driver : {"Mesa Intel(R) Graphics", "llvmpipe SOFTWARE rasterizer"}) {
    rt::Renderer::setDriverDescriptionOverride(driver);
    for (const EffectCase& c : EFFECTS) {
      SCOPED_TRACE(std::string(driver) + " " + c.sound);
      auto s = staged(std::make_shared<SuccessAni>());
      const bool particles = std::string(driver).find("SOFTWARE") == std::string::npos;
      EXPECT_EQ(s->hasParticles(), particles);
      EXPECT_EQ(s->particles(0) != nullptr, particles);
      EXPECT_EQ(s->particles(1) != nullptr, particles);
      EXPECT_FALSE(s->visible);
      const size_t before = plays(c.sound);
      s->init(c.kind);
      EXPECT_TRUE(s->visible);
      EXPECT_EQ(plays(c.sound), before + 1);
      for (int i = 0; i < 2 && particles; ++i) {
        EXPECT_EQ(s->particles(i)->isEmitting(), i == c.burst) << i;
        EXPECT_EQ(app->juggler().contains(s->particles(i).get()), i == c.burst) << i;
      }
      frames(c.endFrame - 2);
      EXPECT_TRUE(s->visible);
      frames(3);
      EXPECT_FALSE(s->visible);
      for (int i = 0; i < 2 && particles; ++i) {
        EXPECT_FALSE(s->particles(i)->isEmitting());
        EXPECT_FALSE(app->juggler().contains(s->particles(i).get()));
      }
      EXPECT_FALSE(onClock(s->title().get()));
      app->stage().removeChild(s);
    }
  }
}

TEST_F(SuccessAniTest, BurstsEmitFromTheirSpotForTheirTime) {
  auto s = staged(std::make_shared<SuccessAni>());
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(s->particles(i)->emitterX(), SuccessAni::EMIT_X);
    EXPECT_FLOAT_EQ(s->particles(i)->emitterY(), SuccessAni::EMIT_Y);
    EXPECT_FALSE(s->particles(i)->touchable);
  }
  s->init(SuccessAni::CLEAR_MAT);
  frames(3);
  EXPECT_TRUE(s->particles(0)->isEmitting());
  frames(5);
  EXPECT_FALSE(s->particles(0)->isEmitting());  // 0.1 s only
  auto scene = staged(std::make_shared<SuccessAni>());
  scene->init(SuccessAni::CLEAR_SCENE);
  frames(55);
  EXPECT_TRUE(scene->particles(1)->isEmitting());
  frames(10);
  EXPECT_FALSE(scene->particles(1)->isEmitting());  // 1 s
}

// A later start drops the end still pending from an earlier one: the cutting step clears exactly when
// an ingredient burst ends, and its step burst must not vanish with that end.
TEST_F(SuccessAniTest, ALaterStartOutlivesTheEarlierEnd) {
  struct Overlap {
    int first, second;
    int hiddenBy;  // frames after the second start (0.5 s after the first)
  };
  const Overlap cases[] = {
      {SuccessAni::CLEAR_MAT, SuccessAni::CLEAR_SCENE, 150},
      {SuccessAni::CLEAR_MAT, SuccessAni::CLEAR_MAT, 60},
      {SuccessAni::CLEAR_SCENE, SuccessAni::CLEAR_MAT, 60},
      {SuccessAni::CLEAR_FOOD, SuccessAni::CLEAR_MAT, 60},   // the title's end no longer counts
      {SuccessAni::CLEAR_MAT, SuccessAni::CLEAR_FOOD, 120},  // the title's 2 s clip ends it
  };
  for (const Overlap& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    auto s = staged(std::make_shared<SuccessAni>());
    s->init(c.first);
    frames(30);
    s->init(c.second);
    frames(c.hiddenBy - 2);
    EXPECT_TRUE(s->visible);
    frames(3);
    EXPECT_FALSE(s->visible);
    app->stage().removeChild(s);
  }
}

TEST_F(SuccessAniTest, DishTitleSpeaksThePlayersLanguageAndFireworksFollowOneByOne) {
  Main::LANG = "ja";
  auto s = staged(std::make_shared<SuccessAni>());
  ASSERT_TRUE(s->title());
  EXPECT_FLOAT_EQ(s->title()->x, SuccessAni::TITLE_X);
  EXPECT_EQ(s->fireworks()->blendMode, rt::BlendMode::ADD);
  s->init(SuccessAni::CLEAR_FOOD);
  EXPECT_TRUE(s->title()->visible);
  EXPECT_TRUE(s->fireworks()->visible);
  EXPECT_EQ(s->title()->animation().lastAnimationName(), "a1");
  EXPECT_EQ(s->title()->getBone("body")->childArmature()->animation().lastAnimationName(), "ja");
  EXPECT_TRUE(onClock(s->title().get()));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(onClock(s->firework(i).get()));
    EXPECT_FLOAT_EQ(s->firework(i)->scaleX, SuccessAni::FIREWORK_SCALE);
    EXPECT_FLOAT_EQ(s->firework(i)->x, SuccessAni::FIREWORK_SPOTS[i].x);
    EXPECT_FLOAT_EQ(s->firework(i)->y, SuccessAni::FIREWORK_SPOTS[i].y);
  }
  // Fireworks shown after each quarter second: check just before and after each.
  for (int step = 1; step <= 4; ++step) {
    frames(13);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->firework(i)->visible, i < step - 1) << step << " " << i;
    frames(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->firework(i)->visible, i < step) << step << " " << i;
    EXPECT_EQ(s->firework(step - 1)->animation().lastAnimationName(), "a1");
  }

  Main::LANG = "en";
  s->init(SuccessAni::CLEAR_FOOD);  // again: the fireworks hide and come one by one anew
  EXPECT_FALSE(s->firework(0)->visible);
  EXPECT_EQ(s->title()->getBone("body")->childArmature()->animation().lastAnimationName(), "en");
}

TEST_F(SuccessAniTest, DestroyStopsEverythingPending) {
  auto s = staged(std::make_shared<SuccessAni>());
  s->init(SuccessAni::CLEAR_SCENE);
  s->init(SuccessAni::CLEAR_FOOD);
  frames(10);
  s->destroy();
  EXPECT_FALSE(s->visible);
  EXPECT_FALSE(s->particles(1)->isEmitting());
  EXPECT_EQ(s->particles(1)->numParticles(), 0);
  EXPECT_FALSE(app->juggler().contains(s->particles(1).get()));
  EXPECT_FALSE(onClock(s->title().get()));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(onClock(s->firework(i).get()));
  s->visible = true;  // a pending firework or end would show through
  frames(180);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(s->firework(i)->visible) << i;
  EXPECT_TRUE(s->visible);
}

}  // namespace
}  // namespace game::testing
