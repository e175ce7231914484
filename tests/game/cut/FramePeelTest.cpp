// The cutters that peel by stepping through a skin clip: the bananas and the onion.

#include <gtest/gtest.h>

#include "game/cook/cut/FramePeelCutters.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class FramePeelTest : public CutFixture {
 protected:
  /// One stroke of one move, anywhere; the finger is lifted afterwards.
  void swipe(float x, float y, float dx, float dy) {
    strokeTo(x, y, dx, dy);
    release();
  }
  /// A cut over the line; the x at which its piece appeared (held there for a moment), or -1.
  float cutAndSpawnX() {
    const int before = pieces();
    press(C::line->x, C::line->y - 10);
    app->touches().touchMoved(1, C::line->x, C::line->y);
    app->frame(0);
    const float px = pieces() > before ? newestPiece()->x : -1;
    release();
    return px;
  }
  /// Near the point asked for: spawn points spread a little, and the piece pushes the earlier ones.
  static void expectSpawnedAt(float got, int want) {
    EXPECT_GE(got, static_cast<float>(want) - 12);
    EXPECT_LE(got, static_cast<float>(want) + 13);
  }
};

TEST_F(FramePeelTest, BananaSkinOpensDownwardThenLiftsOnce) {
  auto step = driver({C::BANANASKIN});
  auto obj = std::dynamic_pointer_cast<BananaSkinObj>(step->cutter(C::BANANASKIN));
  ASSERT_TRUE(obj);
  step->showFood(C::BANANASKIN);
  frames(20);
  EXPECT_TRUE(C::dirArrow->visible);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 180);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 450);

  // Gestures, each a fresh touch: (dx, dy, strokes counted after it, skin frame after it).
  struct Row {
    float dx, dy;
    int count, frame;
  };
  const Row script[] = {
      {0, -10, 0, 0},                // up while the skin is shut
      {10, 0, 0, 0},                 // sideways
      {0, 5, 0, 0},                  // not more than 5 px
      {0, 6, 1, 1},                  // anywhere on the stage, no line asked
      {0, 30, 2, 2},  {0, 8, 3, 3},  // the skin is open: the arrow turns up
      {0, 20, 3, 3},                 // further downward swipes do nothing
      {0, -5, 3, 3},
  };
  for (const Row& r : script) {
    SCOPED_TRACE(::testing::Message() << r.dx << "," << r.dy);
    swipe(400, 700, r.dx, r.dy);
    EXPECT_EQ(obj->cutCnt(), r.count);
    EXPECT_EQ(obj->skin()->currentFrame(), r.frame);
  }
  EXPECT_EQ(obj->gesture(), C::DIR_UP);
  EXPECT_EQ(plays("SOUND_TOUCH_MAT"), 3u);
  frames(20);
  EXPECT_TRUE(C::dirArrow->visible);
  // One touch held on counts once.
  press(400, 700);
  move(0, -6);
  move(0, -6);
  EXPECT_EQ(obj->cutCnt(), 4);
  release();
  EXPECT_FALSE(C::dirArrow->visible);
  frames(20);
  EXPECT_FLOAT_EQ(obj->banana()->y, 40 - 120);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_FALSE(obj->listening());
  frames(20);
  EXPECT_EQ(step->calls.size(), 1u);

  // Shown again it starts from the shut skin.
  step->destroyObj();
  step->showFood(C::BANANASKIN);
  EXPECT_EQ(obj->skin()->currentFrame(), 0);
  EXPECT_FLOAT_EQ(obj->banana()->y, 40);
  EXPECT_EQ(obj->gesture(), C::DIR_DOWN);
  EXPECT_EQ(obj->cutCnt(), 0);
}

TEST_F(FramePeelTest, BananaIsPeeledThenSlicedInTwoPassesKeepingTheStepsScore) {
  auto step = driver({C::BANANA});
  auto obj = std::dynamic_pointer_cast<BananaObj>(step->cutter(C::BANANA));
  ASSERT_TRUE(obj);
  // The step has three ingredients to finish: the banana adds one, whatever its passes.
  CookObj::progressObj->init(0, 3);
  step->showFood(C::BANANA);
  frames(20);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 320);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 480);
  EXPECT_EQ(CookObj::progressObj->total(), 5);
  EXPECT_EQ(CookObj::progressObj->target(), 3);

  swipe(400, 700, 5, 0);   // not more than 5 px
  swipe(400, 700, 0, 10);  // down: not yet
  EXPECT_EQ(obj->cutCnt(), 0);
  for (int i = 1; i <= 5; ++i) {
    swipe(100, 100, 6, 0);
    EXPECT_EQ(obj->skin()->currentFrame(), i);
  }
  EXPECT_FALSE(C::dirArrow->visible);
  EXPECT_EQ(bursts(), 1u);  // the peel's burst, no score
  EXPECT_EQ(CookObj::progressObj->done(), 0);
  swipe(100, 100, 20, 0);  // after the peel, before the slicing: nothing
  EXPECT_EQ(obj->cutCnt(), 5);
  EXPECT_FALSE(obj->slicing());

  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    frames(31);
    ASSERT_TRUE(obj->slicing());
    EXPECT_EQ(obj->passes(), pass - 1);
    EXPECT_EQ(pieces(), 0);  // the first pass's pieces are gone
    EXPECT_FLOAT_EQ(C::line->x, 275);
    EXPECT_FLOAT_EQ(C::dirArrow->x, 315);
    EXPECT_EQ(CookObj::progressObj->total(), 6);
    swipe(C::line->x + 40, C::line->y, 0, 10);  // beside the line
    EXPECT_EQ(obj->cutCnt(), 0);
    for (int n = 1; n <= 6; ++n) {
      const float lineX = C::line->x;
      expectSpawnedAt(cutAndSpawnX(), 340 - 25 * n);
      EXPECT_EQ(obj->cutCnt(), n);
      if (n < 6) {
        EXPECT_FLOAT_EQ(C::line->x, lineX - 28);
        EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, lineX - 480 - obj->x);
      }
    }
    EXPECT_EQ(pieces(), 6);
    EXPECT_EQ(obj->passes(), pass);
    EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -1000);
  }
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_EQ(CookObj::progressObj->target(), 3);
  EXPECT_FALSE(obj->listening());
  frames(40);
  EXPECT_EQ(step->calls.size(), 1u);
  EXPECT_FLOAT_EQ(obj->banana()->alpha, 1);  // the first pass's fade never reached it

  // Shown again it starts from the unpeeled banana.
  step->destroyObj();
  step->showFood(C::BANANA);
  EXPECT_EQ(obj->skin()->currentFrame(), 0);
  EXPECT_FLOAT_EQ(obj->skin()->alpha, 1);
  EXPECT_FLOAT_EQ(obj->banana()->alpha, 0);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, 0);
  EXPECT_EQ(obj->passes(), 0);
  EXPECT_EQ(obj->gesture(), C::DIR_RIGHT);
}

TEST_F(FramePeelTest, OnionIsTappedAnywhereTurnedAndSliced) {
  auto step = driver({C::ONION});
  auto obj = std::dynamic_pointer_cast<OnionObj>(step->cutter(C::ONION));
  ASSERT_TRUE(obj);
  step->showFood(C::ONION);
  frames(20);
  EXPECT_TRUE(C::touchGuide->visible);
  EXPECT_FLOAT_EQ(C::touchGuide->x, 240);
  EXPECT_FLOAT_EQ(C::touchGuide->y, 385);
  swipe(400, 700, 0, 10);  // a swipe is no cut yet, but its touch's beginning is a tap
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_FALSE(C::touchGuide->visible);
  for (int i = 2; i <= 4; ++i) {
    press(20 * static_cast<float>(i), 780);  // far from the onion
    release();
  }
  EXPECT_EQ(obj->skin()->currentFrame(), 4);
  EXPECT_EQ(obj->gesture(), C::DIR_DOWN);
  EXPECT_EQ(plays("SOUND_TOUCH_MAT"), 4u);
  // During the turn nothing cuts, and taps no longer count.
  press(300, 300);
  release();
  swipe(C::line->x, C::line->y, 0, 10);
  EXPECT_EQ(obj->cutCnt(), 4);
  frames(31);
  EXPECT_NEAR(degrees(obj->bodySp()->rotation), -90, 1e-3);
  EXPECT_FLOAT_EQ(C::line->x, 265);
  EXPECT_FLOAT_EQ(C::dirArrow->x, 80);
  EXPECT_FLOAT_EQ(C::dirArrow->y, 510);
  swipe(C::line->x, C::line->y, 0, 5);  // not more than 5 px
  EXPECT_EQ(obj->cutCnt(), 4);
  for (int n = 5; n <= 8; ++n) {
    expectSpawnedAt(cutAndSpawnX(), 420 - 20 * n);
    EXPECT_EQ(obj->cutCnt(), n);
  }
  EXPECT_EQ(pieces(), 4);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -1000);
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  frames(31);
  EXPECT_EQ(step->calls.size(), 1u);

  step->destroyObj();
  step->showFood(C::ONION);
  EXPECT_EQ(obj->skin()->currentFrame(), 0);
  EXPECT_FLOAT_EQ(obj->bodySp()->rotation, 0);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -obj->windowStart());
  EXPECT_EQ(obj->gesture(), C::DIR_TOUCH);
}

TEST_F(FramePeelTest, DestroyCancelsWhatIsPendingAndShortSkinsAreRefused) {
  auto step = driver({C::BANANA, C::ONION, C::BANANASKIN});
  auto banana = std::dynamic_pointer_cast<BananaObj>(step->cutter(C::BANANA));
  step->showFood(C::BANANA);
  frames(20);
  for (int i = 0; i < 5; ++i) swipe(100, 100, 6, 0);
  step->destroyObj();  // the second pass's start is pending
  frames(60);
  EXPECT_FALSE(banana->slicing());
  EXPECT_FALSE(banana->listening());
  EXPECT_TRUE(step->calls.empty());

  // Frame lists shorter than a clip's steps.
  const std::pair<int, size_t> skins[] = {{C::BANANASKIN, 1}, {C::BANANA, 0}, {C::ONION, 1}};
  for (const auto& [id, index] : skins) {
    SCOPED_TRACE(id);
    CutTextures textures = CutPictures::of(id);
    textures[index].pop_back();
    EXPECT_FALSE(step->addObj(id, textures));
  }
}

}  // namespace
}  // namespace game::testing
