// The dough-pouring step played on the virtual clock: the mould's frames by cake, the dough (the ice
// cream for cake 4) scaled by the fraction poured, arriving 0.5 s after each frame of pouring.

#include "game/cook/steps/PourDough.h"

#include <gtest/gtest.h>

#include <string>

#include "game/cook/BubbleObj.h"
#include "game/cook/material/LiquidObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cook/StepFixture.h"

namespace game::testing {
namespace {

class PourDoughTest : public StepFixture {
 protected:
  PourDough& pour() { return step<PourDough>(CookObj::SCENE_POUR); }
  /// Tips the small bowl to its pouring angle (54 px at its scale of 1.2) and holds it `hold` frames.
  void tipAndHold(int hold) {
    const rt::Point c = centreOf(*pour().bowl()->body());
    down(c.x, c.y);
    for (int i = 0; i < 10; ++i) moveBy(0, -6);
    frames(hold);
    up();
  }
};

TEST_F(PourDoughTest, TheMouldByCakeAndTheDoughGrowingByTheFractionPoured) {
  struct Case {
    int cake;
    int mould, dough;
    bool ice;
  };
  for (const Case& c : {Case{0, 0, 0, false}, Case{1, 1, 2, false}, Case{2, 2, 4, false},
                        Case{3, 0, 0, false}, Case{4, 1, 0, true}, Case{5, 2, 4, false}}) {
    SCOPED_TRACE("cake " + std::to_string(c.cake));
    freshCook();
    cook->mMat(c.cake);
    cook->moveScene(CookObj::SCENE_POUR, false);
    PourDough& s = pour();
    EXPECT_EQ(s.back()->currentFrame(), c.mould);
    EXPECT_EQ(s.front()->currentFrame(), c.mould);
    if (!c.ice) {
      EXPECT_EQ(s.dough()->currentFrame(), c.dough);
    }
    rt::DisplayObject& grows = c.ice ? static_cast<rt::DisplayObject&>(*s.iceCream()) : *s.dough();
    rt::DisplayObject& stays = c.ice ? static_cast<rt::DisplayObject&>(*s.dough()) : *s.iceCream();
    EXPECT_FALSE(grows.visible);
    frames(50);  // armed at 0.5 s, listening 0.3 s later
    EXPECT_EQ(s.nowAct(), "bowl");
    tipAndHold(30);
    const int poured = CookObj::progressObj->count();
    EXPECT_GE(poured, 29);
    EXPECT_LE(poured, 33);
    // Each frame's report comes 0.5 s late: the dough keeps growing after the finger is lifted.
    EXPECT_LT(grows.scaleX, poured / 100.0 - 0.05);
    frames(32);
    EXPECT_TRUE(grows.visible);
    EXPECT_NEAR(grows.scaleX, poured / 100.0, 1e-6);
    EXPECT_NEAR(grows.scaleY, poured / 100.0, 1e-6);
    EXPECT_FALSE(stays.visible);
    // A new tilt starts from rest and the count goes on; the bar fills at 100 frames.
    tipAndHold(80);
    EXPECT_EQ(CookObj::progressObj->count(), 100);
    EXPECT_EQ(s.nowAct(), "bowl");
    frames(62);  // the last report and the done report, 1 s after the bar filled
    EXPECT_NEAR(grows.scaleX, 1, 1e-6);
    EXPECT_EQ(s.nowAct(), "");
    EXPECT_FALSE(cook->bubble()->visible) << "the pouring shows no prompt";
  }
}

}  // namespace
}  // namespace game::testing
