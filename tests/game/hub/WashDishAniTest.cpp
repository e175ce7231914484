/*
 * Takes a pile of dishes through init, ani and destroy on a test stage and checks its picture, its
 * flies and whether it runs on the clock. The picture is read back from the armature's frame slot,
 * the flies from an armature nested in a bone. The animation data has to be loaded before addPile,
 * because the armature is expected by the time the pile is on the stage. The last test leaves that
 * step out to see the empty pile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/manager/AniMgr.h"
#include "game/objects/WashDishAni.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/trace/Trace.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class WashDishAniTest : public GameHarness {
 protected:
  void addPile() {
    pile->x = 419, pile->y = 245;
    app->stage().addChild(pile);
  }
  /// The dish picture the pile's frame slot shows now.
  std::string shown() {
    rt::Slot* frame = pile->armature() ? pile->armature()->getSlot("frame") : nullptr;
    return frame ? frame->displayLabel() : "?";
  }
  // Nothing is checked for null here, so call it only once the pile has its armature.
  rt::Armature* flies() { return pile->armature()->getBone("fly")->childArmature(); }

  std::shared_ptr<WashDishAni> pile = std::make_shared<WashDishAni>();
};

TEST_F(WashDishAniTest, InitShowsTheCountCappedAtSixWithOrWithoutFlies) {
  AniMgr::getInstance().initData(AniMgr::ETC);
  addPile();
  ASSERT_TRUE(pile->armature());
  EXPECT_FALSE(pile->visible);
  EXPECT_FALSE(pile->onClock());

  struct Case {
    int count;
    bool flies;
    const char* label;
  };
  for (const Case& c :
       std::vector<Case>{{1, false, "c1"}, {2, true, "c2"}, {6, false, "c6"}, {9, true, "c6"}}) {
    pile->init(c.count, c.flies);
    EXPECT_TRUE(pile->visible) << c.count;
    EXPECT_TRUE(pile->onClock()) << c.count;
    EXPECT_EQ(shown(), c.label) << c.count;
    EXPECT_EQ(pile->fliesShown(), c.flies) << c.count;
    EXPECT_EQ(flies()->animation().isPlaying(), c.flies) << c.count;
    // Hides the pile and takes it off the clock, so the next round's init has to bring both back.
    pile->destroy();
  }
}

TEST_F(WashDishAniTest, FliesBuzzWithTheClockAndStopWhenThePileGoes) {
  AniMgr::getInstance().initData(AniMgr::ETC);
  addPile();
  pile->init(3, true);
  EXPECT_EQ(flies()->animation().lastAnimationName(), "b1");
  AniMgr::getInstance().getClock().advanceTime(0.2);
  EXPECT_EQ(shown(), "c3");  // the pile itself stays a still

  pile->ani("c2");
  EXPECT_EQ(shown(), "c2");

  pile->destroy();
  EXPECT_FALSE(pile->visible);
  EXPECT_FALSE(pile->onClock());
  pile->init(1, false);
  EXPECT_TRUE(pile->onClock());
  EXPECT_FALSE(pile->fliesShown());
}

TEST_F(WashDishAniTest, WithoutTheSetThePileIsEmptyAndSaysSo) {
  std::vector<std::string> traced;
  rt::setTraceSink([&](std::string_view cat, std::string_view msg) {
    if (cat == "asset") traced.emplace_back(msg);
  });
  addPile();
  // Removed before the checks: a failed ASSERT returns at once, and the sink writes to a local
  // vector.
  rt::setTraceSink({});
  EXPECT_FALSE(pile->armature());
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_NE(traced[0].find("dish"), std::string::npos);
  pile->init(2, true);  // shows the empty pile, nothing breaks
  EXPECT_TRUE(pile->visible);
  EXPECT_FALSE(pile->onClock());
}

}  // namespace
}  // namespace game::testing
