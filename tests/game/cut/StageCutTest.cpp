// The multi-stage cutters: every member's first guides, its script to the callback and a clean
// restart; thresholds and one stage per touch; the egg's turn, the pumpkin's 24 pieces and the
// pineapple's two halves; the swipe after a quick tap that paused listening, and the cake piece's
// early tap.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/cook/cut/StageCutters.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cut/StageGestures.h"

namespace game::testing {
namespace {

using C = CutTemplete;
namespace g = stagegestures;

enum FirstGuide { HINT, LINE, LINE_B };

struct Walk {
  int id;
  void (*finish)(CutFixture&);
  double guidesAt;  // the first guides come this long after show
  FirstGuide first;
  rt::Point guide;  // where the first guide stands
  float guideTurn;  // its rotation, degrees
  rt::Point arrow;  // where the first arrow stands; (0, 0) for none
  int pieces;       // on the board at the end
};

const Walk WALKS[] = {
    {C::TOMATO, finishTomatoObj, 0.3, HINT, {235, 420}, 0, {}, 0},
    {C::AVOCADO, finishAvocadoObj, 0.3, HINT, {230, 340}, 0, {}, 0},
    {C::EGG, finishEggObj, 0.3, HINT, {250, 370}, 0, {}, 0},
    {C::PEA, finishPeaObj, 0.3, LINE, {220, 515}, 0, {250, 515}, 6},
    {C::CUCUMBER_HALF, finishCucumberHObj, 0.3, LINE, {235, 515}, 0, {265, 515}, 10},
    {C::CARROT, finishCarrotObj, 0.3, LINE_B, {230, 525}, 0, {295, 490}, 20},
    {C::PUMPKIN, finishPumpkinObj, 0.3, LINE_B, {230, 525}, 0, {295, 490}, 24},
    {C::CAKEPIECE, finishCakePieceObj, 0.5, LINE, {210, 485}, 70, {190, 450}, 15},
    {C::PINEAPPLE, finishPineappleObj, 0.3, LINE, {240, 515}, 90, {240, 420}, 3},
};

class StageCutTest : public CutFixture {
 protected:
  std::shared_ptr<StageObj> make(int id) {
    step = driver({id});
    return std::dynamic_pointer_cast<StageObj>(step->cutter(id));
  }
  rt::MovieClip& clip(const StageObj& obj, size_t pic) {
    return dynamic_cast<rt::MovieClip&>(*obj.pictures()[pic]);
  }
  void stroke(rt::Point end, float dx, float dy) {
    strokeTo(end.x, end.y, dx, dy);
    release();
  }
  std::shared_ptr<CountingStep> step;
};

TEST_F(StageCutTest, EveryMemberRunsItsScriptToOneCallbackAndStartsAgain) {
  ASSERT_EQ(StageObj::rows().size(), std::size(WALKS));
  for (const Walk& w : WALKS) {
    SCOPED_TRACE(C::className(w.id));
    CookObj::progressObj->init();
    auto obj = make(w.id);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(obj->visible);
    const StageRow& row = obj->row();
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      const double shown = now();
      step->showFood(w.id);
      EXPECT_EQ(CookObj::progressObj->total(), row.total);
      EXPECT_EQ(CookObj::progressObj->count(), 0);
      EXPECT_EQ(obj->cutCnt(), 0);
      EXPECT_EQ(pieces(), 0);
      for (size_t i = 0; i < row.pictures.size(); ++i) {
        const StagePic& wanted = row.pictures[i];
        const rt::DisplayObject& pic = *obj->pictures()[i];
        EXPECT_FLOAT_EQ(pic.x, wanted.x) << i;
        EXPECT_FLOAT_EQ(pic.y, wanted.y) << i;
        EXPECT_FLOAT_EQ(pic.alpha, 1) << i;
        EXPECT_EQ(pic.visible, wanted.visible) << i;
        EXPECT_NEAR(degrees(pic.rotation), wanted.rotation, 1e-3) << i;
      }
      if (obj->window()) {
        EXPECT_FLOAT_EQ(obj->window()->clipRect->x, 0);
      }

      const rt::DisplayObject* guide = w.first == HINT ? static_cast<rt::DisplayObject*>(C::touchGuide.get())
                                       : w.first == LINE ? C::line.get()
                                                         : C::lineB.get();
      framesUntil([&] { return g::onBoard(guide); });
      EXPECT_NEAR(now() - shown, w.guidesAt, 1.5 / 60);
      EXPECT_TRUE(obj->listening());
      EXPECT_FLOAT_EQ(guide->x, w.guide.x);
      EXPECT_FLOAT_EQ(guide->y, w.guide.y);
      EXPECT_NEAR(degrees(guide->rotation), w.guideTurn, 1e-3);
      EXPECT_EQ(C::dirArrow->visible, w.arrow.x != 0);
      if (w.arrow.x != 0) {
        EXPECT_FLOAT_EQ(C::dirArrow->x, w.arrow.x);
        EXPECT_FLOAT_EQ(C::dirArrow->y, w.arrow.y);
      }

      w.finish(*this);
      EXPECT_EQ(obj->cutCnt(), row.total);
      EXPECT_EQ(CookObj::progressObj->count(), row.total);
      EXPECT_EQ(CookObj::progressObj->done(), round + 1);
      EXPECT_EQ(pieces(), w.pieces);
      EXPECT_LE(pieces(), 25);
      EXPECT_FALSE(obj->listening());
      EXPECT_EQ(C::line->x, C::PARKED_X);
      EXPECT_EQ(C::lineB->x, C::PARKED_X);
      EXPECT_FALSE(C::dirArrow->visible);
      EXPECT_FALSE(C::touchGuide->visible);
      if (obj->window()) {
        EXPECT_FLOAT_EQ(obj->window()->clipRect->x, -1000);
      }
      frames(60);
      EXPECT_EQ(step->calls.size(), static_cast<size_t>(round + 1));
      step->destroyObj();
    }
    step->removeFromParent();
  }
}

TEST_F(StageCutTest, CutStagesNeedTheirThresholdOverTheGuideOncePerTouch) {
  struct Case {
    int id;
    int taps;         // taps that come before the first cut stage
    bool onLineB;     // the leftward cut along the second guide
    float dx, dy;     // the gesture's direction
    float threshold;  // px the move must exceed
  };
  const Case cases[] = {
      {C::TOMATO, 1, false, 0, 1, 5},        {C::AVOCADO, 1, false, 0, 1, 3},
      {C::EGG, 3, false, 0, 1, 5},           {C::PEA, 0, false, 0, 1, 5},
      {C::CUCUMBER_HALF, 0, false, 0, 1, 5}, {C::CARROT, 0, true, -1, 0, 5},
      {C::PUMPKIN, 0, true, -1, 0, 5},       {C::CAKEPIECE, 1, false, 0, 1, 5},
      {C::PINEAPPLE, 0, false, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(C::className(c.id));
    auto obj = make(c.id);
    step->showFood(c.id);
    framesUntil([&] { return obj->listening(); });
    for (int i = 0; i < c.taps; ++i) g::tap();
    ASSERT_EQ(obj->cutCnt(), c.taps);
    const rt::Image* guide = c.onLineB ? C::lineB.get() : C::line.get();
    framesUntil([&] { return g::onBoard(guide); });
    frames(20);  // moves are measured in the cutter's frame: let a tap's squash spring back first
    const rt::Point at{guide->x, guide->y};
    const float t = c.threshold;
    // Exactly the threshold, the other way, across it, and beside the guide: nothing.
    stroke(at, c.dx * t, c.dy * t);
    stroke(at, -c.dx * (t + 1), -c.dy * (t + 1));
    stroke(at, c.dy * (t + 1), c.dx * (t + 1));
    const bool lying = std::abs(degrees(guide->rotation)) > 1;
    const rt::Point beside{at.x + (lying ? 0 : 60), at.y + (lying ? 60 : 0)};
    stroke(beside, c.dx * (t + 1), c.dy * (t + 1));
    ASSERT_EQ(obj->cutCnt(), c.taps);
    strokeTo(at.x, at.y, c.dx * (t + 1), c.dy * (t + 1));
    EXPECT_EQ(obj->cutCnt(), c.taps + 1);
    // Back and forth in the same touch takes no second stage.
    for (int i = 0; i < 3; ++i) {
      move(-c.dx * 20, -c.dy * 20);
      move(c.dx * 20, c.dy * 20);
    }
    release();
    EXPECT_EQ(obj->cutCnt(), c.taps + 1);
    step->destroyObj();
    step->removeFromParent();
  }
}

TEST_F(StageCutTest, EggTurnsAfterTheThirdTapAndIsCutOnce) {
  auto obj = make(C::EGG);
  step->showFood(C::EGG);
  frames(20);
  auto& shell = clip(*obj, 0);
  for (int n = 1; n <= 3; ++n) {
    g::tap(20.f * static_cast<float>(n), 700);  // anywhere
    EXPECT_EQ(shell.currentFrame(), n);
    EXPECT_EQ(obj->gesture(), n < 3 ? C::DIR_TOUCH : C::DIR_DOWN);
    EXPECT_GT(obj->scaleX, 1.f);  // squashed, no slash
    EXPECT_FALSE(C::cutAni->visible);
  }
  EXPECT_EQ(plays("SOUND_EGG_BREAK"), 3u);
  EXPECT_EQ(plays("SOUND_TOUCH_MAT"), 0u);
  stroke({240, 515}, 0, 10);  // the line is not there yet
  EXPECT_EQ(obj->cutCnt(), 3);
  frames(30);
  EXPECT_NEAR(degrees(shell.rotation), -90, 1e-3);
  EXPECT_FLOAT_EQ(C::line->x, 240);
  EXPECT_FLOAT_EQ(C::line->y, 515);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 80);  // the arrow's default place
  EXPECT_FLOAT_EQ(C::dirArrow->y, 510);
  g::tap();  // taps no longer count
  EXPECT_EQ(obj->cutCnt(), 3);
  stroke({240, 515}, 0, 6);
  EXPECT_EQ(obj->cutCnt(), 4);
  EXPECT_FALSE(shell.visible);
  EXPECT_TRUE(obj->pictures()[1]->visible);
  EXPECT_TRUE(C::cutAni->visible);
  EXPECT_FLOAT_EQ(C::cutAni->x, 240);
  EXPECT_EQ(plays("SOUND_CUT_MEAT"), 1u);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  frames(31);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(StageCutTest, PumpkinSlicesSixTimesIntoTwentyFourPieces) {
  auto obj = make(C::PUMPKIN);
  step->showFood(C::PUMPKIN);
  frames(20);
  const auto& mark = obj->pictures()[1];
  EXPECT_FALSE(mark->visible);
  stroke({C::lineB->x, C::lineB->y}, 0, 10);  // downward along the second guide: nothing
  EXPECT_EQ(obj->cutCnt(), 0);
  stroke({C::lineB->x, C::lineB->y}, -6, 0);
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_TRUE(mark->visible);
  EXPECT_EQ(C::lineB->x, C::PARKED_X);
  EXPECT_NEAR(degrees(C::cutAni->rotation), 90, 1e-3);
  frames(30);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 350);
  double lastCut = 0;
  for (int n = 2; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const float lx = C::line->x;
    EXPECT_FLOAT_EQ(lx, 320 - 45 * (n - 2));
    const int before = pieces();
    stroke({lx, C::line->y}, 0, 6);
    lastCut = now() - 2 / 60.0;
    EXPECT_EQ(obj->cutCnt(), n);
    EXPECT_EQ(pieces() - before, 4);
    EXPECT_FALSE(C::dirArrow->visible);
    if (n < 7) {
      EXPECT_FLOAT_EQ(obj->window()->clipRect->x, lx - 480 - 80);
    }
  }
  EXPECT_EQ(pieces(), 24);
  EXPECT_FLOAT_EQ(obj->window()->clipRect->x, -1000);
  frames(40);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - lastCut, 0.5, 1.5 / 60);
}

TEST_F(StageCutTest, PineappleSlicesTheUpperHalfThenTheLowerOnACleanBoard) {
  auto obj = make(C::PINEAPPLE);
  step->showFood(C::PINEAPPLE);
  frames(20);
  const auto& upper = obj->pictures()[0];
  const auto& lower = obj->pictures()[1];
  stroke({240, 515}, 3, 0);
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_FLOAT_EQ(C::line->x, -1000);
  EXPECT_FALSE(C::dirArrow->visible);
  frames(6);
  EXPECT_FLOAT_EQ(upper->y, -5);
  EXPECT_FLOAT_EQ(lower->y, 70);
  frames(20);
  EXPECT_FLOAT_EQ(upper->y, 30);
  EXPECT_FLOAT_EQ(lower->alpha, 0);
  EXPECT_FLOAT_EQ(C::line->x, 270);
  const float cuts[] = {270, 226, 182};
  for (float lx : cuts) {
    EXPECT_FLOAT_EQ(C::line->x, lx);
    stroke({lx, 515}, 0, 3);
  }
  EXPECT_EQ(obj->cutCnt(), 4);
  EXPECT_EQ(pieces(), 3);
  EXPECT_FLOAT_EQ(upper->alpha, 0);
  EXPECT_FLOAT_EQ(C::line->x, -1000);
  frames(24);  // the lower half comes in; the upper half's pieces go
  EXPECT_FLOAT_EQ(obj->window()->clipRect->x, 0);
  EXPECT_EQ(pieces(), 0);
  EXPECT_FLOAT_EQ(lower->alpha, 1);
  EXPECT_FLOAT_EQ(lower->y, 40);
  for (float lx : cuts) {
    EXPECT_FLOAT_EQ(C::line->x, lx);
    stroke({lx, 515}, 0, 3);
  }
  EXPECT_EQ(obj->cutCnt(), 7);
  EXPECT_EQ(pieces(), 3);
  EXPECT_FLOAT_EQ(obj->window()->clipRect->x, -1000);
  EXPECT_EQ(plays("SOUND_CUT_FRUITS"), 7u);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  frames(31);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(StageCutTest, AQuickTapThatPausedListeningLeavesTheNextSwipeArmed) {
  auto obj = make(C::AVOCADO);
  // The tap's finger is lifted during the pause, so its end is never heard.
  step->showFood(C::AVOCADO);
  frames(20);
  press(300, 700);
  EXPECT_FALSE(obj->listening());
  release();
  frames(20);
  ASSERT_TRUE(obj->listening());
  EXPECT_FLOAT_EQ(C::line->x, 223);
  EXPECT_FLOAT_EQ(C::line->y, 510);
  stroke({223, 510}, 0, 4);  // the very first swipe cuts
  EXPECT_EQ(obj->cutCnt(), 2);
  EXPECT_FALSE(obj->pictures()[0]->visible);
  EXPECT_TRUE(obj->pictures()[2]->visible);

  // A finger held on from the tap through the pause still takes no cut: one touch, one stage.
  step->destroyObj();
  step->showFood(C::AVOCADO);
  frames(20);
  press(223, 400);
  frames(20);
  move(0, 110);
  move(0, 10);
  EXPECT_EQ(obj->cutCnt(), 1);
  release();
  stroke({223, 510}, 0, 4);
  EXPECT_EQ(obj->cutCnt(), 2);
}

TEST_F(StageCutTest, AnEarlyTapOnTheCakePieceCancelsItsSlantedGuides) {
  auto obj = make(C::CAKEPIECE);
  step->showFood(C::CAKEPIECE);
  framesUntil([&] { return obj->listening(); });
  g::tap();  // before the slanted guides at 0.5 s
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_TRUE(obj->pictures()[2]->visible);  // the slanted mark
  EXPECT_FLOAT_EQ(C::cutAni->x, 210);        // where the slanted line would stand
  EXPECT_FLOAT_EQ(C::cutAni->y, 485);
  EXPECT_NEAR(degrees(C::cutAni->rotation), 70, 1e-3);
  EXPECT_EQ(plays("SOUND_CUT_MEAT"), 1u);
  const double tapped = now();
  frames(12);
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_FALSE(C::dirArrow->visible);
  framesUntil([] { return g::onBoard(C::line.get()); });
  EXPECT_NEAR(now() - tapped, 0.5, 2.5 / 60);
  EXPECT_FLOAT_EQ(C::line->x, 270);
  EXPECT_NEAR(degrees(C::line->rotation), 0, 1e-3);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 310);
}

TEST_F(StageCutTest, DestroyInAPauseOrBeforeTheGuidesLeavesNothingBehind) {
  struct Case {
    int id;
    int framesBeforeGesture;
    bool tapFirst;
    int framesBeforeDestroy;
  };
  const Case cases[] = {
      {C::AVOCADO, 20, true, 5},          // within the pause after the tap
      {C::CUCUMBER_HALF, 20, false, 20},  // within the 0.8 s before the slices
      {C::CAKEPIECE, 10, false, 0},       // before listening and the slanted guides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(C::className(c.id));
    auto obj = make(c.id);
    step->showFood(c.id);
    frames(c.framesBeforeGesture);
    if (c.tapFirst) {
      g::tap();
    } else if (c.id == C::CUCUMBER_HALF) {
      stroke({C::line->x, C::line->y}, 0, 6);
      ASSERT_EQ(obj->cutCnt(), 1);
    }
    frames(c.framesBeforeDestroy);
    obj->destroy();
    frames(90);
    EXPECT_FALSE(obj->listening());
    EXPECT_EQ(C::line->x, C::PARKED_X);
    EXPECT_FALSE(C::dirArrow->visible);
    EXPECT_TRUE(step->calls.empty());
    step->destroyObj();
    step->removeFromParent();
  }
}

}  // namespace
}  // namespace game::testing
