// The cream steps and the yes/no question on the virtual clock: the spoon paints only where its corner
// lies on the sponge (or the cake body), a cell counts once, the 60th distinct cell finishes the
// layer; cakes 0-2 spread and close one tier, cakes 3-5 two; a sponge dropped beside the board
// comes back; yes puts one more cream run at the head of the scene list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cook/FoodObj.h"
#include "game/cook/steps/SpreadCream.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cook/CakeStepFixture.h"

namespace game::testing {
namespace {

class SpreadCreamTest : public CakeStepFixture {
 protected:
  ProgressObj& bar() { return *CookObj::progressObj; }

  /// Takes the spoon and paints a serpentine over `under` until the layer of sub-act `act` is done
  /// (or the path ends), checking at every dab that the layer ends exactly on its 60th cell.
  void spread(CreamStep& step, const CreamLayer& layer, const rt::DisplayObject& under,
              const std::string& act) {
    ASSERT_TRUE(runUntil([&] { return step.nowAct() == act; }));
    frames(20);  // the spoon answers 0.3 s after it was armed
    EXPECT_EQ(bar().total(), CreamStep::DRAW_TOTAL);
    EXPECT_EQ(bar().count(), 0);
    const size_t bursts = plays("SOUND_MAT_SUCCESS");
    const rt::Point corner{step.spoon()->x, step.spoon()->y};
    const rt::Point grip{corner.x + 30, corner.y + 20};
    down(grip.x, grip.y);
    const rt::Rect r = under.getBounds(nullptr);
    bool done = false;
    int row = 0;
    for (float y = r.y + 2; y < r.bottom() && !done; y += 14, ++row) {
      for (int i = 0; i <= 20 && !done; ++i) {
        const float x = r.x + 2 + (r.width - 4) * static_cast<float>(row % 2 ? 20 - i : i) / 20.f;
        moveTo(grip.x + x - corner.x, grip.y + y - corner.y);
        const int marked = layer.grid().markedCount();
        done = step.nowAct() != act;
        ASSERT_EQ(done, marked >= CreamStep::DRAW_TOTAL) << "after " << marked << " cells";
        if (!done) {
          EXPECT_EQ(bar().count(), marked);
        }
      }
    }
    up(grip.x, grip.y);
    ASSERT_TRUE(done) << "the path did not cover 60 cells";
    EXPECT_EQ(plays("SOUND_MAT_SUCCESS"), bursts + 1);
    EXPECT_FALSE(step.spoon()->touchable);
  }
  /// Drops the sponge piece of sub-act `act` beside the board, then on it.
  void dropPiece(SpreadCream& step, const std::string& act, rt::MovieClip& target) {
    ASSERT_TRUE(runUntil([&] { return step.nowAct() == act; }));
    frames(31);
    EXPECT_TRUE(dragGuideShown());
    drag(SpreadCream::MAT_X, SpreadCream::MAT_Y, 30, 770);
    EXPECT_FLOAT_EQ(step.mat()->x, SpreadCream::MAT_X);
    EXPECT_FLOAT_EQ(step.mat()->y, SpreadCream::MAT_Y);
    EXPECT_TRUE(dragGuideShown());
    EXPECT_FALSE(target.visible);
    drag(SpreadCream::MAT_X, SpreadCream::MAT_Y, 240, 560);
    EXPECT_TRUE(target.visible);
    EXPECT_FALSE(step.mat()->visible);
    EXPECT_FALSE(dragGuideShown());
  }
};

TEST_F(SpreadCreamTest, StrokesOffTheSpongeOrBesideTheSpoonCoverNothingAndACellCountsOnce) {
  auto& step = start<SpreadCream>(CookObj::SCENE_CREAM, 1);
  ASSERT_TRUE(runUntil([&] { return step.nowAct() == "cream"; }));
  frames(20);
  EXPECT_TRUE(step.guide()->visible);
  // A touch that begins beside the spoon.
  down(150, 250);
  moveTo(200, 500);
  up(200, 500);
  EXPECT_FLOAT_EQ(step.spoon()->x, CreamStep::SPOON_X);
  EXPECT_TRUE(step.guide()->visible);
  // The spoon's corner above and beside the sponge.
  const float gx = CreamStep::SPOON_X + 30, gy = CreamStep::SPOON_Y + 20;
  down(gx, gy);
  EXPECT_FALSE(step.guide()->visible);
  for (rt::Point corner : {rt::Point{150, 400}, rt::Point{300, 380}, rt::Point{60, 500}, rt::Point{390, 600}})
    moveTo(gx + corner.x - CreamStep::SPOON_X, gy + corner.y - CreamStep::SPOON_Y);
  EXPECT_EQ(step.cream().grid().markedCount(), 0);
  EXPECT_EQ(step.cream().dabs(), 0);
  EXPECT_EQ(bar().count(), 0);
  EXPECT_EQ(plays("SOUND_SAUCE_WRING_LONG"), 0u);
  // On the sponge, then the same place again.
  moveTo(gx + 200 - CreamStep::SPOON_X, gy + 500 - CreamStep::SPOON_Y);
  const int first = step.cream().grid().markedCount();
  EXPECT_GT(first, 0);
  EXPECT_EQ(bar().count(), first);
  moveTo(gx + 200 - CreamStep::SPOON_X + 1, gy + 500 - CreamStep::SPOON_Y);
  moveTo(gx + 200 - CreamStep::SPOON_X, gy + 500 - CreamStep::SPOON_Y);
  EXPECT_EQ(step.cream().grid().markedCount(), first);
  EXPECT_EQ(bar().count(), first);
  EXPECT_EQ(step.cream().dabs(), 3);
  EXPECT_EQ(plays("SOUND_SAUCE_WRING_LONG"), 1u) << "one spreading sound at a time";
  up(gx, gy);
}

TEST_F(SpreadCreamTest, OneTierForCakesZeroToTwoAndTwoForThreeToFive) {
  for (int cake = 0; cake < 6; ++cake)
    EXPECT_EQ(SpreadCream::actsOf(cake).size(), cake < 3 ? 2u : 5u) << cake;
  for (int cake : {2, 4}) {
    SCOPED_TRACE("cake " + std::to_string(cake));
    auto& step = start<SpreadCream>(CookObj::SCENE_CREAM, cake);
    const int sponge = cake == 4 ? 3 : cake % 3;
    EXPECT_EQ(step.breadB()->currentFrame(), sponge);
    EXPECT_EQ(step.mat()->currentFrame(), sponge);
    EXPECT_EQ(step.cream().cream()->currentFrame(), cake);
    spread(step, step.cream(), *step.breadB(), "cream");
    if (HasFatalFailure()) return;
    dropPiece(step, "addMatT", *step.breadT());
    if (cake >= 3) {
      dropPiece(step, "addMatSB", *step.breadSB());
      EXPECT_FLOAT_EQ(step.mat()->scaleX, 0.7f);
      spread(step, step.creamS(), *step.breadSB(), "creamS");
      if (HasFatalFailure()) return;
      dropPiece(step, "addMatST", *step.breadST());
    }
    EXPECT_TRUE(step.actArr().empty());
    EXPECT_NEAR(secondsToClear(), 1.5, 1.5 / 60);
    leave();
    EXPECT_FALSE(step.visible);
  }
}

TEST_F(SpreadCreamTest, TheWholeCakeCoatedOnItsSixtiethCell) {
  for (int cake : {1, 5}) {
    SCOPED_TRACE("cake " + std::to_string(cake));
    auto& step = start<SpreadCream2>(CookObj::SCENE_CREAM2, cake);
    EXPECT_FALSE(step.spoon()->visible);
    ASSERT_TRUE(runUntil([&] { return step.nowAct() == "cream"; }));
    EXPECT_FLOAT_EQ(step.guide()->y, cake < 3 ? 480.f : 400.f);
    spread(step, step.cream(), *step.cake(), "cream");
    if (HasFatalFailure()) return;
    EXPECT_NEAR(secondsToClear(), 1.5, 0.4);
    leave();
  }
}

TEST_F(SpreadCreamTest, YesPutsOneMoreCreamRunFirstAndNoLeavesTheList) {
  struct Case {
    bool yes;
    int next;
  };
  for (const Case& c : {Case{true, CookObj::SCENE_CREAM}, Case{false, CookObj::SCENE_DECO}}) {
    SCOPED_TRACE(c.yes ? "yes" : "no");
    cook->visible = true;
    cook->addRecipe(-1, {CookObj::SCENE_DECO});
    cook->moveScene(CookObj::SCENE_YES_NO, false);
    auto& question = dynamic_cast<YesOrNo&>(*cook->scene(CookObj::SCENE_YES_NO));
    EXPECT_TRUE(cook->foodObj()->visible);
    frames(10);
    tap(YesOrNo::YES_X, YesOrNo::BTN_Y);  // too early
    EXPECT_EQ(cook->sceneList().front(), CookObj::SCENE_DECO);
    frames(10);
    const size_t before = cook->sceneList().size();
    tap(c.yes ? YesOrNo::YES_X : YesOrNo::NO_X, YesOrNo::BTN_Y);
    EXPECT_EQ(cook->sceneList().front(), c.next);
    tap(YesOrNo::YES_X, YesOrNo::BTN_Y);  // answered already
    EXPECT_EQ(cook->sceneList().size(), before + (c.yes ? 1 : 0));
    EXPECT_EQ(plays("SOUND_BTN_CLICK"), c.yes ? 1u : 2u);
    ASSERT_TRUE(runUntil([&] { return cook->currentSceneNumber() == c.next; }, 1.2));
    EXPECT_FALSE(question.visible);
    leave();
  }
}

}  // namespace
}  // namespace game::testing
