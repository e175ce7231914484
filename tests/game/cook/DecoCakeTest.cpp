// The decoration with candles and the topping on the virtual clock: each cake's sequence, worked by
// the player's gestures, reveals exactly its own topping group in order; the candle chooser keeps one
// or two different digits, first then second; the topping stands at its place by cake.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cook/FoodObj.h"
#include "game/cook/material/SauceObj.h"
#include "game/cook/material/SieveObj.h"
#include "game/cook/steps/DecoCake.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "tests/game/cook/CakeStepFixture.h"

namespace game::testing {
namespace {

// Drives DecoCake and DecoCake2 with simulated touches and reads the outcome back from the step,
// from the food object and from the candle list, the last two reached through cook. work() waits
// for a named sub-act and performs its gesture, and toCandles() chains it over a cake's recipe so
// that the candle tests begin where the chooser opens. A sub-act has to be waited for before it is
// touched, because a step can ignore a touch that comes too early. The loops over cases end each
// round with leave(), before the next step is started.
class DecoCakeTest : public CakeStepFixture {
 protected:
  FoodObj& food() { return *cook->foodObj(); }
  /// The number of pieces of each group shown.
  std::vector<int> shown() {
    std::vector<int> n(FoodObj::GROUPS, 0);
    for (int g = 0; g < FoodObj::GROUPS; ++g)
      for (int i = 0; i < FoodObj::pieceCount(g); ++i)
        n[static_cast<size_t>(g)] += food().piece(g, i)->visible;
    return n;
  }
  /// Whether group `g` shows exactly its first `count` pieces and no other group shows any.
  void expectRevealed(int g, int count) {
    // With g = 4 and count = 5, pieces 0 to 4 of group 4 must be visible, while its later pieces
    // and all other groups stay hidden. A failed ASSERT returns from this helper only, so the
    // caller has to look at HasFatalFailure() to stop as well.
    for (int other = 0; other < FoodObj::GROUPS; ++other)
      for (int i = 0; i < FoodObj::pieceCount(other); ++i)
        ASSERT_EQ(food().piece(other, i)->visible, other == g && i < count)
            << "group " << other << " piece " << i << " after " << count;
  }
  /// Waits for sub-act `act` and works it as a player would.
  void work(DecoCake& step, const std::string& act) {
    ASSERT_TRUE(runUntil([&] { return step.nowAct() == act; })) << act;
    // At 60 frames a second, 31 frames are just over half a second, which covers the time in which
    // a new sub-act may not answer yet.
    frames(31);
    if (act == "syrup") {
      const float x = step.syrup()->x, y = step.syrup()->y - 20;
      down(x, y);
      // Twelve moves of 10 px, down and back up, all within one touch, so the bottle is worked
      // without drifting away from where it was gripped.
      for (int i = 0; i < 6; ++i) {
        moveTo(x, y + 10);
        moveTo(x, y);
      }
      up(x, y);
    } else if (act == "sieve" || act == "sieve2") {
      const float x = step.sieve()->x, y = step.sieve()->y;
      down(x, y);
      moveTo(x + 10, y);
      up(x + 10, y);
    } else if (act == "addMat") {
      drag(DecoCake::MAT_X, DecoCake::MAT_Y, 240, 500);
    } else {
      // Every dollop by a tap far from the hint, each after the 0.5 s the last one takes.
      while (step.nowAct() == act) {
        // The area's touchable flag tells when the next dollop can be placed; tapping only then
        // keeps ignored taps out of the run. The loop has no count of its own and ends when the
        // step moves on to another sub-act.
        if (step.touchArea()->touchable) tap(110, 320);
        frames(1);
      }
    }
  }
  void choose(DecoCake& step, const std::vector<int>& digits) {
    for (int d : digits) {
      const rt::Point at = DecoCake::digitPlace(d);
      tap(at.x, at.y);
    }
    (void)step;
  }
  /// Runs cake `cake` to its candle chooser.
  DecoCake& toCandles(int cake) {
    auto& step = start<DecoCake>(CookObj::SCENE_DECO, cake);
    // The function returns a reference and so cannot use ASSERT itself; a fatal failure inside
    // work() is left for the calling test to check.
    for (const std::string& act : DecoCake::recipeOf(cake).acts) work(step, act);
    EXPECT_TRUE(runUntil([&] { return step.nowAct() == "candle"; }));
    frames(31);
    return step;
  }
};

TEST_F(DecoCakeTest, EachCakeRevealsExactlyItsGroupInOrder) {
  struct Case {
    int cake;
    std::vector<int> after;  // pieces of the cake's group shown after each sub-act
  };
  // The counts are running totals, not pieces per sub-act: cake 0 adds 1, 1, 3 and 9 pieces to
  // reach 1, 2, 5 and 14. The last total must equal the size of the cake's group.
  const Case cases[] = {{0, {1, 2, 5, 14}},   {1, {1, 6, 7}},           {2, {1, 2, 3, 4}},
                        {3, {1, 12, 13, 14}}, {4, {5, 6, 7, 8, 9, 10}}, {5, {5, 6, 16, 18}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("cake " + std::to_string(c.cake));
    auto& step = start<DecoCake>(CookObj::SCENE_DECO, c.cake);
    const auto& acts = DecoCake::recipeOf(c.cake).acts;
    // The loop below indexes both lists with the same i, so unequal lengths have to stop the test
    // here.
    ASSERT_EQ(acts.size(), c.after.size());
    expectRevealed(c.cake, 0);
    for (size_t i = 0; i < acts.size(); ++i) {
      work(step, acts[i]);
      if (HasFatalFailure()) return;
      // The gesture may be over before its pieces are counted, so this waits for either sign of
      // completion; the extra 40 frames then show that nothing more is revealed without input.
      ASSERT_TRUE(runUntil([&] { return step.nowAct() != acts[i] || step.idx() == c.after[i]; }));
      frames(40);
      expectRevealed(c.cake, c.after[i]);
      if (HasFatalFailure()) return;
    }
    EXPECT_EQ(step.idx(), FoodObj::pieceCount(c.cake));
    ASSERT_TRUE(runUntil([&] { return step.nowAct() == "candle"; }));
    leave();
  }
}

TEST_F(DecoCakeTest, APieceDroppedOffTheCakeComesBackAndTapsOutsideTheAreaPlaceNothing) {
  auto& step = start<DecoCake>(CookObj::SCENE_DECO, 4);
  ASSERT_TRUE(runUntil([&] { return step.nowAct() == "cream"; }));
  frames(1);
  tap(40, 760);  // outside the 300 x 400 area
  EXPECT_EQ(step.idx(), 0);
  tap(380, 690);
  EXPECT_EQ(step.idx(), 1);
  EXPECT_TRUE(food().piece(4, 0)->visible);
  // No frame is run between this tap and the one before it, so it falls inside the pause and the
  // count must stay at 1.
  tap(380, 690);  // in the 0.5 s after a dollop
  EXPECT_EQ(step.idx(), 1);
  // Places what is left of the five dollops, going on from the one already there, which gives the
  // index of 5 checked below.
  work(step, "cream");
  ASSERT_TRUE(runUntil([&] { return step.nowAct() == "addMat"; }));
  frames(31);
  drag(DecoCake::MAT_X, DecoCake::MAT_Y, 30, 770);
  EXPECT_FLOAT_EQ(step.mat(9)->x, DecoCake::MAT_X);
  EXPECT_FLOAT_EQ(step.mat(9)->y, DecoCake::MAT_Y);
  EXPECT_TRUE(dragGuideShown());
  EXPECT_EQ(step.idx(), 5);
  drag(DecoCake::MAT_X, DecoCake::MAT_Y, 240, 500);
  EXPECT_EQ(step.idx(), 6);
  EXPECT_FALSE(step.mat(9)->visible);
}

TEST_F(DecoCakeTest, TheCandleChooserKeepsOneOrTwoDifferentDigits) {
  struct Case {
    std::vector<int> touched;
    std::vector<int> list;
    std::vector<std::pair<int, int>> frames;  // digit, background frame
    bool ok;
  };
  // Frame 0 is an unchosen digit, 1 the first and 2 the second. In the third case 3 and 8 fill
  // both places, the second touch on 3 frees the first place while 8 keeps frame 2, and 5 then
  // takes the freed place, so the list is 5, 8. In the fourth, 5 comes while both places are taken
  // and changes nothing.
  const Case cases[] = {
      {{3, 8}, {3, 8}, {{3, 1}, {8, 2}}, true},
      {{3, 8, 3}, {8}, {{3, 0}, {8, 2}}, true},
      {{3, 8, 3, 5}, {5, 8}, {{5, 1}, {8, 2}}, true},
      {{3, 8, 5}, {3, 8}, {{5, 0}}, true},
      {{0, 0}, {}, {{0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.touched));
    // The list belongs to cook and not to the step, so digits from the previous case must be
    // removed first.
    cook->candleArr().clear();
    auto& step = toCandles(2);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(step.okBtn()->visible);
    // Read after the recipe has been played, so that only the touches in the chooser enter the
    // comparison.
    const size_t touches = plays("SOUND_TOUCH");
    choose(step, c.touched);
    EXPECT_EQ(plays("SOUND_TOUCH"), touches + c.touched.size()) << "every touch sounds";
    EXPECT_EQ(cook->candleArr(), c.list);
    for (auto [d, f] : c.frames) EXPECT_EQ(step.digitBg(d)->currentFrame(), f) << "digit " << d;
    EXPECT_EQ(step.okBtn()->visible, c.ok);
    leave();
  }
}

TEST_F(DecoCakeTest, OkPutsTheCandlesOnTheCakeAndTheStepClears) {
  struct Case {
    int cake;
    std::vector<int> digits;
    std::vector<float> xs;
    float y;
  };
  // Two candles stand 50 px apart around x = 240, at 215 and 265, and a single one stands at 240
  // itself. The height depends on the cake.
  for (const Case& c : {Case{2, {3, 8}, {215, 265}, 350}, Case{3, {7}, {240}, 295}}) {
    SCOPED_TRACE("cake " + std::to_string(c.cake));
    cook->candleArr().clear();
    auto& step = toCandles(c.cake);
    if (HasFatalFailure()) return;
    choose(step, c.digits);
    down(DecoCake::OK_X, DecoCake::OK_Y);
    const double pressed = now();
    up(DecoCake::OK_X, DecoCake::OK_Y);
    EXPECT_TRUE(step.okChk()->visible);
    const rt::Point at = DecoCake::digitPlace(1);
    tap(at.x, at.y);  // the chooser is closed
    EXPECT_EQ(cook->candleArr(), c.digits);
    // secondsToClear() runs the clock up to the clear, so it has to come before now() is read. The
    // tolerance is one and a half frames.
    const double toClear = secondsToClear();
    EXPECT_NEAR(now() - pressed, 2.5, 1.5 / 60.0) << toClear;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      const auto& candle = food().candle(static_cast<int>(i));
      EXPECT_TRUE(candle->visible);
      EXPECT_EQ(candle->currentFrame(), c.digits[i]);
      EXPECT_FLOAT_EQ(candle->x, c.xs[i]);
      EXPECT_FLOAT_EQ(candle->y, c.y);
    }
    EXPECT_EQ(food().candle(1)->visible, c.digits.size() == 2);
    leave();
  }
}

TEST_F(DecoCakeTest, TheToppingStandsAtItsPlaceByCakeWhereverItIsDropped) {
  struct Case {
    int cake, topping;
    float releaseX, releaseY, y;
  };
  // The release points differ widely, but x is expected at 290 each time and y depends only on the
  // cake: 430 for cakes 0 and 2, 355 for 3 and 5.
  for (const Case& c : {Case{0, 5, 160, 600, 430}, Case{2, 1, 330, 400, 430}, Case{3, 0, 200, 450, 355},
                        Case{5, 4, 300, 640, 355}}) {
    SCOPED_TRACE("cake " + std::to_string(c.cake));
    food().init(c.cake);
    cook->deco(c.topping);
    auto& step = start<DecoCake2>(CookObj::SCENE_TOPPING, c.cake);
    ASSERT_TRUE(runUntil([&] { return step.nowAct() == "addMat"; }));
    frames(20);  // in place and hinted, but not answering before 0.5 s
    EXPECT_TRUE(dragGuideShown());
    down(DecoCake2::MAT_X, DecoCake2::MAT_Y);
    moveTo(240, 500);
    up(240, 500);
    // Two figures are involved: the step's own, which is dragged and returns to its start, and the
    // food's, which stays hidden until a drop on the cake succeeds.
    EXPECT_FLOAT_EQ(step.figure()->x, DecoCake2::MAT_X);
    EXPECT_FALSE(food().figure()->visible);
    frames(10);
    drag(DecoCake2::MAT_X, DecoCake2::MAT_Y, 30, 770);
    EXPECT_FLOAT_EQ(step.figure()->x, DecoCake2::MAT_X);
    EXPECT_FLOAT_EQ(step.figure()->y, DecoCake2::MAT_Y);
    EXPECT_TRUE(dragGuideShown());
    EXPECT_FALSE(food().figure()->visible);
    drag(DecoCake2::MAT_X, DecoCake2::MAT_Y, c.releaseX, c.releaseY);
    frames(15);
    EXPECT_TRUE(food().figure()->visible);
    EXPECT_EQ(food().figure()->currentFrame(), c.topping);
    EXPECT_FLOAT_EQ(food().figure()->x, 290);
    EXPECT_FLOAT_EQ(food().figure()->y, c.y);
    // The 15 frames already run since the drop are a quarter of a second, leaving 1.25 of the 1.5
    // s.
    EXPECT_NEAR(secondsToClear(), 1.5 - 15 / 60.0, 1.5 / 60);
    leave();
  }
}

}  // namespace
}  // namespace game::testing
