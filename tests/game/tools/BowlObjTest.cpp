// The mixing bowl: what each layer name does, the dough and ice-cream mixing over 200 stirs, and the
// recipes' starting states.

#include <gtest/gtest.h>

#include <string>

#include "game/cook/tool/BowlObj.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

// Drives one bowl through named act calls and reads the outcome from its layers and its two
// turning groups, dough and ice. A test calls init to empty the bowl, then act with a layer name,
// an amount and, for stirring, a direction. Depending on the name, the amount is an opacity, a
// heap size, an egg index or a share of the stirring. Heaps grow with time, so those tests move
// the clock with advance, while stirs show their effect at once.
class BowlObjTest : public CookAniFixture {
 protected:
  BowlObjTest() { bowl = staged(std::make_shared<BowlObj>()); }
  std::shared_ptr<rt::Image> l(const char* name) { return bowl->layer(name); }
  std::shared_ptr<BowlObj> bowl;
};

TEST_F(BowlObjTest, BuiltHiddenAndInitEmptiesIt) {
  EXPECT_FALSE(bowl->visible);
  for (const char* name : {"powder", "milk", "sugar", "baking", "butter", "eggOne", "powderMix2", "powderMix",
                           "milk2", "cream", "sugar2", "egg0", "egg1", "icecreamMix", "syrup", "syrupMix"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(l(name));
    EXPECT_TRUE(l(name)->texture()) << "picture missing";
    EXPECT_FALSE(l(name)->touchable);
    // Switched on by hand so that the hidden layers checked after init prove that init hides them.
    l(name)->visible = true;
  }
  EXPECT_EQ(l("powder")->parent(), bowl->doughGroup().get());
  EXPECT_EQ(l("syrupMix")->parent(), bowl->iceGroup().get());
  bowl->doughGroup()->rotation = 2;
  bowl->act("spin", 0);
  bowl->init();
  EXPECT_TRUE(bowl->visible);
  EXPECT_FALSE(bowl->spinArrow()->visible);
  EXPECT_EQ(bowl->doughGroup()->rotation, 0);
  EXPECT_FALSE(l("powder")->visible);
  EXPECT_FALSE(l("icecreamMix")->visible);
  // Recipe 2 starts with the ice-cream mixture already in the bowl; init(0) must then take it out
  // again.
  bowl->init(2);
  EXPECT_TRUE(l("icecreamMix")->visible);
  EXPECT_FALSE(l("syrupMix")->visible);
  bowl->init(0);
  EXPECT_FALSE(l("icecreamMix")->visible);
}

TEST_F(BowlObjTest, LayerNamesDoWhatTheStepAsks) {
  struct Case {
    const char* name;
    double amount;
    const char* layer;
    bool visible;
    float alpha;
  };
  // For the pours the amount is the opacity, held to 1: cream at 1.5 ends at 1. Butter and eggOne
  // show fully even at amount 0. For "egg" the amount is an index, so 2 matches neither egg
  // picture, and an unknown name changes nothing.
  const Case cases[] = {
      {"milk", 0.3, "milk", true, 0.3f},  {"milk2", 0.6, "milk2", true, 0.6f},
      {"cream", 1.5, "cream", true, 1.f}, {"syrup", 0.25, "syrup", true, 0.25f},
      {"butter", 0, "butter", true, 1.f}, {"eggOne", 0, "eggOne", true, 1.f},
      {"egg", 0, "egg0", true, 1.f},      {"egg", 1, "egg1", true, 1.f},
      {"egg", 2, "egg1", false, 1.f},     {"nothing", 1, "syrupMix", false, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.amount));
    bowl->init();
    bowl->act(c.name, c.amount);
    EXPECT_EQ(l(c.layer)->visible, c.visible);
    EXPECT_NEAR(l(c.layer)->alpha, c.alpha, 1e-6);
  }
  bowl->init();
  bowl->act("milk", 0.3);
  // A second pour replaces the opacity: 0.3 then 0.6 gives 0.6, not 0.9.
  bowl->act("milk", 0.6);
  EXPECT_NEAR(l("milk")->alpha, 0.6, 1e-6);

  for (double amount : {0.0, 0.5, 1.0}) {
    // Shows the arrow first, so that each amount is tried on a visible one; just the amount 1
    // hides it.
    bowl->act("spin", 0);
    bowl->act("spin", amount);
    EXPECT_EQ(bowl->spinArrow()->visible, amount != 1) << amount;
  }
}

TEST_F(BowlObjTest, HeapsGrowToTheFractionOverAFifthOfASecond) {
  for (const char* name : {"powder", "sugar", "sugar2", "baking"}) {
    SCOPED_TRACE(name);
    bowl->init();
    l(name)->alpha = 0.2f;
    // The amount is the scale to grow to, not an increment. Growth is linear over 0.2 s: after 0.1
    // s the heap stands at 1/12, halfway to 1/6. The next call starts from 1/6, so its halfway
    // point is 3/12. The opacity left at 0.2 must jump back to 1 at once.
    bowl->act(name, 1.0 / 6);
    EXPECT_TRUE(l(name)->visible);
    EXPECT_EQ(l(name)->alpha, 1);
    EXPECT_EQ(l(name)->scaleX, 0);
    advance(0.1);
    EXPECT_NEAR(l(name)->scaleX, 1.0 / 12, 1e-3);
    advance(0.1);
    EXPECT_NEAR(l(name)->scaleY, 1.0 / 6, 1e-4);
    bowl->act(name, 2.0 / 6);
    advance(0.1);
    EXPECT_NEAR(l(name)->scaleX, 3.0 / 12, 1e-3);
    advance(0.1);
    EXPECT_NEAR(l(name)->scaleX, 2.0 / 6, 1e-4);
  }
}

TEST_F(BowlObjTest, DoughMixesOverTwoHundredStirsWhicheverWayItTurns) {
  bowl->init();
  bowl->act("powder", 1);
  advance(0.3);
  for (int move = 1; move <= 200; ++move) {
    // Every third stir turns back. Mixing must advance by the number of stirs, not by the net
    // angle.
    const double dir = move % 3 == 0 ? -1 : 1;
    const float before = bowl->doughGroup()->rotation;
    bowl->act("powderMix", 1.0 / 200, dir);
    ASSERT_NEAR(bowl->doughGroup()->rotation - before, dir * 0.1, 1e-4);
    // The first 100 stirs bring powderMix up to full opacity. Stir 101 shows powderMix2 with
    // powderMix still at 1, and the 99 stirs after it take off 0.01 each, leaving 0.01 at stir
    // 200.
    if (move == 99) {
      EXPECT_LT(l("powderMix")->alpha, 1);
    }
    if (move == 100) {
      EXPECT_EQ(l("powderMix")->alpha, 1);
      EXPECT_FALSE(l("powderMix2")->visible);
    }
    if (move == 101) {
      EXPECT_TRUE(l("powderMix2")->visible);
      EXPECT_EQ(l("powderMix")->alpha, 1);
    }
  }
  EXPECT_NEAR(l("powderMix")->alpha, 0.01, 1e-4);
  EXPECT_EQ(l("powder")->alpha, 0);
}

TEST_F(BowlObjTest, IceCreamAndSyrupBecomeOpaqueAtTheLastStir) {
  for (int recipe : {1, 2}) {
    const char* mix = recipe == 1 ? "icecreamMix" : "syrupMix";
    SCOPED_TRACE(mix);
    bowl->init(recipe);
    for (int move = 1; move <= 200; ++move) {
      bowl->act(mix, 1.0 / 200, move % 2 ? 1 : -1);
      if (move == 199) {
        EXPECT_LT(l(mix)->alpha, 1);
      }
    }
    // Compared exactly: 200 float additions of 1/200 need not add up to 1, yet the last stir has
    // to end there. The 100 stirs each way cancel out, so the group is back at 0.
    EXPECT_EQ(l(mix)->alpha, 1);
    EXPECT_NEAR(bowl->iceGroup()->rotation, 0, 1e-4);
  }
}

TEST_F(BowlObjTest, DestroyHidesAndEndsTheGrowingHeap) {
  bowl->init();
  bowl->act("sugar", 0.5);
  advance(0.1);
  const float scale = l("sugar")->scaleX;
  bowl->destroy();
  // Longer than the 0.1 s of growth still left, so a heap that kept growing after destroy would
  // show a changed scale.
  advance(0.2);
  EXPECT_FALSE(bowl->visible);
  EXPECT_EQ(l("sugar")->scaleX, scale);
}

}  // namespace
}  // namespace game::testing
