// The cutters peeled with a peeler: the kiwi, the potato and the pineapple.

#include <gtest/gtest.h>

#include "game/cook/cut/PeelCutters.h"
#include "tests/game/cut/CutFixture.h"
#include "tests/game/cut/PeelGestures.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class PeelCutTest : public CutFixture {
 protected:
  std::shared_ptr<SkinPeelObj> showPeeler(int id) {
    step = driver({id});
    auto obj = std::dynamic_pointer_cast<SkinPeelObj>(step->cutter(id));
    EXPECT_TRUE(obj);
    step->showFood(id);
    return obj;
  }
  /// The peeler's tip on the stage.
  rt::Point tipOf(const SkinPeelObj& obj) const {
    return obj.localToGlobal({obj.peeler()->x, obj.peeler()->y});
  }
  /// Grabs the peeler just below its tip (the finger stays down).
  void grab(const SkinPeelObj& obj) {
    const rt::Point t = tipOf(obj);
    press(t.x, t.y + 4);
  }
  /// A cell's centre on the stage.
  static rt::Point cellCentre(const SkinPeelObj& obj, int i) {
    const rt::Rect r = obj.cells().cellRect(i);
    return obj.container()->localToGlobal({r.x + r.width / 2, r.y + r.height / 2});
  }
  /// Moves the grabbed peeler so that its tip lands on (x, y) of the stage, in one move.
  void tipTo(const SkinPeelObj& obj, float tx, float ty) {
    const rt::Point t = tipOf(obj);
    move(tx - t.x, ty - t.y);
  }
  int barCount() const { return CookObj::progressObj->count(); }
  std::shared_ptr<CountingStep> step;
};

TEST_F(PeelCutTest, PeelerEntersAndOnlyItsDownwardMovesErase) {
  // The kiwi's peeler comes with the guides; the potato's and pineapple's at once, lower down.
  struct Row {
    int id;
    bool shownAtOnce;
    float peelerY, arrowX, arrowY;
  };
  for (const Row& r : {Row{C::KIWI_SKIN, false, 20, 225, 515}, Row{C::POTATO_SKIN, true, 75, 240, 520},
                       Row{C::PINEAPPLE_SKIN, true, 75, 240, 520}}) {
    SCOPED_TRACE(r.id);
    const size_t peels = plays("SOUND_PEEL_MAT");
    auto obj = showPeeler(r.id);
    EXPECT_EQ(CookObj::progressObj->total(), SkinPeelObj::PEEL_CELLS);
    EXPECT_EQ(obj->peeler()->visible, r.shownAtOnce);
    EXPECT_FALSE(obj->peelerListening());
    frames(40);
    EXPECT_TRUE(obj->peeler()->visible);
    EXPECT_FLOAT_EQ(obj->peeler()->x, 0);
    EXPECT_FLOAT_EQ(obj->peeler()->y, r.peelerY);
    EXPECT_TRUE(obj->peelerListening());
    EXPECT_FALSE(obj->listening());  // in the peel only the peeler hears
    EXPECT_TRUE(C::dirArrow->visible);
    EXPECT_FLOAT_EQ(C::dirArrow->x, r.arrowX);
    EXPECT_FLOAT_EQ(C::dirArrow->y, r.arrowY);

    // A finger anywhere but on the peeler does nothing at all.
    strokeTo(400, 300, 0, 20), release();
    EXPECT_TRUE(C::dirArrow->visible);

    grab(*obj);
    EXPECT_FALSE(C::dirArrow->visible);
    const rt::Point mid = cellCentre(*obj, 27);
    // (tip target, cells marked after it): up, sideways, 2 px down only move the peeler.
    const rt::Point before = tipOf(*obj);
    tipTo(*obj, mid.x, std::min(before.y, mid.y) - 40);  // up (and sideways)
    move(-30, 0);
    move(30, 0);
    move(0, 2);
    EXPECT_EQ(obj->cells().markedCount(), 0);
    EXPECT_EQ(barCount(), 0);
    EXPECT_EQ(plays("SOUND_PEEL_MAT"), peels);
    // The peeler follows the finger, unbounded.
    EXPECT_FLOAT_EQ(tipOf(*obj).x, mid.x);
    tipTo(*obj, mid.x, mid.y);  // down: one stamp where the tip lands
    const int marked = obj->cells().markedCount();
    EXPECT_GT(marked, 1);  // one stamp may take several cells, each counted
    EXPECT_TRUE(obj->cells().marked(27));
    EXPECT_EQ(barCount(), marked);
    EXPECT_EQ(plays("SOUND_PEEL_MAT"), peels + 1);  // asked for per cell, not restarted while it plays
    // Again over the same cells: each counts once.
    for (int k = 0; k < 3; ++k) {
      tipTo(*obj, mid.x, mid.y - 10);
      tipTo(*obj, mid.x, mid.y);
    }
    EXPECT_EQ(obj->cells().markedCount(), marked);
    EXPECT_EQ(barCount(), marked);
    // Dragged down beside the fruit: nothing counts.
    tipTo(*obj, 460, 100);
    for (int k = 0; k < 10; ++k) move(0, 10);
    EXPECT_EQ(barCount(), marked);
    release();
    step->destroyObj();
    step->removeFromParent();
  }
}

TEST_F(PeelCutTest, TheSixtiethCellEndsThePeelOnceEvenMidStamp) {
  auto obj = showPeeler(C::KIWI_SKIN);
  frames(40);
  grab(*obj);
  // Cells one by one, row by row, each with a stamp at its centre: the bar follows the marks
  // until the 60th cell, which ends the peel in the middle of its stamp.
  int endedAt = -1, markedThen = 0;
  for (int i = 0; i < CoverGrid::COUNT && endedAt < 0; ++i) {
    if (obj->cells().marked(i)) continue;
    const rt::Point c = cellCentre(*obj, i);
    tipTo(*obj, c.x, c.y - 30);  // up (from the row above, or along the row)
    tipTo(*obj, c.x, c.y);
    const int marked = obj->cells().markedCount();
    if (obj->peeled()) {
      endedAt = i;
      markedThen = marked;
    } else {
      ASSERT_LT(marked, SkinPeelObj::PEEL_CELLS);
      ASSERT_EQ(barCount(), marked);
    }
  }
  ASSERT_GE(endedAt, 0);
  EXPECT_GT(markedThen, SkinPeelObj::PEEL_CELLS);  // the rest of that stamp was still marked
  EXPECT_EQ(barCount(), markedThen);               // on a full bar, which answered yes once
  EXPECT_EQ(bursts(), 1u);                         // the peel's burst, once, and no score
  EXPECT_EQ(CookObj::progressObj->done(), 0);
  EXPECT_FALSE(obj->peelerListening());
  EXPECT_FALSE(obj->peeler()->touchable);
  // Further moves of the same finger do nothing.
  move(0, 10);
  EXPECT_EQ(obj->cells().markedCount(), markedThen);
  release();

  // The turn: no cut in it, and none from a touch that began before the cutting.
  press(240, 300);
  frames(31);
  EXPECT_NEAR(degrees(obj->container()->rotation), -90, 1e-3);
  EXPECT_FLOAT_EQ(obj->peeler()->alpha, 0);
  EXPECT_EQ(CookObj::progressObj->total(), 4);
  EXPECT_TRUE(obj->listening());
  EXPECT_FLOAT_EQ(C::line->x, 250);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 290);
  move(C::line->x - finger.fx, C::line->y - 10 - finger.fy);
  move(0, 10);
  EXPECT_EQ(obj->cutCnt(), 0);
  release();
  strokeTo(C::line->x, C::line->y, 0, 10), release();
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_FALSE(C::dirArrow->visible);
}

TEST_F(PeelCutTest, SlicesAfterThePeelAndDicesThePotatoIntoExactlyTwentyFiveCubes) {
  // (id, cuts, line x after the peel, its step, piece spawn x per cut, pieces at the end)
  struct Row {
    int id;
    int cuts;
    float lineX;
    std::vector<float> lineXs;
    int pieces;
  };
  const Row rows[] = {
      {C::KIWI_SKIN, 4, 250, {250, 215, 180, 145}, 4},
      {C::PINEAPPLE_SKIN, 5, 290, {290, 258, 226, 194, 162}, 6},  // five slices and the crown
      // Five scoring cuts 24 px apart, the turn, five cross cuts 25 px apart after it.
      {C::POTATO_SKIN, 10, 290, {290, 266, 242, 218, 194, 285, 260, 235, 210, 185}, 25},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const int done = CookObj::progressObj->done();
    auto obj = showPeeler(r.id);
    peelscript::peelAll(*this, *obj);
    ASSERT_TRUE(obj->peeled());
    frames(31);
    EXPECT_EQ(CookObj::progressObj->total(), r.cuts);
    strokeTo(C::line->x + 30, C::line->y, 0, 10), release();  // beside the line
    strokeTo(C::line->x, C::line->y, 0, 2), release();        // not more than 2 px
    EXPECT_EQ(obj->cutCnt(), 0);
    for (int n = 1; n <= r.cuts; ++n) {
      SCOPED_TRACE(n);
      PeelChopStrokes::waitForLine(*this);
      EXPECT_FLOAT_EQ(C::line->x, r.lineXs[static_cast<size_t>(n - 1)]);
      // One touch cuts once, however far it goes.
      press(C::line->x, C::line->y - 10);
      move(0, 10);
      move(0, 10);
      release();
      EXPECT_EQ(obj->cutCnt(), n);
      if (r.id == C::POTATO_SKIN && n <= 5) {
        EXPECT_EQ(obj->cLine()->currentFrame(), n - 1);
        EXPECT_EQ(pieces(), 0);
      }
    }
    EXPECT_EQ(pieces(), r.pieces);
    EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -1000);
    EXPECT_EQ(C::line->x, C::PARKED_X);
    EXPECT_EQ(CookObj::progressObj->done(), done + 1);
    EXPECT_FALSE(obj->listening());
    frames(31);
    EXPECT_EQ(step->calls.size(), 1u);
    if (r.id == C::POTATO_SKIN) {
      EXPECT_NEAR(degrees(obj->container()->rotation), -90, 1e-3);
      EXPECT_EQ(plays("SOUND_CUT_VEGETABLE"), 10u);
    }
    step->destroyObj();
    step->removeFromParent();
  }
}

TEST_F(PeelCutTest, PineapplesUpperFortyPercentNeverCounts) {
  auto obj = showPeeler(C::PINEAPPLE_SKIN);
  frames(40);
  const rt::Rect all = obj->container()->getBounds(obj->container().get());
  const rt::Rect firstCell = obj->cells().cellRect(0);
  EXPECT_NEAR(firstCell.y, all.y + all.height * 0.4f, 1e-3);
  EXPECT_NEAR(firstCell.height * 8, all.height * 0.6f, 1e-3);
  grab(*obj);
  // The crown and the top of the fruit peeled from side to side: the stamps' lower edge stays on
  // the first row's top at most.
  const rt::Point top = obj->container()->localToGlobal({all.x, all.y});
  const rt::Point gridTop = obj->container()->localToGlobal({firstCell.x, firstCell.y});
  for (float cx = top.x + 20; cx < top.x + all.width; cx += 40) {
    tipTo(*obj, cx, top.y - 10);
    const float lowest = gridTop.y - SkinPeelObj::ERASER_H / 2 - 0.5f;
    for (float cy = top.y; cy < lowest; cy += 10) tipTo(*obj, cx, cy);
    tipTo(*obj, cx, lowest);
  }
  EXPECT_EQ(obj->cells().markedCount(), 0);
  EXPECT_EQ(barCount(), 0);
  // Just below, the first row counts.
  tipTo(*obj, cellCentre(*obj, 3).x, gridTop.y - 5);
  tipTo(*obj, cellCentre(*obj, 3).x, gridTop.y);
  EXPECT_GT(barCount(), 0);
  EXPECT_TRUE(obj->cells().marked(3));
  release();
}

TEST_F(PeelCutTest, ShownAgainItStartsUnpeeledAndDestroyLeavesNothingPending) {
  auto obj = showPeeler(C::POTATO_SKIN);
  finishPotatoSkin(*this);
  ASSERT_EQ(step->calls.size(), 1u);
  step->destroyObj();
  EXPECT_FALSE(obj->visible);

  step->showFood(C::POTATO_SKIN);
  EXPECT_EQ(obj->cells().markedCount(), 0);
  EXPECT_EQ(obj->gesture(), C::DIR_PEEL);
  EXPECT_FLOAT_EQ(obj->container()->rotation, 0);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, obj->windowStart());
  EXPECT_FALSE(obj->cLine()->visible);
  EXPECT_EQ(obj->cLine()->currentFrame(), 0);
  EXPECT_EQ(obj->cutCnt(), 0);
  EXPECT_EQ(CookObj::progressObj->total(), SkinPeelObj::PEEL_CELLS);
  EXPECT_TRUE(obj->peeler()->touchable);
  frames(20);
  EXPECT_FLOAT_EQ(obj->peeler()->alpha, 1);

  // Ended in the pause after the peel: the cuts never start.
  peelscript::peelAll(*this, *obj);
  ASSERT_TRUE(obj->peeled());
  step->destroyObj();
  frames(60);
  EXPECT_FALSE(obj->listening());
  EXPECT_FALSE(obj->peelerListening());
  EXPECT_FALSE(C::line->visible);
  EXPECT_EQ(step->calls.size(), 1u);

  // Ended before the kiwi's peeler came: it never comes.
  ASSERT_TRUE(step->addObj(C::KIWI_SKIN, CutPictures::of(C::KIWI_SKIN)));
  auto kiwi = std::dynamic_pointer_cast<SkinPeelObj>(step->cutter(C::KIWI_SKIN));
  step->showFood(C::KIWI_SKIN);
  frames(5);
  step->destroyObj();
  frames(60);
  EXPECT_FALSE(kiwi->peeler()->visible);
  EXPECT_FALSE(kiwi->peelerListening());

  // Short frame lists are refused.
  CutTextures textures = CutPictures::of(C::POTATO_SKIN);
  textures[2].pop_back();
  EXPECT_FALSE(step->addObj(C::POTATO_SKIN, textures));
  EXPECT_FALSE(step->addObj(C::KIWI_SKIN, CutTextures(3)));
}

}  // namespace
}  // namespace game::testing
