// The one-cut cutters over a gesture script per member (guide and arrow places, the strokes that
// must not cut, the stroke that cuts, the cut's looks, one callback 0.5 s later, a clean restart),
// and the hard roll's two strokes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cook/cut/SingleCutObj.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {
namespace {

using C = CutTemplete;

/// A stroke ending at the guide's centre shifted by (offX, offY), after one move of (dx, dy).
struct Stroke {
  float offX, offY, dx, dy;
};

struct Script {
  int id;
  float lineX, lineY;    // the guide when the guides come, stage
  float arrowX, arrowY;  // the arrow then
  double guidesAt;
  const char* sound;
  bool slash;
  std::vector<Stroke> noCut;
  Stroke cut;
};

constexpr const char* MEAT = "SOUND_CUT_MEAT";
constexpr const char* FRUIT = "SOUND_CUT_FRUITS";
constexpr const char* VEG = "SOUND_CUT_VEGETABLE";

// Down by exactly the threshold, up, sideways, and fast but off the line do not cut.
const std::vector<Stroke> DOWN5 = {{0, 0, 0, 5}, {0, 0, 0, -10}, {0, 0, 10, 0}, {60, 0, 0, 30}};

const Script SCRIPTS[] = {
    {C::ASPARAGUS, 225, 515, 80, 510, 0.3, VEG, true, DOWN5, {0, 0, 0, 6}},
    // Anywhere on the stage, far from the line; no slash.
    {C::BEANSPROUTS,
     230,
     515,
     300,
     515,
     0.3,
     VEG,
     false,
     {{-200, 250, 0, 2}, {0, 0, 0, -10}},
     {-200, 250, 0, 3}},
    {C::TOMATOS, 228, 515, 80, 510, 0.3, FRUIT, true, DOWN5, {0, 0, 0, 6}},
    // The lying line: rightward, up, down by exactly 1, or leftward off the line do not cut; the
    // leftward swipe its arrow asks for does.
    {C::CRABSTICK,
     215,
     520,
     315,
     475,
     0.3,
     MEAT,
     true,
     {{0, 0, 10, 0}, {0, 0, 0, -10}, {0, 0, 0, 1}, {0, 40, -10, 0}},
     {0, 0, -10, 0}},
    {C::BROCCOLI, 233, 515, 80, 510, 0.3, FRUIT, true, DOWN5, {0, 0, 0, 6}},
    {C::ENOKITAKE, 230, 515, 340, 515, 0.3, VEG, true, DOWN5, {0, 0, 0, 6}},
    {C::RICECAKE, 225, 515, 265, 515, 0.5, MEAT, true, DOWN5, {0, 0, 0, 6}},
    // Rightward and downward moves over the line do not cut; left by exactly 2 neither.
    {C::SHRIMPH,
     235,
     520,
     220,
     455,
     0.3,
     MEAT,
     true,
     {{0, 0, 10, 0}, {0, 0, 0, 10}, {0, 0, -2, 0}},
     {0, 0, -3, 0}},
};

class SingleCutTest : public CutFixture {
 protected:
  void stroke(const Stroke& s, rt::Point g) {
    strokeTo(g.x + s.offX, g.y + s.offY, s.dx, s.dy);
    release();
  }
};

TEST_F(SingleCutTest, EveryMemberFollowsItsScript) {
  ASSERT_EQ(SingleCutObj::rows().size(), std::size(SCRIPTS));
  for (const Script& e : SCRIPTS) {
    SCOPED_TRACE(CutTemplete::className(e.id));
    CookObj::progressObj->init();
    auto step = driver({e.id});
    auto obj = std::dynamic_pointer_cast<SingleCutObj>(step->cutter(e.id));
    ASSERT_TRUE(obj);
    ASSERT_FALSE(obj->visible);

    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      const double shown = now();
      step->showFood(e.id);
      EXPECT_EQ(CookObj::progressObj->total(), 1);
      if (obj->body()) {
        EXPECT_EQ(obj->body()->currentFrame(), 0);
      } else {
        EXPECT_FLOAT_EQ(obj->bodyT()->x, SingleCutObj::UPPER_X);
        EXPECT_FLOAT_EQ(obj->bodyB()->x, 0);
      }
      framesUntil([&] { return C::dirArrow->visible && C::line->x != C::PARKED_X; });
      EXPECT_NEAR(now() - shown, e.guidesAt, 1.5 / 60);
      ASSERT_TRUE(obj->listening());
      EXPECT_FLOAT_EQ(C::line->x, e.lineX);
      EXPECT_FLOAT_EQ(C::line->y, e.lineY);
      EXPECT_FLOAT_EQ(C::dirArrow->x, e.arrowX);
      EXPECT_FLOAT_EQ(C::dirArrow->y, e.arrowY);
      const bool lying = e.id == C::CRABSTICK || e.id == C::SHRIMPH;  // pointing left
      EXPECT_NEAR(degrees(C::dirArrow->rotation), lying ? 90 : 0, 0.01);
      EXPECT_NEAR(degrees(C::line->rotation), lying ? 90 : 0, 0.01);
      const rt::Point g{C::line->x, C::line->y};

      for (const Stroke& s : e.noCut) stroke(s, g);
      ASSERT_EQ(obj->cutCnt(), 0);

      const size_t before = plays(e.sound);
      const size_t burst = bursts();
      strokeTo(g.x + e.cut.offX, g.y + e.cut.offY, e.cut.dx, e.cut.dy);
      const double cutAt = now();
      ASSERT_EQ(obj->cutCnt(), 1);
      EXPECT_EQ(plays(e.sound), before + 1);
      EXPECT_EQ(C::cutAni->visible, e.slash);
      if (e.slash) {
        EXPECT_FLOAT_EQ(C::cutAni->x, e.lineX);
      }
      EXPECT_GT(obj->scaleX, 1.f);  // squashed
      EXPECT_EQ(CookObj::progressObj->count(), 1);
      EXPECT_EQ(bursts(), burst + 1);
      EXPECT_FALSE(obj->listening());
      EXPECT_FALSE(C::dirArrow->visible);
      EXPECT_EQ(C::line->x, C::PARKED_X);
      move(-20, 20);  // the finger goes on: nothing more
      release();
      EXPECT_EQ(obj->cutCnt(), 1);

      frames(20);
      if (obj->body()) {
        EXPECT_EQ(obj->body()->currentFrame(), 1);
      } else {
        EXPECT_FLOAT_EQ(obj->bodyB()->x, SingleCutObj::LOWER_DX);
        EXPECT_FLOAT_EQ(obj->bodyB()->y, SingleCutObj::LOWER_DY);
        EXPECT_FLOAT_EQ(obj->bodyT()->x, SingleCutObj::UPPER_X + SingleCutObj::UPPER_DX);
        EXPECT_FLOAT_EQ(obj->bodyT()->y, SingleCutObj::UPPER_Y + SingleCutObj::UPPER_DY);
      }
      frames(40);
      ASSERT_EQ(step->calls.size(), static_cast<size_t>(round + 1));
      EXPECT_NEAR(step->calls.back() - cutAt, 0.5, 1.5 / 60);
      EXPECT_EQ(pieces(), 0);
    }
    step->destroyObj();
    step->removeFromParent();
  }
}

TEST_F(SingleCutTest, EnokitakeIsCentredOnItsPlace) {
  auto step = driver({C::ENOKITAKE});
  const auto& body = std::dynamic_pointer_cast<SingleCutObj>(step->cutter(C::ENOKITAKE))->body();
  EXPECT_FLOAT_EQ(body->pivotX, std::floor(body->localBounds().width / 2));
  EXPECT_FLOAT_EQ(body->pivotY, std::floor(body->localBounds().height / 2));
}

TEST_F(SingleCutTest, DestroyBeforeTheGuidesLeavesNothingPending) {
  auto step = driver({C::RICECAKE});
  auto obj = step->cutter(C::RICECAKE);
  step->showFood(C::RICECAKE);
  frames(25);  // listening, guides still to come
  ASSERT_TRUE(obj->listening());
  step->destroyObj();
  frames(60);
  EXPECT_FALSE(obj->listening());
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_FALSE(C::dirArrow->visible);
  EXPECT_TRUE(step->calls.empty());
}

TEST_F(SingleCutTest, HardRollTakesTwoStrokesOnTwoTouches) {
  auto step = driver({C::HARDROLL2});
  auto obj = std::dynamic_pointer_cast<HardRollObj2>(step->cutter(C::HARDROLL2));
  ASSERT_TRUE(obj);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    step->showFood(C::HARDROLL2);
    EXPECT_FALSE(obj->crack()->visible);
    EXPECT_FALSE(obj->crack2()->visible);
    frames(20);
    ASSERT_EQ(obj->nowAct(), "cut");
    EXPECT_TRUE(obj->guide()->visible);
    EXPECT_FALSE(obj->guide2()->visible);
    EXPECT_FLOAT_EQ(C::dirArrow->x, 275);
    EXPECT_FLOAT_EQ(C::dirArrow->y, 505);
    // The guides' top-left corners.
    EXPECT_FLOAT_EQ(obj->guide()->x - obj->guide()->pivotX, HardRollObj2::LINE_X);
    EXPECT_FLOAT_EQ(obj->guide2()->y - obj->guide2()->pivotY, HardRollObj2::LINE2_Y);

    // Anywhere on the stage; left or down by exactly 5 does not cut the first stroke.
    strokeTo(20, 700, -10, 0);
    release();
    strokeTo(20, 700, 0, 5);
    release();
    EXPECT_EQ(obj->cutCnt(), 0);
    strokeTo(20, 700, 0, 6);
    EXPECT_EQ(obj->cutCnt(), 1);
    EXPECT_TRUE(obj->crack()->visible);
    EXPECT_FALSE(obj->guide()->visible);
    EXPECT_TRUE(obj->guide2()->visible);
    EXPECT_EQ(obj->nowAct(), "cut2");
    EXPECT_EQ(CookObj::progressObj->count(), 1);
    EXPECT_EQ(CookObj::progressObj->done(), round);
    EXPECT_FLOAT_EQ(C::dirArrow->x, 250);
    EXPECT_FLOAT_EQ(C::dirArrow->y, 515);
    // At the guide's centre on the stage, taken before the squash.
    EXPECT_NEAR(C::cutAni->x, obj->x + obj->guide()->x, 1);

    // Without lifting the finger the leftward stroke does nothing; nor does a new downward one.
    move(-20, 0);
    release();
    strokeTo(20, 700, 0, 20);
    release();
    EXPECT_EQ(obj->cutCnt(), 1);
    strokeTo(20, 700, -6, 0);
    const double cutAt = now();
    EXPECT_EQ(obj->cutCnt(), 2);
    EXPECT_TRUE(obj->crack2()->visible);
    EXPECT_EQ(CookObj::progressObj->count(), 2);
    EXPECT_EQ(CookObj::progressObj->done(), round + 1);
    EXPECT_FALSE(obj->listening());
    release();
    frames(40);
    ASSERT_EQ(step->calls.size(), static_cast<size_t>(round + 1));
    EXPECT_NEAR(step->calls.back() - cutAt, 0.5, 1.5 / 60);
  }
}

TEST_F(SingleCutTest, FactoryRefusesShortTextureLists) {
  auto step = driver({});
  EXPECT_FALSE(step->addObj(C::SHRIMPH, {CutPictures::of(C::SHRIMPH)[0]}));
  EXPECT_FALSE(step->addObj(C::ASPARAGUS, {{CutPictures::of(C::ASPARAGUS)[0][0]}}));  // one frame only
  EXPECT_FALSE(step->cutter(C::SHRIMPH));
  EXPECT_FALSE(step->cutter(C::ASPARAGUS));
}

}  // namespace
}  // namespace game::testing
