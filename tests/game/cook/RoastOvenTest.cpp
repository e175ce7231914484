// The oven and the freezer on the virtual clock: the door swipes' one-move thresholds, the timer
// dial's turning rule up to exactly 225 degrees, the run-down of 282 steps of one frame each, and
// the looks of the oven's two contents and of the freezer.

#include "game/cook/steps/RoastOven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/cook/BubbleObj.h"
#include "game/cook/ani/FogAni.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cook/StepFixture.h"

namespace game::testing {
namespace {

// Plays RoastOven in its oven and freezer scenes through three sub-acts in fixed order: close,
// timer, open. The helpers turn door swipes and dial turns into single relative moves, because the
// step judges each move by itself and not the distance of the whole touch. The first test checks
// thresholds, dial arithmetic and progress in detail; the second uses playThrough() to reach the
// end quickly and compares what is shown before and after. Progress goes from 0 to 3, one for each
// sub-act completed.
constexpr double PI = 3.14159265358979323846;

class RoastOvenTest : public StepFixture {
 protected:
  RoastOven& oven() { return step<RoastOven>(CookObj::SCENE_OVEN); }
  RoastOven& freezer() { return step<RoastOven>(CookObj::SCENE_FREEZE); }

  /// One touch on the door moving by `dy` px `moves` times.
  void swipeDoor(RoastOven& s, float dy, int moves) {
    const rt::Point c = centreOf(*s.door());
    down(c.x, c.y);
    // The moves are sent one by one: 30 moves of -2 px travel 60 px and still do not close the
    // door, while a single one of -2.5 px does.
    for (int i = 0; i < moves; ++i) moveBy(0, dy);
    up();
  }
  /// A move of 3 px whose angle, atan2(-dy, -dx), is `degrees`.
  void moveAt(double degrees) {
    const double r = degrees * PI / 180;
    // Both signs are negated to match the angle's definition: 0 degrees moves the finger 3 px
    // left, and 90 degrees moves it 3 px up.
    moveBy(static_cast<float>(-3 * std::cos(r)), static_cast<float>(-3 * std::sin(r)));
  }
  void touchDial(RoastOven& s) {
    const rt::Point c = centreOf(*s.dialGroup());
    down(c.x, c.y);
  }
  /// Closes, winds and opens with the fewest gestures.
  void playThrough(RoastOven& s) {
    ASSERT_TRUE(runUntil([&] { return s.nowAct() == "close"; }));
    swipeDoor(s, -10, 1);
    ASSERT_TRUE(runUntil([&] { return s.nowAct() == "timer"; }));
    touchDial(s);
    // The angles rise by 20 from -170 to 170 and then start again at -170. That jump is a fall in
    // number, but it only takes a full counter from 3 to 2, so the dial still advances. With the
    // first move never counting, 46 moves bring the 45 advances needed; 200 is merely a bound that
    // ends the loop if the timer never starts.
    for (int i = 0; i < 200 && s.runSteps() == 0; ++i) moveAt(i * 20 % 360 - 170);
    up();
    ASSERT_TRUE(runUntil([&] { return s.nowAct() == "open"; }));
    swipeDoor(s, 10, 1);
  }
};

TEST_F(RoastOvenTest, DoorSwipesWindingTheDialAndTheRunDown) {
  cook->moveScene(CookObj::SCENE_OVEN, false);
  RoastOven& s = oven();
  ASSERT_TRUE(runUntil([&] { return s.nowAct() == "close"; }));
  EXPECT_TRUE(s.dirArrow()->visible);
  // The arrow is turned by half a turn for the upward closing swipe and stands at 0 for the
  // downward opening one.
  EXPECT_NEAR(s.dirArrow()->rotation, -PI, 1e-5);
  struct Swipe {
    const char* what;
    float dy;
    int moves;
    bool acts;
  };
  // Closing wants one move of more than 2 px upward.
  for (const Swipe& w : {Swipe{"a slow swipe of small moves", -2, 30, false}, Swipe{"downward", 10, 1, false},
                         Swipe{"one move of 2.5 px up", -2.5f, 1, true}}) {
    swipeDoor(s, w.dy, w.moves);
    EXPECT_EQ(CookObj::progressObj->count(), w.acts ? 1 : 0) << w.what;
  }
  EXPECT_EQ(CookObj::progressObj->total(), RoastOven::BAR_TOTAL);
  EXPECT_FALSE(s.dirArrow()->visible);
  frames(15);
  EXPECT_EQ(s.door()->currentFrame(), RoastOven::DOOR_CLOSED);
  EXPECT_EQ(plays("SOUND_DOOR_OPEN"), 1u);

  ASSERT_TRUE(runUntil([&] { return s.nowAct() == "timer"; }));
  EXPECT_TRUE(s.dialGroup()->visible && s.turnArrow()->visible);
  struct Turn {
    const char* what;
    std::vector<double> angles;  // of the moves of one touch
    double dial;                 // degrees added
  };
  // Each touch starts its counter at 0. A rise adds 1, up to 3, a fall takes 1 away and may go
  // below 0, and a move advances the dial by 5 degrees while the counter is above 0. In the last
  // row five rises give 1, 2, 3, 3, 3 and the falls 2, 1, 0, -1, so seven moves advance and the
  // dial gains 35.
  const std::vector<Turn> turns{
      {"the first move never advances", {10}, 0},
      {"a second rising move does", {10, 20}, 5},
      {"falling moves bring the counter down; it must rise above 0 again", {10, 20, 10, 5, 0, 5, 10, 20}, 10},
      {"the counter stops at 3, so two of four falls still advance",
       {10, 20, 30, 40, 50, 60, 50, 40, 30, 20},
       35},
  };
  int advancing = 0;
  for (const Turn& t : turns) {
    const double before = s.dialAngle();
    touchDial(s);
    for (double a : t.angles) {
      const double d = s.dialAngle();
      moveAt(a);
      // The four turns give 0, 1, 2 and 7 advances, so 10 of the 45 are already used and the dial
      // stands at 50 degrees when the winding goes on.
      if (s.dialAngle() != d) ++advancing;
    }
    up();
    EXPECT_DOUBLE_EQ(s.dialAngle() - before, t.dial) << t.what;
    EXPECT_NEAR(s.hand()->rotation, s.dialAngle() * PI / 180, 1e-5);
  }
  // Turning on: the 45th advancing move sets the timer at exactly 225 degrees.
  touchDial(s);
  for (int i = 0; i < 200 && s.runSteps() == 0; ++i) {
    const double d = s.dialAngle();
    moveAt(i * 20 % 360 - 170);
    // The move that sets the timer also starts the run-down, which changes the angle again, so a
    // step count above 0 is taken as an advance too.
    if (s.dialAngle() > d || s.runSteps() > 0) ++advancing;
  }
  EXPECT_EQ(advancing, 45);
  const int firstSteps = s.runSteps();
  EXPECT_GE(firstSteps, 1) << "the run-down starts at once";
  EXPECT_LE(firstSteps, 2);
  EXPECT_FALSE(s.turnArrow()->visible);
  EXPECT_EQ(s.door()->currentFrame(), RoastOven::DOOR_RUNNING);
  ASSERT_EQ(plays("SOUND_OVEN_TIMER"), 1u);
  EXPECT_EQ(sounds->playsOf("SOUND_OVEN_TIMER").back().timesThrough, 2);
  EXPECT_EQ(plays("SOUND_OVEN_START"), 1u);
  moveAt(10);
  moveAt(20);
  up();
  EXPECT_LT(s.dialAngle(), RoastOven::DIAL_SET) << "no move counts once the timer is set";

  // One step a frame, 282 in all, to -0.6 degrees; then the bar shows 2 of 3.
  frames(100);
  // The 103 are the two moves and the release above, which take a frame each, and the 100 frames
  // run here.
  EXPECT_EQ(s.runSteps(), firstSteps + 103) << "one step a frame";
  EXPECT_EQ(CookObj::progressObj->count(), 1);
  ASSERT_TRUE(runUntil([&] { return CookObj::progressObj->count() == 2; }));
  EXPECT_EQ(s.runSteps(), 282);
  // Going from 225 to -0.6 in 282 steps is 0.8 degrees a step. After 281 steps the dial would
  // still stand at 0.2, so the run-down ends with the first step below zero.
  EXPECT_NEAR(s.dialAngle(), -0.6, 1e-9);
  EXPECT_EQ(plays("SOUND_OVEN_END"), 1u);

  ASSERT_TRUE(runUntil([&] { return s.nowAct() == "open"; }));
  EXPECT_FALSE(s.dialGroup()->visible);
  EXPECT_EQ(s.door()->currentFrame(), RoastOven::DOOR_CLOSED);
  EXPECT_NEAR(s.dirArrow()->rotation, 0, 1e-6);
  // Opening wants one move of more than 2 px downward.
  for (const Swipe& w : {Swipe{"exactly 2 px", 2, 10, false}, Swipe{"upward", -10, 1, false},
                         Swipe{"one move of 3 px down", 3, 1, true}}) {
    // Ten moves of exactly 2 px must fail, which shows that the limit itself is excluded and that
    // moves are not summed.
    swipeDoor(s, w.dy, w.moves);
    EXPECT_EQ(CookObj::progressObj->count(), w.acts ? 3 : 2) << w.what;
  }
  EXPECT_TRUE(s.steam()->visible);
  EXPECT_EQ(plays("SOUND_MAT_SUCCESS"), 1u) << "the ingredient-done burst";
  frames(15);
  EXPECT_EQ(s.door()->currentFrame(), 0);
  ASSERT_TRUE(runUntil([&] { return s.nowAct().empty(); }, 1));
}

TEST_F(RoastOvenTest, WhatBakesAndWhatFreezes) {
  struct Case {
    int scene;
    int entry;  // on the roast list
    int cake;
    bool mould, potatoes, steams;
    int doughBefore, doughAfter;
  };
  // Baking moves the dough on by one frame, from 2 to 3 for cake 1 and from 4 to 5 for cake 5. The
  // zeros in a row without the mould are not compared.
  for (const Case& c : {Case{CookObj::SCENE_OVEN, 0, 1, true, false, true, 2, 3},
                        Case{CookObj::SCENE_OVEN, 0, 5, true, false, true, 4, 5},
                        Case{CookObj::SCENE_OVEN, 1, 3, false, true, true, 0, 0},
                        Case{CookObj::SCENE_FREEZE, 0, 4, true, false, false, 0, 0}}) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " entry " + std::to_string(c.entry));
    freshCook();
    cook->mMat(c.cake);
    // Entry 1 is reached only on a second visit to the oven, so the first is opened and destroyed
    // without being played.
    if (c.entry == 1) {
      cook->moveScene(CookObj::SCENE_OVEN, false);  // cake 3 bakes its dough first
      oven().destroy();
    }
    cook->moveScene(c.scene, false);
    RoastOven& s = step<RoastOven>(c.scene);
    EXPECT_EQ(s.entry(), c.entry);
    EXPECT_EQ(s.mouldGroup()->visible, c.mould);
    // The board, the dough and the steam are tested for null before use, because a scene need not
    // have each of them.
    if (s.boardGroup()) {
      EXPECT_EQ(s.boardGroup()->visible, c.potatoes);
    }
    if (c.mould && s.dough()) {
      EXPECT_EQ(s.dough()->currentFrame(), c.doughBefore);
    }
    playThrough(s);
    // An ASSERT that fails in playThrough() leaves only that helper, so the test has to stop here
    // itself before checking the finished look.
    if (HasFatalFailure()) return;
    if (c.mould && s.dough()) {
      EXPECT_EQ(s.dough()->currentFrame(), c.doughAfter);
    }
    for (int i = 0; c.potatoes && i < RoastOven::POTATOES; ++i)
      EXPECT_EQ(s.potato(i)->currentFrame(), 1) << i;
    EXPECT_EQ(s.steam() != nullptr && s.steam()->visible, c.steams);
    EXPECT_EQ(CookObj::progressObj->count(), 3);
    EXPECT_EQ(cook->bubble()->text(), RoastOven::bubbleText(s.look(), "en"));
    cook->destroy();
    if (s.steam()) {
      EXPECT_FALSE(s.steam()->visible) << "the steam ends with the scene";
    }
  }
}

}  // namespace
}  // namespace game::testing
