// The ingredients prepared by hand: the lettuce's leaves and their spring-back, the small shrimp's
// tail, the big shrimp's three moves (its head turning toward the finger), the mussel's rubs over the
// dirt, the grapes with their stem, and each one's gesture script from show to callback, twice.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/cook/cut/HandCutters.h"
#include "tests/game/cut/CutFixture.h"
#include "tests/game/cut/HandGestures.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class HandCutTest : public CutFixture {
 protected:
  template <class T>
  std::shared_ptr<T> shown(const std::shared_ptr<CountingStep>& step, int id) {
    auto obj = std::dynamic_pointer_cast<T>(step->cutter(id));
    EXPECT_TRUE(obj);
    step->showFood(id);
    return obj;
  }
  /// Degrees of a turn, brought to -180..180.
  static double turn(float radians) { return std::remainder(degrees(radians), 360.0); }
  /// How far two turns in degrees lie apart, the short way round.
  static double apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }
  /// The spawn points of the pieces, by piece (held where they appeared for a frame or two).
  std::vector<rt::Point> piecePlaces() const {
    std::vector<rt::Point> out;
    for (int i = 0; i < pieces(); ++i) {
      const auto p = C::phisics->getChildAt(i);
      out.push_back({p->x, p->y});
    }
    return out;
  }
};

TEST_F(HandCutTest, LettuceLeavesTurnOneWayAndComeOffAtFortyDegrees) {
  auto step = driver({C::LETTUCE});
  auto obj = shown<LettuceObj>(step, C::LETTUCE);
  EXPECT_EQ(CookObj::progressObj->total(), 6);
  // Even leaves hang from their bottom right corner, odd ones from their bottom left.
  for (int i = 0; i < 6; ++i) {
    const auto& leaf = obj->leaves()[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(leaf->pivotX, i % 2 ? 0 : leaf->localBounds().width);
    EXPECT_FLOAT_EQ(leaf->pivotY, leaf->localBounds().height);
  }
  frames(20);
  EXPECT_TRUE(C::dirArrow->visible);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 350);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 510);
  EXPECT_EQ(obj->currentLeaf(), 5);

  // Within one touch: moves against the leaf's way add nothing, fractions are dropped.
  press(240, 300);
  EXPECT_FALSE(C::dirArrow->visible);
  struct Row {
    float dx;
    int ang;
  };
  const Row moves[] = {{10, 10}, {-25, 10}, {0.6f, 10}, {0.6f, 10}, {12.7f, 22}, {17.9f, 39}};
  for (const Row& m : moves) {
    move(m.dx, 0);
    EXPECT_EQ(obj->ang(), m.ang) << m.dx;
    EXPECT_NEAR(degrees(obj->leaves()[5]->rotation), m.ang, 1e-3);
  }
  // Lifted at 39 degrees the leaf springs back and the next touch starts from 0.
  release();
  EXPECT_EQ(obj->ang(), 0);
  frames(7);
  EXPECT_FLOAT_EQ(obj->leaves()[5]->rotation, 0);
  EXPECT_EQ(obj->cutCnt(), 0);
  press(240, 300);
  move(39, 0);
  EXPECT_EQ(obj->cutCnt(), 0);
  move(1, 0);  // 40: it comes off
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_FALSE(obj->leaves()[5]->visible);
  EXPECT_EQ(obj->gesture(), C::DIR_LEFT);
  EXPECT_TRUE(C::dirArrow->visible);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 50);
  EXPECT_NEAR(degrees(C::dirArrow->rotation), 90, 0.01);
  EXPECT_EQ(obj->currentLeaf(), 4);
  // One touch tears one leaf at most.
  move(-60, 0);
  move(-60, 0);
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_FLOAT_EQ(obj->leaves()[4]->rotation, 0);
  release();

  // The rest, right and left in turn; each piece drops turned on its side of the board.
  std::vector<float> pieceX = {piecePlaces()[0].x};
  for (int n = 2; n <= 6; ++n) {
    press(240, 300);
    move(n % 2 ? 45.f : -45.f, 0);
    pieceX.push_back(piecePlaces().back().x);
    release();
  }
  const float want[] = {380, 80, 340, 120, 300, 160};
  // Spawn points spread a little, and a new piece pushes the earlier ones.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_GE(pieceX[i], want[i] - 12) << i;
    EXPECT_LE(pieceX[i], want[i] + 13) << i;
  }
  EXPECT_EQ(plays("SOUND_PICK_LETTUCE0") + plays("SOUND_PICK_LETTUCE1") + plays("SOUND_PICK_LETTUCE2"), 6u);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_FALSE(obj->listening());
  EXPECT_FALSE(C::dirArrow->visible);
  frames(40);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(HandCutTest, ShrimpTailDropsOnlyAfterThirtyMovesWithTheFingerBelowIt) {
  auto step = driver({C::SHRIMPS});
  auto obj = shown<ShrimpSObj>(step, C::SHRIMPS);
  frames(20);
  EXPECT_TRUE(C::shakeArrow->visible);
  EXPECT_FLOAT_EQ(C::shakeArrow->x, 240);
  EXPECT_FLOAT_EQ(C::shakeArrow->y, 560);
  const rt::Point pivot{179 + 65, 458 + 70};
  auto at = [&](double degreesFromPivot) {
    const double r = degreesFromPivot * std::numbers::pi / 180;
    return rt::Point{pivot.x + static_cast<float>(100 * std::cos(r)),
                     pivot.y + static_cast<float>(100 * std::sin(r))};
  };
  auto moveTo = [&](rt::Point p) { move(p.x - finger.fx, p.y - finger.fy); };

  // Thirty moves at the right angle fill the bar but do not drop the tail.
  press(pivot.x, pivot.y + 100);
  EXPECT_FALSE(C::shakeArrow->visible);
  for (int i = 0; i < 30; ++i) moveTo(at(i % 2 ? 90 : 80));
  EXPECT_EQ(CookObj::progressObj->count(), 30);
  EXPECT_FALSE(obj->dropped());
  EXPECT_NEAR(turn(obj->tail()->rotation), 90 - 100, 1e-3);
  EXPECT_EQ(plays("SOUND_HOOK_IN") + plays("SOUND_HOOK_OUT"), 1u);  // on the first move
  // Beyond thirty, only a finger strictly between 60 and 100 degrees drops it.
  for (double a : {59.5, 100.5, 0.0, 180.0, -90.0}) {
    moveTo(at(a));
    EXPECT_FALSE(obj->dropped()) << a;
    EXPECT_LT(apart(turn(obj->tail()->rotation), a - 100), 1e-2) << a;
  }
  EXPECT_EQ(plays("SOUND_HOOK_IN") + plays("SOUND_HOOK_OUT"), 2u);  // and on the 31st
  EXPECT_EQ(CookObj::progressObj->count(), 35);
  moveTo(at(90));
  const double dropped = now();
  EXPECT_TRUE(obj->dropped());
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_FALSE(obj->listening());
  release();
  frames(28);
  EXPECT_FLOAT_EQ(obj->tail()->alpha, 1);
  frames(31);
  EXPECT_FLOAT_EQ(obj->tail()->alpha, 0);
  EXPECT_FLOAT_EQ(obj->tail()->x, ShrimpSObj::TAIL_X + ShrimpSObj::FADE_DX);
  EXPECT_FLOAT_EQ(obj->tail()->y, ShrimpSObj::TAIL_Y + ShrimpSObj::FADE_DY);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - dropped, 0.7, 2.5 / 60);
}

TEST_F(HandCutTest, BigShrimpsHeadTurnsTowardTheFingerThenLegsAndShellTakeNewTouches) {
  auto step = driver({C::SHRIMPB});
  auto obj = shown<ShrimpBObj>(step, C::SHRIMPB);
  EXPECT_EQ(CookObj::progressObj->total(), 3);
  EXPECT_TRUE(obj->arrow()->visible);
  frames(20);
  // Horizontal moves, or vertical ones of 2 px or less, are no wiggle.
  press(400, 467);
  move(100, 0);
  move(-100, 2);
  move(0, -2);
  EXPECT_EQ(obj->rotCnt(), 0);
  EXPECT_TRUE(obj->arrow()->visible);

  // The head turns toward the finger, right or left of the head, aimed from a point of its own
  // picture: (mx - 11, my + 5) = (199, 470) while unturned.
  move(0, 3);  // the finger at (400, 470), straight right of that point
  EXPECT_EQ(obj->rotCnt(), 1);
  EXPECT_FALSE(obj->arrow()->visible);
  EXPECT_LT(apart(turn(obj->head()->rotation), 180), 1e-3);
  // Turned by 180 the point stands at (285, 500); the finger straight left of it.
  move(-300, 30);
  EXPECT_LT(apart(turn(obj->head()->rotation), 0), 1e-3);
  EXPECT_EQ(plays("SOUND_HOOK_IN") + plays("SOUND_HOOK_OUT"), 1u);
  for (int i = 3; i <= 59; ++i) move(0, i % 2 ? 5.f : -5.f);
  EXPECT_EQ(obj->rotCnt(), 59);
  EXPECT_EQ(plays("SOUND_HOOK_IN") + plays("SOUND_HOOK_OUT"), 2u);  // and on the 31st
  EXPECT_EQ(CookObj::progressObj->count(), 0);
  const size_t touches = plays("SOUND_TOUCH_MAT");
  move(0, 5);
  EXPECT_EQ(obj->rotCnt(), 60);
  EXPECT_EQ(CookObj::progressObj->count(), 1);
  EXPECT_FLOAT_EQ(obj->head()->rotation, 0);
  EXPECT_FALSE(obj->listening());
  EXPECT_EQ(plays("SOUND_TOUCH_MAT"), touches + 1);
  EXPECT_EQ(obj->gesture(), C::DIR_DOWN);

  // The same finger, and one put down before listening resumes, cannot pull the legs.
  move(0, 20);
  release();
  press(240, 300);
  frames(20);
  ASSERT_TRUE(obj->listening());
  EXPECT_TRUE(C::dirArrow->visible);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 250);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 605);
  move(0, 20);
  release();
  EXPECT_EQ(CookObj::progressObj->count(), 1);
  frames(10);
  EXPECT_FLOAT_EQ(obj->head()->alpha, 0);
  EXPECT_FLOAT_EQ(obj->head()->x, ShrimpBObj::HEAD_X - ShrimpBObj::OFF);

  // Legs: down by more than 5 on a new touch; sideways does nothing.
  press(240, 300);
  move(20, 0);
  move(0, 5);
  EXPECT_EQ(CookObj::progressObj->count(), 1);
  move(0, 6);
  EXPECT_EQ(CookObj::progressObj->count(), 2);
  EXPECT_FALSE(C::dirArrow->visible);
  move(20, 0);  // the shell needs its own touch too
  release();
  frames(30);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 380);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 505);
  EXPECT_FLOAT_EQ(obj->legs()->y, ShrimpBObj::LEGS_Y + ShrimpBObj::OFF);
  EXPECT_EQ(obj->gesture(), C::DIR_RIGHT);
  press(240, 300);
  move(0, 20);
  move(5, 0);
  EXPECT_EQ(CookObj::progressObj->count(), 2);
  move(6, 0);
  const double shelled = now();
  EXPECT_EQ(CookObj::progressObj->count(), 3);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_FALSE(obj->listening());
  release();
  frames(40);
  EXPECT_FLOAT_EQ(obj->shell()->x, ShrimpBObj::SHELL_X + ShrimpBObj::OFF);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - shelled, 0.5, 2.5 / 60);
}

TEST_F(HandCutTest, MusselCountsOnlyRubsOverTheDirt) {
  auto step = driver({C::MUSSEL});
  auto obj = shown<MusselObj>(step, C::MUSSEL);
  EXPECT_TRUE(obj->touchable);
  frames(20);
  EXPECT_FLOAT_EQ(obj->sponge()->x, MusselObj::SPONGE_X);
  EXPECT_TRUE(C::shakeArrow->visible);
  const rt::Point sponge{170 + MusselObj::SPONGE_X, 420 + MusselObj::SPONGE_Y};

  // A touch that begins off the sponge does nothing.
  press(240, 465);
  move(10, 0);
  release();
  EXPECT_FLOAT_EQ(obj->sponge()->x, MusselObj::SPONGE_X);

  // Off the dirt the sponge moves and nothing counts.
  press(sponge.x, sponge.y);
  move(0, 20);
  move(-10, 0);
  EXPECT_FLOAT_EQ(obj->sponge()->x, MusselObj::SPONGE_X - 10);
  EXPECT_FLOAT_EQ(obj->sponge()->y, 20);
  EXPECT_EQ(obj->cutCnt(), 0);
  EXPECT_TRUE(C::shakeArrow->visible);
  move(-100, 0);  // its centre at (70, 20) of the mussel: on the dirt
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_FALSE(C::shakeArrow->visible);
  EXPECT_FLOAT_EQ(obj->dirt()->alpha, 0.99f);
  move(0, -40);  // off it, above
  EXPECT_EQ(obj->cutCnt(), 1);
  move(0, 40);
  for (int i = 3; i <= 99; ++i) move(i % 2 ? 5.f : -5.f, 0);
  EXPECT_EQ(obj->cutCnt(), 99);
  EXPECT_EQ(CookObj::progressObj->count(), 99);
  EXPECT_NEAR(obj->dirt()->alpha, 0.01f, 1e-5);
  EXPECT_EQ(plays("SOUND_HOOK_IN") + plays("SOUND_HOOK_OUT"), 5u);  // rubs 1, 21, 41, 61, 81
  move(5, 0);
  const double clean = now();
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_FALSE(obj->listening());
  move(5, 0);
  release();
  frames(35);
  EXPECT_FLOAT_EQ(obj->sponge()->alpha, 0);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - clean, 0.5, 2.5 / 60);
  step->destroyObj();
  EXPECT_FALSE(obj->touchable);
}

TEST_F(HandCutTest, GrapeDropsItsStemWithTheSeventhGrape) {
  auto step = driver({C::GRAPE});
  auto obj = shown<GrapeObj>(step, C::GRAPE);
  EXPECT_EQ(CookObj::progressObj->total(), 7);
  frames(20);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 250);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 485);
  for (int n = 1; n <= 7; ++n) {
    press(100, 300);
    move(10, 0);
    move(10, 0);  // held on: no second pluck
    EXPECT_EQ(obj->body()->currentFrame(), n);
    EXPECT_EQ(pieces(), n == 7 ? 8 : n);
    release();
  }
  const auto places = piecePlaces();
  EXPECT_NEAR(places[6].x, 270, 16);
  EXPECT_NEAR(places[7].x, 310, 6);
  EXPECT_NEAR(places[7].y, 475, 11);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  frames(40);
  EXPECT_EQ(step->calls.size(), 1u);
}

TEST_F(HandCutTest, EveryOneFinishesByItsScriptAndStartsAgain) {
  struct Row {
    int id;
    void (*finish)(CutFixture&);
  };
  const Row rows[] = {
      {C::LETTUCE, &finishLettuce}, {C::SHRIMPS, &finishShrimpS}, {C::SHRIMPB, &finishShrimpB},
      {C::MUSSEL, &finishMussel},   {C::GRAPE, &finishGrape},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(C::className(r.id));
    auto step = driver({r.id});
    auto obj = step->cutter(r.id);
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      CookObj::progressObj->init(0, 2);
      step->showFood(r.id);
      r.finish(*this);
      EXPECT_EQ(step->calls.size(), static_cast<size_t>(round));
      EXPECT_EQ(CookObj::progressObj->done(), 1);
      EXPECT_FALSE(obj->listening());
      EXPECT_LE(pieces(), 25);
      step->destroyObj();
      EXPECT_EQ(pieces(), 0);
    }
    // Ended half-way, nothing of it goes on.
    step->showFood(r.id);
    frames(20);
    press(350, 420);
    for (int i = 0; i < 8; ++i) move(i % 2 ? -5.f : 5.f, 5);
    step->destroyObj();
    EXPECT_FALSE(obj->listening());
    release();
    frames(120);
    EXPECT_EQ(step->calls.size(), 2u);
    step->removeFromParent();
  }
}

}  // namespace
}  // namespace game::testing
