// The pan's chocolate, stirring and steam, and the gas range's flames and sound, with their ends.

#include <gtest/gtest.h>

#include <string>

#include "game/cook/ani/FireAni.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/tool/GasRangeObj.h"
#include "game/cook/tool/PanObj.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

// Checks the pan's melting chocolate and the burner under it by acting on them and reading back
// pictures, flames and sounds. The pan fixture passes init a callback that just counts, and its
// tests then send "choco", "spin" and "mix" while frames lets the steam's delay run. The range
// tests make their own range, light it by type and compare the three flames and the number of
// burner sounds. In both, destroy has to stop whatever is running as well as hide the object.
class PanObjTest : public CookAniFixture {
 protected:
  PanObjTest() {
    pan = staged(std::make_shared<PanObj>());
    pan->init([this](int, double) { ++calls; });
  }
  std::shared_ptr<PanObj> pan;
  int calls = 0;
};

TEST_F(PanObjTest, ChocolateMeltsIntoAStirredMixtureUnderSteam) {
  for (int i = 0; i < pan->numChildren(); ++i) {
    // Children that are not images give null here and are passed over.
    auto* img = dynamic_cast<rt::Image*>(pan->getChildAt(i).get());
    if (img) {
      EXPECT_TRUE(img->texture()) << "picture " << i << " missing";
    }
  }
  EXPECT_TRUE(pan->visible);
  EXPECT_FALSE(pan->choco()->visible);
  EXPECT_FALSE(pan->mixture()->visible);
  pan->act("choco", 4);
  EXPECT_TRUE(pan->choco()->visible);
  EXPECT_TRUE(pan->mixture()->visible);
  // The mixture lies over the chocolate from the start but fully transparent, on the same frame,
  // so stirring has nothing to do but raise its opacity.
  EXPECT_EQ(pan->mixture()->alpha, 0);
  EXPECT_EQ(pan->choco()->currentFrame(), pan->mixture()->currentFrame());
  // The steam starts about 60 frames after the chocolate: still off at 59, on at 61.
  frames(59);
  EXPECT_FALSE(pan->fog()->visible);
  frames(2);
  EXPECT_TRUE(pan->fog()->visible);
  EXPECT_TRUE(pan->fog()->isRunning());

  pan->act("spin", 0);
  EXPECT_TRUE(pan->spinArrow()->visible);
  // None of these may stir: "spin" at 0.5 leaves the arrow showing, and "stir" and the empty name
  // are not known to the pan. Turning and blending belong to "mix".
  for (const char* other : {"spin", "stir", ""}) {
    pan->act(other, 0.5, 1);
    EXPECT_TRUE(pan->spinArrow()->visible) << other;
    EXPECT_EQ(pan->content()->rotation, 0) << other;
    EXPECT_EQ(pan->mixture()->alpha, 0) << other;
  }
  pan->act("spin", 1);
  EXPECT_FALSE(pan->spinArrow()->visible);
  for (int stroke = 1; stroke <= 150; ++stroke) {
    // Each stroke adds 1/150 of opacity and turns the content by 0.1 in the given direction, so
    // 150 strokes at -1 end at exactly 1 and at -15.
    pan->act("mix", 1.0 / 150, -1);
    if (stroke == 149) {
      EXPECT_LT(pan->mixture()->alpha, 1);
    }
  }
  EXPECT_EQ(pan->mixture()->alpha, 1);
  EXPECT_NEAR(pan->content()->rotation, -15, 1e-3);
  frames(120);
  EXPECT_TRUE(pan->fog()->visible);
  EXPECT_EQ(calls, 0);  // the step keeps its own account

  pan->destroy();
  EXPECT_FALSE(pan->visible);
  EXPECT_FALSE(pan->fog()->isRunning());
  // Showing the pan again has to undo the -15 turn and hide both layers; an empty callback is
  // accepted.
  pan->init({});
  EXPECT_EQ(pan->content()->rotation, 0);
  EXPECT_FALSE(pan->choco()->visible);
  EXPECT_FALSE(pan->mixture()->visible);
}

TEST_F(PanObjTest, DestroyBeforeTheSteamKeepsItOff) {
  pan->act("choco", 0);
  frames(30);
  pan->destroy();
  // Destroyed at frame 30 of about 60, the pan still has its steam pending. These frames run well
  // past the moment it was due, so a start that was not cancelled would show.
  frames(120);
  EXPECT_FALSE(pan->fog()->visible);
  EXPECT_FALSE(pan->fog()->isRunning());
}

using GasRangeObjTest = CookAniFixture;

TEST_F(GasRangeObjTest, FireLightsItsFlameAndAlwaysSoundsTheBurner) {
  struct Case {
    const char* type;
    const char* flame;  // null: none lit
  };
  // The last type has no flame: it is still stored and still sounds the burner, but lights
  // nothing.
  const Case cases[] = {{GasRangeObj::CIRCLE, FireAni::CIRCLE},
                        {GasRangeObj::QUADRANGLE, FireAni::QUADRANGLE},
                        {GasRangeObj::GRIDIRON, FireAni::GRIDIRON},
                        {"X", nullptr}};
  auto range = staged(std::make_shared<GasRangeObj>());
  EXPECT_FALSE(range->visible);
  ASSERT_TRUE(range->range()->texture());
  // Runs on through the cases, as they share one range and one sound record; each fire must add
  // exactly one play.
  size_t played = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    range->init();
    EXPECT_TRUE(range->visible);
    range->fire(c.type);
    EXPECT_EQ(range->type(), c.type);
    EXPECT_EQ(plays("SOUND_BURNER_ON"), ++played);
    for (const char* t : {GasRangeObj::CIRCLE, GasRangeObj::QUADRANGLE, GasRangeObj::GRIDIRON}) {
      auto f = range->flame(t);
      ASSERT_TRUE(f);
      // A null flame makes this false for all three types, so "X" expects every flame dark.
      const bool lit = c.flame && std::string(t) == c.type;
      EXPECT_EQ(f->visible, lit) << t;
      EXPECT_EQ(f->isRunning(), lit) << t;
      if (lit) {
        EXPECT_EQ(f->kind(), c.flame);
      }
    }
    range->destroy();
    EXPECT_FALSE(range->visible);
    for (const char* t : {GasRangeObj::CIRCLE, GasRangeObj::QUADRANGLE, GasRangeObj::GRIDIRON})
      EXPECT_FALSE(range->flame(t)->isRunning()) << t;
  }
}

TEST_F(GasRangeObjTest, DestroyPutsOutEveryFlameAndAnUnlitRangeOnlyHides) {
  auto range = staged(std::make_shared<GasRangeObj>());
  range->init();
  range->destroy();
  EXPECT_FALSE(range->visible);
  EXPECT_EQ(plays("SOUND_BURNER_ON"), 0u);
  range->init();
  range->fire(GasRangeObj::CIRCLE);
  // Lit without a destroy in between, so two flames burn at once; destroy must stop both, not just
  // the type set last.
  range->fire(GasRangeObj::GRIDIRON);
  range->destroy();
  EXPECT_FALSE(range->flame(GasRangeObj::CIRCLE)->isRunning());
  EXPECT_FALSE(range->flame(GasRangeObj::GRIDIRON)->isRunning());
}

}  // namespace
}  // namespace game::testing
