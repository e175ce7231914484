// The gesture lines of the headless sessions (tests/e2e/scripts/cook/), each played from its step's
// start on the virtual clock, must take the step to its clear and end about 5 s after it, as the
// placeholders' lines do (cake 4 plays its one bowl fragment at both of its bowl scenes); and with
// the real steps there are 4 s from a step's last sub-act to the next step's first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cook/ani/ChangeAni.h"
#include "game/cook/steps/ActBowl.h"
#include "game/cook/steps/ActPan.h"
#include "game/cook/steps/PourDough.h"
#include "game/cook/steps/RoastOven.h"
#include "tests/game/cook/StepFixture.h"

namespace game::testing {
namespace {

class StepScriptsTest : public StepFixture {
 protected:
  /// The sub-act a step stopped at, for the failure message.
  std::string subAct(int scene) {
    CookScene* s = cook->scene(scene);
    if (auto* b = dynamic_cast<ActBowl*>(s))
      return b->nowAct() + " (" + std::to_string(b->stirCount()) + " stirs)";
    if (auto* p = dynamic_cast<ActPan*>(s))
      return p->nowAct() + " (" + std::to_string(p->stirCount()) + " stirs)";
    if (auto* o = dynamic_cast<RoastOven*>(s))
      return o->nowAct() + " (dial " + std::to_string(o->dialAngle()) + ")";
    if (auto* d = dynamic_cast<PourDough*>(s)) return d->nowAct();
    return "?";
  }
};

TEST_F(StepScriptsTest, EachFragmentTakesItsStepToItsClear) {
  struct Case {
    const char* file;
    int cake;
    int scene;
    int skip;  // entries of the cake's bowl or roast list played before
  };
  for (const Case& c :
       {Case{"bowl.txt", 0, CookObj::SCENE_BOWL, 0}, Case{"bowl-4.txt", 4, CookObj::SCENE_BOWL, 0},
        Case{"bowl-4.txt", 4, CookObj::SCENE_BOWL, 1}, Case{"pour.txt", 1, CookObj::SCENE_POUR, 0},
        Case{"oven.txt", 3, CookObj::SCENE_OVEN, 0}, Case{"oven.txt", 3, CookObj::SCENE_OVEN, 1},
        Case{"freeze.txt", 4, CookObj::SCENE_FREEZE, 0}, Case{"pan.txt", 1, CookObj::SCENE_PAN, 0},
        Case{"pan.txt", 4, CookObj::SCENE_PAN, 0}}) {
    SCOPED_TRACE(std::string(c.file) + " cake " + std::to_string(c.cake) + " skip " + std::to_string(c.skip));
    freshCook();
    cook->mMat(c.cake);
    for (int i = 0; i < c.skip; ++i) {
      cook->moveScene(c.scene, false);
      cook->scene(c.scene)->destroy();
    }
    cook->moveScene(c.scene, false);
    // Played but its last line, the wait that carries the session on to the next scene.
    const std::string lines = fragment(c.file);
    const std::size_t last = lines.rfind("wait ");
    ASSERT_NE(last, std::string::npos);
    playScript(lines.substr(0, last));
    const double end = now() + std::stod(lines.substr(last + 5));
    // A clear goes on to the next scene 2 s later, behind the cover.
    ASSERT_TRUE(runUntil([&] { return cook->changeAni()->visible; }, 5))
        << "the step never cleared; stopped at " << subAct(c.scene);
    const double cleared = now() - CookObj::NEXT_SECONDS;
    // As the placeholders' lines do: the next scene has started and had 2.5 s when the lines end.
    EXPECT_GE(end - cleared, 4.5) << "the fragment ends too early after the clear";
    EXPECT_LE(end - cleared, 5.2) << "the fragment waits too long after the clear";
  }
}

TEST_F(StepScriptsTest, FourSecondsFromAStepsLastSubActToTheNextStepsFirst) {
  cook->mMat(0);
  cook->addRecipe(-1, {CookObj::SCENE_POUR, CookObj::SCENE_OVEN, CookObj::SCENE_BOWL});
  cook->nextScene(false);
  auto& pour = step<PourDough>(CookObj::SCENE_POUR);
  auto& oven = step<RoastOven>(CookObj::SCENE_OVEN);
  auto& bowl = step<ActBowl>(CookObj::SCENE_BOWL);
  ASSERT_EQ(cook->currentScene(), &pour);
  // The pouring's only sub-act is done when its bowl reports the pour finished.
  playScript(fragment("pour.txt").substr(0, fragment("pour.txt").rfind("wait")));
  ASSERT_TRUE(runUntil([&] { return pour.nowAct().empty(); }));
  const double pourDone = now();
  ASSERT_TRUE(runUntil([&] { return oven.nowAct() == "close"; }));
  EXPECT_NEAR(now() - pourDone, 4.0, 1.5 / 60);
  // The oven's last sub-act is done 0.5 s after the door opens.
  const std::string ovenLines = fragment("oven.txt");
  playScript(ovenLines.substr(0, ovenLines.rfind("wait")));
  ASSERT_TRUE(runUntil([&] { return oven.nowAct().empty(); }));
  const double ovenDone = now();
  ASSERT_TRUE(runUntil([&] { return bowl.armedActs() == 1; }));
  EXPECT_NEAR(now() - ovenDone, 4.0, 1.5 / 60);
  EXPECT_EQ(bowl.nowAct(), "powder");
}

}  // namespace
}  // namespace game::testing
