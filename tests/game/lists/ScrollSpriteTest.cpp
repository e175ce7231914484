/*
 * Lays out square items in a 400 px view, drags them with a simulated finger and checks the
 * position and speed of the content frame by frame. Most tests go through fill, which builds a
 * live list of 100 px items, then dragBy, which leaves the finger down so the test can choose
 * between a held and a flicked release. Content starts at 0 and moves towards negative values,
 * down to 400 less the length of the items: -600 for ten of them. Rows and columns share the
 * helpers, which turn a distance along the axis into a point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/util/ScrollSprite.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

constexpr int ROW = ScrollSprite::ROW;
constexpr int COL = ScrollSprite::COL;
const rt::Rect VIEW{0, 0, 400, 400};

class ScrollSpriteTest : public GameHarness {
 protected:
  ScrollSpriteTest() { app->stage().addChild(list); }

  /// `n` squares of 100 px laid out along `dir`, live.
  void fill(int dir, int n, std::optional<rt::Rect> visible = {}) {
    // Remembered so that pos, at and the finger helpers follow the axis of the latest list;
    // calling them after a direct initData would use the old one.
    _dir = dir;
    items.clear();
    for (int i = 0; i < n; ++i) items.push_back(std::make_shared<rt::Quad>(100, 100));
    // A step of -1 places the items by their own sizes, here one every 100 px.
    list->initData(items, VIEW, dir, -1, true, visible);
    list->init();
  }
  float pos() const { return _dir == ROW ? list->content()->x : list->content()->y; }
  /// A point `along` px along the axis and 50 px across it.
  rt::Point at(float along) const { return _dir == ROW ? rt::Point{along, 50} : rt::Point{50, along}; }
  void press(float along) { finger.down(at(along).x, at(along).y); }
  void moveTo(float along) { finger.moveTo(at(along).x, at(along).y); }
  void release(float along) { finger.up(at(along).x, at(along).y); }
  /// Drags from 50 (on the first item) by `distance` in steps of at most 40 px, the last one of `lastStep`.
  void dragBy(float distance, float lastStep) {
    press(50);
    float done = 0;
    float body = distance - lastStep;
    // Ends on exact equality, which holds because the distances are whole pixels. For -150 with a
    // last step of -40 the content goes to -40, -80, -110 and then -150.
    while (std::abs(body - done) > 0) {
      done += std::clamp(body - done, -40.0f, 40.0f);
      moveTo(50 + done);
    }
    moveTo(50 + distance);
  }

  std::shared_ptr<ScrollSprite> list = std::make_shared<ScrollSprite>();
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  Finger finger{*app};

 private:
  int _dir = COL;
};

// One layout: the starts are the expected positions along the axis, and min is the lowest position
// the content may be dragged to.
struct LayoutCase {
  int dir;
  float step;
  std::vector<float> sizes;  // along the axis
  std::vector<float> starts;
  float min;
};

TEST_F(ScrollSpriteTest, LaysItemsOutByStepOrByTheirSizeAndLimitsTheDragToTheExtent) {
  const LayoutCase cases[] = {
      {COL, -1, {50, 120, 80}, {10, 60, 180}, 0},      // stacked without gaps, fits the view
      {COL, 188, {50, 300, 80}, {10, 198, 386}, -88},  // fixed distance whatever the size
      {ROW, -1, {30, 70, 20}, {10, 40, 110}, 0},       //
      {ROW, 100, {100, 100, 100, 100, 100}, {10, 110, 210, 310, 410}, -100},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dir " << c.dir << " step " << c.step);
    items.clear();
    for (float s : c.sizes) {
      auto q = std::make_shared<rt::Quad>(c.dir == ROW ? s : 40, c.dir == ROW ? 40 : s);
      (c.dir == ROW ? q->y : q->x) = 7;  // across the axis: left as the caller set it
      items.push_back(q);
    }
    (c.dir == ROW ? items[0]->x : items[0]->y) = 10;
    list->initData(items, VIEW, c.dir, c.step);
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(c.dir == ROW ? items[i]->x : items[i]->y, c.starts[i]) << i;
      EXPECT_EQ(c.dir == ROW ? items[i]->y : items[i]->x, 7) << i;
    }
    EXPECT_EQ(list->min(), c.min);
    EXPECT_EQ(list->max(), 0);
  }
  // An item that grows pushes the later ones along once the list lays out again.
  fill(ROW, 3);
  items[0]->setWidth(300);
  list->update(true, true);
  EXPECT_EQ(items[1]->x, 300);
  EXPECT_EQ(list->min(), -100);
}

TEST_F(ScrollSpriteTest, InitListensOnceAndDestroyStopsListening) {
  fill(COL, 10);
  // fill has already called init. The single destroy below must be enough to undo both calls.
  list->init();
  list->destroy();
  EXPECT_FALSE(list->hasEventListener(rt::Event::ENTER_FRAME));
  EXPECT_FALSE(list->content()->hasEventListener(rt::Event::TOUCH));
  press(350);
  moveTo(300);
  EXPECT_EQ(pos(), 0);
  list->destroy();  // not listening: nothing happens
}

TEST_F(ScrollSpriteTest, ReopeningAfterClosingMidDragSpringsBackInsteadOfStayingPulled) {
  fill(COL, 10);
  dragBy(-700, -20);
  list->destroy();
  // The list leaves the stage 100 px past its limit of -600, and the finger is lifted while it is
  // away, so it has to recover without having seen the touch end.
  list->removeFromParent();  // the owner closes with the finger still down
  app->runFrames(1);
  app->touches().touchEnded(1, 50, -650);
  app->runFrames(1);
  app->stage().addChild(list);
  list->init(false);
  app->runFrames(60);
  EXPECT_EQ(pos(), -600);
}

TEST_F(ScrollSpriteTest, DragMovesTheContentAlongTheAxisOnly) {
  fill(COL, 10);
  press(350);
  EXPECT_TRUE(list->drag());
  // Moves 60 px along the column and also 40 px sideways; the sideways part must not reach the
  // content.
  app->touches().touchMoved(1, 90, 290);
  app->runFrames(1);
  EXPECT_EQ(list->content()->y, -60);
  EXPECT_EQ(list->content()->x, 0);
  app->runFrames(1);  // held still
  release(290);
  EXPECT_FALSE(list->drag());
  app->runFrames(5);
  EXPECT_EQ(pos(), -60);
}

TEST_F(ScrollSpriteTest, FlickKeepsMovingAndSlowsByFrictionUntilBelowOnePixel) {
  fill(COL, 40);
  dragBy(-80, -40);
  // The last step of -40 after one frame of friction: -40 * 0.95 = -38.
  EXPECT_FLOAT_EQ(list->speed(), -38);
  release(-30);
  float start = -80;
  EXPECT_FLOAT_EQ(pos(), start - 38);
  float expected = -38 * 0.95f;
  float last = pos();
  int frames = 0;
  // Movement starts at 36.1 px a frame and falls below 1 px after about 70 frames. The cap of 200
  // keeps a list that does not stop from hanging the test.
  while (list->speed() != 0 && frames < 200) {
    app->runFrames(1);
    EXPECT_NEAR(pos() - last, expected, 1e-3);
    last = pos();
    expected *= 0.95f;
    if (std::abs(expected) < 1) expected = 0;
    ++frames;
  }
  EXPECT_EQ(list->speed(), 0);
  EXPECT_LT(frames, 100);
  app->runFrames(10);
  EXPECT_EQ(pos(), last);
}

struct SpringCase {
  int dir;
  int items;
  float pull;   // how far the content is dragged
  float limit;  // where it comes to rest
};

TEST_F(ScrollSpriteTest, ContentPulledPastAnEndSpringsBackAFifthPerFrameAndRestsOnTheLimit) {
  const SpringCase cases[] = {
      {COL, 10, -700, -600},  // past the last item
      {ROW, 10, -700, -600},
      {ROW, 10, 120, 0},  // past the first item
      {COL, 2, -50, 0},   // fits the view: both limits are 0
  };
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dir " << c.dir << " pull " << c.pull);
    fill(c.dir, c.items);
    dragBy(c.pull, c.pull > 0 ? 20 : -20);
    app->runFrames(1);  // held still: no speed at release
    release(50 + c.pull);
    // One frame passes with the release, so a fifth is already gone: 100 px too far becomes 80,
    // then 64, until less than 1 px is left and it snaps to the limit.
    float gap = (c.pull - c.limit) * 0.8f;
    EXPECT_NEAR(pos() - c.limit, gap, 1e-3);
    int frames = 0;
    while (pos() != c.limit && frames < 60) {
      app->runFrames(1);
      gap *= 0.8f;
      if (std::abs(gap) < 1) gap = 0;
      EXPECT_NEAR(pos() - c.limit, gap, 1e-3);
      ++frames;
    }
    EXPECT_EQ(pos(), c.limit);
    app->touches().touchEnded(1, 0, 0);
  }
}

TEST_F(ScrollSpriteTest, FlickIntoTheEndReboundsARowAndStopsAColumn) {
  for (int dir : {ROW, COL}) {
    SCOPED_TRACE(dir);
    fill(dir, 6);  // min -200
    dragBy(-150, -40);
    release(-100);
    float before = list->speed();
    int frames = 0;
    while (pos() != list->min() && frames < 10) {
      // Keeps the speed from just before the frame that hits the end, as the rebound is computed
      // from it.
      before = list->speed();
      app->runFrames(1);
      ++frames;
    }
    ASSERT_EQ(pos(), -200);
    if (dir == ROW) {
      // The row turns round with a fifth of its speed, less friction. From -36.1 that gives 36.1 *
      // 0.2 * 0.95 = 6.859, and the next frame moves the content back by that much.
      EXPECT_FLOAT_EQ(list->speed(), before * -0.2f * 0.95f);
      app->runFrames(1);
      EXPECT_FLOAT_EQ(pos(), -200 - before * 0.19f);
    } else {
      EXPECT_EQ(list->speed(), 0);
      app->runFrames(3);
      EXPECT_EQ(pos(), -200);
    }
  }
}

TEST_F(ScrollSpriteTest, FingerDownStopsAMovingListAndLiftingItLeavesItStill) {
  fill(COL, 40);
  dragBy(-80, -40);
  release(-30);
  app->runFrames(3);
  ASSERT_NE(list->speed(), 0);
  press(200);
  // The content has moved until the press, so its resting place is read here and compared after
  // the release.
  float held = pos();
  EXPECT_EQ(list->speed(), 0);
  app->runFrames(3);
  release(200);
  app->runFrames(10);
  EXPECT_EQ(pos(), held);
}

struct TapCase {
  int dir;
  float dx, dy;
  bool tap;
};

TEST_F(ScrollSpriteTest, ATouchIsATapOnlyWhenItEndsUnderFivePixelsAlongTheAxis) {
  const TapCase cases[] = {
      {COL, 0, 4, true},  {COL, 0, -5, false}, {COL, 30, 0, true},  // across the axis does not count
      {ROW, -4, 0, true}, {ROW, 5, 0, false},  {ROW, 0, 30, true},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dir << " " << c.dx << "," << c.dy);
    fill(c.dir, 10);
    int taps = 0, touches = 0;
    items[1]->addEventListener(rt::Event::TOUCH, &taps, [&, dir = c.dir](rt::Event& e) {
      auto& te = static_cast<rt::TouchEvent&>(e);
      ++touches;
      if (rt::Touch* t = te.getTouch(items[1].get(), rt::TouchPhase::ENDED);
          t && ScrollSprite::isTap(*t, dir)) {
        ++taps;
      }
    });
    finger.strokeFrom(at(150).x, at(150).y, c.dx, c.dy);
    // The finger goes down, moves and lifts. The item hears all three even when the stroke is no
    // tap, so telling them apart is left to isTap.
    EXPECT_EQ(touches, 3);
    EXPECT_EQ(taps, c.tap ? 1 : 0);
  }
}

TEST_F(ScrollSpriteTest, TouchOutsideTheClipReachesNoItem) {
  fill(COL, 10);
  int touched = 0;
  items[4]->addEventListener(rt::Event::TOUCH, &touched, [&](rt::Event&) { ++touched; });
  press(450);  // item 4 lies at 400..500, below the view
  moveTo(300);
  release(300);
  EXPECT_EQ(touched, 0);
  EXPECT_FALSE(list->drag());
  EXPECT_EQ(pos(), 0);
}

TEST_F(ScrollSpriteTest, CullsItemsOutsideTheVisibilityRectangleAsTheContentMoves) {
  fill(COL, 10, rt::Rect{0, 0, 400, 350});
  auto alphas = [&] {
    std::vector<float> a;
    for (auto& item : items) a.push_back(item->alpha);
    return a;
  };
  // Item 3 (300..400) is half inside; item 4 starts where the rectangle ends.
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  // Culling sets alpha to 0 and leaves the size alone, so hidden items still count in the layout.
  EXPECT_EQ(items[4]->width(), 100);
  press(350);
  moveTo(230);
  // The content is now at -120: item 0 ends at -20 and is hidden, item 1 still shows 80 px, item 4
  // begins at 280 and item 5 at 380, below the 350 px rectangle.
  EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(ScrollSpriteTest, NewItemsReplaceTheOldWithoutFreeingThemAndDisposeDataFreesThem) {
  fill(COL, 3);
  // The copy holds on to the first items, so their state can be asked after fill has cleared the
  // vector.
  auto old = items;
  fill(ROW, 2);
  for (auto& o : old) {
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_FALSE(o->isDisposed());
  }
  EXPECT_EQ(list->content()->numChildren(), 2);
  list->disposeData();
  EXPECT_EQ(list->content()->numChildren(), 0);
  for (auto& item : items) EXPECT_TRUE(item->isDisposed());
}

}  // namespace
}  // namespace game::testing
