// The mixing-bowl step played by its gestures on the virtual clock: the recipes' sub-acts in order
// with the eggs at their crack places, the stirring rule over a table of moves, and the 200th
// counted move finishing the whisk.

#include "game/cook/steps/ActBowl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/cook/BubbleObj.h"
#include "game/cook/material/ButterAni.h"
#include "game/cook/material/EggAni.h"
#include "game/cook/material/KettleObj.h"
#include "game/cook/material/LiquidObj.h"
#include "game/cook/material/PowderObj.h"
#include "game/cook/material/PowderSObj.h"
#include "game/cook/tool/BowlObj.h"
#include "runtime/display/Image.h"
#include "runtime/skeleton/Armature.h"
#include "tests/game/cook/StepFixture.h"

namespace game::testing {
namespace {

struct Move {
  float dx, dy;
};

/// A move of 4 px whose angle, atan2(-dy, -dx), is `degrees`.
Move at(double degrees) {
  const double r = degrees * 3.14159265358979323846 / 180;
  return {static_cast<float>(-4 * std::cos(r)), static_cast<float>(-4 * std::sin(r))};
}

std::vector<Move> rising() {
  std::vector<Move> moves;
  for (double d : {10, 30, 60, 90, 120, 150, 170, 150, 120, 90, 60, 30}) moves.push_back(at(d));
  return moves;
}

class ActBowlTest : public StepFixture {
 protected:
  ActBowl& bowlStep() { return step<ActBowl>(CookObj::SCENE_BOWL); }

  /// Tips a container up by `degrees` (one per pixel) and holds it while it pours.
  void tilt(const rt::DisplayObject& body, int degrees, int holdFrames) {
    const rt::Point c = centreOf(body);
    down(c.x, c.y);
    for (int d = 0; d < degrees; d += 5) moveBy(0, -5);
    frames(holdFrames);
    up();
  }
  /// Picks the shaker up and shakes it down and up six times.
  void shake(const rt::DisplayObject& body) {
    const rt::Point c = centreOf(body);
    down(c.x, c.y);
    for (int i = 0; i < 6; ++i) {
      moveBy(0, 10);
      moveBy(0, -10);
    }
    up();
  }
  /// Plays the sub-act now armed; the crack place of an egg goes to `cracks`.
  void playCurrent(std::vector<rt::Point>* cracks = nullptr) {
    ActBowl& s = bowlStep();
    const std::string act = s.nowAct();
    frames(20);  // slid in and listening
    if (act == "powder") {
      tilt(*s.powder()->body(), 45, 105);
    } else if (act == "milk" || act == "milk2") {
      tilt(*s.milk()->body(), 40, 105);
    } else if (act == "cream") {
      tilt(*s.cream()->body(), 25, 105);
    } else if (act == "syrup") {
      tilt(*s.kettle()->body(), 25, 105);
    } else if (act == "sugar" || act == "sugar2") {
      shake(*s.sugar()->body());
    } else if (act == "baking") {
      shake(*s.baking()->body());
    } else if (act == "butter") {
      ASSERT_TRUE(runUntil([&] { return s.butter()->acceptsSwipe(); }));
      const rt::Point c = centreOf(*s.butter()->armature());
      down(c.x, c.y);
      moveBy(0, 10);
      up();
    } else if (act == "eggOne" || act == "egg") {
      const rt::Point c = centreOf(*s.egg()->armature());
      down(c.x, c.y);
      for (int i = 1; i <= 10; ++i) moveTo(c.x + (240 - c.x) * i / 10.f, c.y + (520 - c.y) * i / 10.f);
      up();
      frames(15);
      if (cracks) cracks->push_back({s.egg()->x, s.egg()->y});
      for (int t = 0; t < 3; ++t) {
        ASSERT_TRUE(runUntil([&] { return s.egg()->acceptsTap(); })) << "tap " << t;
        tapOn(*s.egg()->armature());
      }
    } else {
      const rt::Point c = centreOf(*s.whisk());
      down(c.x, c.y);
      moveTo(240, 520);  // into the middle of the bowl
      circle(20);
      up();
    }
  }
  /// Plays every sub-act of the recipe running; the names in the order they were armed.
  std::vector<std::string> playRecipe(std::vector<rt::Point>* cracks = nullptr) {
    ActBowl& s = bowlStep();
    std::vector<std::string> armed;
    for (int n = 1; n <= 12; ++n) {
      if (!runUntil([&] { return s.armedActs() >= n || (s.actArr().empty() && s.nowAct().empty()); })) break;
      if (s.armedActs() < n) break;
      armed.push_back(s.nowAct());
      playCurrent(cracks);
      if (::testing::Test::HasFatalFailure()) break;
    }
    return armed;
  }
};

TEST_F(ActBowlTest, RecipesArmTheirSubActsInOrderAndTheEggsCrackAtTheirPlaces) {
  struct Case {
    int cake;
    int recipe;
    std::vector<std::string> acts;
    std::vector<rt::Point> cracks;
    std::vector<const char*> eggsShown;
    const char* prompt;
  };
  const std::vector<Case> cases{
      {0,
       0,
       {"powder", "milk", "sugar", "baking", "butter", "eggOne", "powderMix"},
       {{240, 440}},
       {"eggOne"},
       "Let's make\n a dough."},
      {4,
       1,
       {"milk2", "cream", "sugar2", "egg", "egg", "icecreamMix"},
       {{240, 440}, {245, 380}},
       {"egg0", "egg1"},
       "Let's make\n ice cream."},
      {4, 2, {"syrup", "syrupMix"}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("recipe " + std::to_string(c.recipe));
    freshCook();
    cook->addRecipe(c.cake);  // the cake's bowl list: 0, or 1 then 2
    cook->moveScene(CookObj::SCENE_BOWL, false);
    if (c.recipe == 2) {
      bowlStep().destroy();
      cook->moveScene(CookObj::SCENE_BOWL, false);
    }
    ActBowl& s = bowlStep();
    frames(20);
    EXPECT_EQ(cook->bubble()->visible, !std::string(c.prompt).empty());
    if (c.recipe == 2) {
      EXPECT_TRUE(s.bowl()->layer("icecreamMix")->visible) << "the ice cream stirred before";
    }
    std::vector<rt::Point> cracks;
    EXPECT_EQ(playRecipe(&cracks), c.acts);
    if (HasFatalFailure()) return;
    ASSERT_EQ(cracks.size(), c.cracks.size());
    for (size_t i = 0; i < cracks.size(); ++i) {
      EXPECT_NEAR(cracks[i].x, c.cracks[i].x, 0.01) << "egg " << i;
      EXPECT_NEAR(cracks[i].y, c.cracks[i].y, 0.01) << "egg " << i;
    }
    for (const char* layer : c.eggsShown) EXPECT_TRUE(s.bowl()->layer(layer)->visible) << layer;
    EXPECT_EQ(s.eggCount(), static_cast<int>(c.cracks.size()));
    EXPECT_EQ(CookObj::progressObj->count(), ActBowl::STIR_TOTAL);
    EXPECT_EQ(CookObj::progressObj->done(), 1);
  }
}

TEST_F(ActBowlTest, AnEggLetGoOffTheBowlFliesBackAndTheHintShowsAgain) {
  cook->addRecipe(0);
  cook->moveScene(CookObj::SCENE_BOWL, false);
  ActBowl& s = bowlStep();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(runUntil([&] { return s.armedActs() > i; }));
    playCurrent();
  }
  ASSERT_TRUE(runUntil([&] { return s.nowAct() == "eggOne"; }));
  frames(20);
  const rt::Point c = centreOf(*s.egg()->armature());
  down(c.x, c.y);
  moveBy(0, -200);  // well above the bowl
  up();
  EXPECT_EQ(s.egg()->clip(), 1) << "no crack off the bowl";
  frames(12);
  EXPECT_FLOAT_EQ(s.egg()->x, ActBowl::EGG_X);
  EXPECT_FLOAT_EQ(s.egg()->y, ActBowl::EGG_Y);
}

TEST_F(ActBowlTest, TheWhiskCountsMovesByTheTurnOfTheirAngleOnlyOnTheBowl) {
  cook->moveScene(CookObj::SCENE_BOWL, false);
  ActBowl& s = bowlStep();
  s.destroy();
  s.init(2);  // the syrup: one pour, then the whisk
  ASSERT_TRUE(runUntil([&] { return s.armedActs() >= 1; }));
  playCurrent();
  ASSERT_TRUE(runUntil([&] { return s.nowAct() == "syrupMix"; }));
  frames(20);
  EXPECT_TRUE(s.bowl()->spinArrow()->visible);
  // In the middle of the bowl, so that no case leaves it but the one that means to.
  s.whisk()->x = 240, s.whisk()->y = 520;
  struct Case {
    const char* what;
    std::vector<Move> moves;
    int counted;
    int signSum;  // of the counted moves
  };
  const std::vector<Case> cases{
      {"up: 90 degrees, above the first 0", {{0, -4}}, 1, 1},
      {"down: -90 degrees", {{0, 4}}, 1, -1},
      {"left: exactly 0 degrees, equal to the first 0", {{-4, 0}}, 0, 0},
      {"an equal angle keeps the counter and counts", {{0, -4}, {0, -4}, {0, 4}}, 2, 2},
      {"back to 0 after a turn does not count", {{0, -4}, {0, 4}}, 1, 1},
      {"seven rising angles stop at the cap of 5, so four of five falling ones still count", rising(), 11,
       11},
      {"off the bowl neither counts nor moves the angle", {{400, 0}, {-400, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    const rt::Point at = centreOf(*s.whisk());
    const int before = s.stirCount();
    const float turnBefore = s.bowl()->iceGroup()->rotation;
    down(at.x, at.y);
    for (const Move& m : c.moves) moveBy(m.dx, m.dy);
    up();
    EXPECT_EQ(s.stirCount() - before, c.counted) << c.what;
    EXPECT_NEAR((s.bowl()->iceGroup()->rotation - turnBefore) / 0.1f, static_cast<float>(c.signSum), 1e-3)
        << c.what;
  }
  EXPECT_FALSE(s.bowl()->spinArrow()->visible) << "gone at the first counted move";
  EXPECT_EQ(CookObj::progressObj->count(), s.stirCount());

  // Stirring on: the 200th counted move fills the bar and ends the whisk; more moves do nothing.
  const rt::Point at = centreOf(*s.whisk());
  down(at.x, at.y);
  int moves = 0;
  while (s.stirCount() < ActBowl::STIR_TOTAL && moves++ < 400) circle(1, 12, 8);
  EXPECT_EQ(s.stirCount(), ActBowl::STIR_TOTAL);
  EXPECT_EQ(CookObj::progressObj->count(), ActBowl::STIR_TOTAL);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_FALSE(s.whisk()->touchable);
  EXPECT_TRUE(sounds->playsOf("SOUND_DOUGH_MIX_LOW").back().stopped);
  const size_t stirSounds = plays("SOUND_DOUGH_MIX_LOW");
  circle(2);
  up();
  EXPECT_EQ(s.stirCount(), ActBowl::STIR_TOTAL);
  EXPECT_EQ(plays("SOUND_DOUGH_MIX_LOW"), stirSounds) << "the stopped stir sound does not start again";
  frames(20);
  EXPECT_FLOAT_EQ(s.whisk()->alpha, 0);
}

TEST_F(ActBowlTest, LeavingMidwayArmsNothingMoreAndTheNextEntryStartsAgain) {
  cook->addRecipe(0);
  cook->moveScene(CookObj::SCENE_BOWL, false);
  ActBowl& s = bowlStep();
  ASSERT_TRUE(runUntil([&] { return s.armedActs() >= 1; }));
  const rt::Point c = centreOf(*s.powder()->body());
  frames(20);
  down(c.x, c.y);
  for (int i = 0; i < 9; ++i) moveBy(0, -5);
  frames(70);  // pouring: the first reports are in, later ones on their way
  cook->destroy();
  up();
  const float heap = s.bowl()->layer("powder")->scaleX;
  frames(180);
  EXPECT_EQ(s.armedActs(), 1);
  EXPECT_FALSE(s.visible);
  EXPECT_FLOAT_EQ(s.bowl()->layer("powder")->scaleX, heap) << "no late report reached the bowl";
  cook->addRecipe(0);
  cook->moveScene(CookObj::SCENE_BOWL, false);
  ASSERT_TRUE(runUntil([&] { return s.armedActs() >= 1; }));
  EXPECT_EQ(s.nowAct(), "powder");
  EXPECT_FALSE(s.bowl()->layer("powder")->visible);
}

}  // namespace
}  // namespace game::testing
