// The slice mechanism over all 35 members: one gesture script per member, checked against the
// numbers of the member table (guide and arrow places, thresholds, slash, window, pieces, sounds,
// one callback 0.5 s after the last cut).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/cook/cut/SliceMembers.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {
namespace {

using C = CutTemplete;

// Places, piece counts and sounds are written out here independently of the game's own table,
// while the number of cuts, the threshold and the kind of body are read from the cutter's row
// during the test.
struct Expect {
  int id;
  float lineX, lineY;    // the guide at 0.3 s, stage
  float arrowX, arrowY;  // the arrow at 0.3 s
  // Not the number of cuts: SAUSAGES, MACKEREL and ROLLCAKE are cut too but leave nothing on the
  // board.
  int pieces;            // on the board after the last cut
  const char* sound;
};

constexpr const char* MEAT = "SOUND_CUT_MEAT";
constexpr const char* FRUIT = "SOUND_CUT_FRUITS";
constexpr const char* VEG = "SOUND_CUT_VEGETABLE";

// The number of rows must equal that of the game's table, so a member added there needs a row here
// as well.
constexpr Expect EXPECTED[] = {
    {C::SAUSAGE, 290, 515, 340, 515, 6, MEAT},
    {C::CHEESE, 235, 515, 80, 510, 5, MEAT},
    {C::SQUID, 292, 515, 80, 510, 6, MEAT},
    {C::MEAT, 230, 515, 80, 510, 5, MEAT},
    {C::GARLIC, 252, 515, 80, 510, 3, MEAT},
    {C::POTATO, 280, 515, 80, 510, 6, MEAT},
    {C::MUSHROOM, 260, 515, 80, 510, 3, MEAT},
    {C::RPAPRIKA, 270, 515, 80, 510, 4, MEAT},
    {C::HOTPEPPER, 280, 515, 80, 510, 5, MEAT},
    {C::KIWI, 265, 515, 80, 510, 4, FRUIT},
    {C::LEMON, 270, 515, 80, 510, 4, FRUIT},
    {C::ORANGE, 240, 515, 280, 515, 4, FRUIT},
    {C::CUCUMBER, 340, 515, 80, 510, 8, FRUIT},
    {C::CHICKEN, 320, 515, 80, 510, 9, MEAT},
    {C::OCTOPUS, 235, 515, 280, 510, 5, MEAT},
    {C::TUNA, 260, 515, 305, 510, 4, MEAT},
    {C::EGGROLL, 290, 515, 325, 515, 5, MEAT},
    {C::LEEK, 330, 515, 390, 515, 9, MEAT},
    {C::FISHCAKE_FLOWER, 245, 515, 320, 515, 5, MEAT},
    {C::CABBAGE_WINTER, 260, 515, 360, 515, 9, VEG},
    {C::PORK, 240, 515, 290, 515, 4, MEAT},
    {C::SAUSAGEL, 320, 515, 360, 515, 7, MEAT},
    {C::FISHCAKE, 300, 515, 340, 515, 6, MEAT},
    {C::SAUSAGES, 245, 540, 290, 515, 0, MEAT},
    {C::LETTUCE_CHOP, 260, 515, 310, 515, 4, VEG},
    {C::KIMCHI, 250, 515, 360, 515, 2, MEAT},
    {C::MANGO, 270, 515, 310, 515, 5, FRUIT},
    {C::CUCUMBER_DIAGNOL, 335, 525, 365, 550, 8, VEG},
    {C::PICKLE, 320, 515, 370, 515, 6, FRUIT},
    {C::PORKBELLY, 280, 515, 340, 515, 15, MEAT},
    {C::TOFU, 230, 515, 280, 515, 5, MEAT},
    {C::CHICKENB, 265, 515, 315, 515, 4, MEAT},
    {C::MACKEREL, 290, 515, 340, 515, 0, MEAT},
    {C::ROLLCAKE, 265, 515, 305, 515, 0, MEAT},
    {C::SWEETPOTATO, 255, 515, 295, 515, 5, VEG},
};

class SliceCutTest : public CutFixture {};

// For each cut the test first makes strokes that must fail, then the one that must succeed, and
// keeps the finger down to prove that one touch gives one cut. After the last cut it checks what
// remains of the food and waits for the callback.
TEST_F(SliceCutTest, EveryMemberFollowsItsRow) {
  ASSERT_EQ(SliceObj::rows().size(), std::size(EXPECTED));
  for (const Expect& e : EXPECTED) {
    SCOPED_TRACE(CutTemplete::className(e.id));
    CookObj::progressObj->init();
    auto step = driver({e.id});
    auto obj = std::dynamic_pointer_cast<SliceObj>(step->cutter(e.id));
    ASSERT_TRUE(obj);
    const SliceRow& row = obj->row();
    // Diagonal members need a stroke that goes left and down at once. The rest need a downward
    // one.
    const bool diagonal = row.dir == C::DIR_LEFT_DOWN;
    const float th = row.swipe;
    ASSERT_TRUE(obj->touchable == false && obj->visible == false);

    step->showFood(e.id);
    // 17 frames are 0.283 s and the next three make 0.333 s, so the two checks stand on either
    // side of the 0.3 s at which guides and input arrive.
    frames(17);  // 0.28 s: nothing heard yet
    EXPECT_FALSE(obj->listening());
    frames(3);
    ASSERT_TRUE(obj->listening());
    EXPECT_EQ(CookObj::progressObj->total(), row.total);

    // A member's own guide lives in the cutter's coordinates and has to be converted to the stage,
    // while the shared line is read as it stands. Call this again for each cut, because the guide
    // moves on after one.
    auto guidePos = [&] {
      if (obj->lineS()) return obj->localToGlobal({obj->lineS()->x, obj->lineS()->y});
      return rt::Point{C::line->x, C::line->y};
    };
    const rt::Point g0 = guidePos();
    EXPECT_NEAR(g0.x, e.lineX, 0.01);
    EXPECT_NEAR(g0.y, e.lineY, 0.01);
    EXPECT_TRUE(C::dirArrow->visible);
    EXPECT_FLOAT_EQ(C::dirArrow->x, e.arrowX);
    EXPECT_FLOAT_EQ(C::dirArrow->y, e.arrowY);
    if (obj->lineS()) {
      EXPECT_EQ(C::line->x, C::PARKED_X);  // the shared line plays no part
    }

    const std::string sound = e.sound;
    const size_t soundsBefore = plays(sound);
    for (int n = 1; n <= row.total; ++n) {
      SCOPED_TRACE(n);
      const rt::Point g = guidePos();
      // A move of exactly the threshold does not cut; neither does one upward or sideways.
      strokeTo(g.x, g.y, diagonal ? -th : 0, th);
      release();
      strokeTo(g.x, g.y, 0, -10);
      release();
      strokeTo(g.x, g.y, 10, 0);
      release();
      if (diagonal) {
        strokeTo(g.x, g.y, 0, 10);  // straight down over the diagonal line is not enough
        release();
      }
      ASSERT_EQ(obj->cutCnt(), n - 1);

      // The finger stays down after this stroke until the end of the loop body, which the check
      // for a second cut depends on.
      strokeTo(g.x, g.y, diagonal ? -10 : 0, 10);
      ASSERT_EQ(obj->cutCnt(), n);
      // The slash appears where the guide was before the cut, so g must have been read before the
      // stroke.
      EXPECT_NEAR(C::cutAni->x, std::trunc(g.x), 0.01);
      EXPECT_TRUE(C::cutAni->visible);
      EXPECT_EQ(plays(sound) - soundsBefore, static_cast<size_t>(n));
      EXPECT_NEAR(obj->scaleX, 1.05, 0.06);  // squashed and springing back
      // The arrow has to be gone after the first cut. For diagonal members its visibility is left
      // open.
      if (n == 1) {
        EXPECT_FALSE(C::dirArrow->visible && !diagonal);
      }
      if (row.body == SliceRow::WINDOW && n < row.total) {
        // The window's right edge lands on the guide: its left edge is the guide's x less the 480
        // px width, less the cutter's own x to make it local. The last cut is excluded because it
        // places the window differently.
        EXPECT_NEAR(obj->mClip()->clipRect->x, std::trunc(g.x) - 480 - obj->x, 0.01);
        EXPECT_FLOAT_EQ(obj->mClip()->clipRect->width, 480);
      }
      if (row.body == SliceRow::RINGS) {
        // Cut n hides ring n - 1. The last ring is still visible after the final cut, so there is
        // at least one ring more than there are cuts.
        EXPECT_FALSE(obj->rings()[static_cast<size_t>(n - 1)]->visible);
      }
      if (row.body == SliceRow::FRAMES) {
        EXPECT_EQ(static_cast<rt::MovieClip*>(obj->body().get())->currentFrame(), n);
      }

      // Still down: moving on over where the guide went cuts nothing more.
      if (n < row.total) {
        const rt::Point next = guidePos();
        // The step ends at the new guide's x and goes 10 px down, so for a downward cutter it
        // would cut if the touch had not already been spent.
        move(next.x - finger.fx, 10);
        EXPECT_EQ(obj->cutCnt(), n);
      }
      release();
    }
    EXPECT_EQ(pieces(), e.pieces);
    EXPECT_FALSE(obj->listening());
    EXPECT_EQ(CookObj::progressObj->count(), row.total);
    EXPECT_EQ(CookObj::progressObj->done(), 1);
    if (row.ownGuide) {
      EXPECT_FALSE(obj->lineS()->visible);
    } else {
      EXPECT_FALSE(C::line->visible);
      EXPECT_EQ(C::line->x, C::PARKED_X);
    }
    if (row.body == SliceRow::WINDOW) {
      if (e.id == C::KIMCHI) {
        // The window ends at x = -380, so that its right edge is at 100.
        EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x + 480, 100);  // its left 100 px stay
      } else if (e.id == C::MACKEREL) {
        // 143 - 55 = 88, so the part from 88 to 238 stays.
        EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, 143 - 55);  // the middle 150 px stay
        EXPECT_FLOAT_EQ(obj->mClip()->clipRect->width, 150);
      } else {
        // A window 480 px wide starting here would end at -520, far to the left of the food, so
        // nothing of it shows.
        EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, -1000);
      }
    }
    if (row.body == SliceRow::RINGS) {
      EXPECT_TRUE(obj->rings().back()->visible);
    }

    // The callback comes once, 0.5 s after the last cut (which ended two frames ago).
    const double last = now() - 2 / 60.0;
    // Waits twice as long as the pause needs, so that a second callback would be caught too.
    frames(60);
    ASSERT_EQ(step->calls.size(), 1u);
    EXPECT_NEAR(step->calls[0] - last, 0.5, 1.5 / 60);
    // Repeats a good stroke at the first guide's place to show that a finished cutter ignores
    // input.
    strokeTo(g0.x, g0.y, 0, 10);
    release();
    EXPECT_EQ(obj->cutCnt(), row.total);
    step->removeFromParent();
  }
}

// Compares texture objects, not their contents. This relies on CutPictures::of giving the same
// objects here as it gave the cutter.
TEST_F(SliceCutTest, PiecesCarryTheirOwnPictures) {
  struct Case {
    int id;
    // For example, LEEK drops four pieces with texture 1 and then five with texture 2, and texture
    // 0 never falls.
    std::vector<int> textureOfPiece;  // texture index of each piece, in drop order
  };
  const Case cases[] = {
      {C::LEEK, {1, 1, 1, 1, 2, 2, 2, 2, 2}},
      {C::CHICKENB, {1, 2, 3, 4}},
      {C::SQUID, {0, 1, 2, 3, 4, 5}},
      {C::CABBAGE_WINTER, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {C::CUCUMBER_DIAGNOL, {1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CutTemplete::className(c.id));
    auto step = driver({c.id});
    auto obj = std::dynamic_pointer_cast<SliceObj>(step->cutter(c.id));
    const CutTextures textures = CutPictures::of(c.id);
    step->showFood(c.id);
    frames(20);
    const bool diagonal = obj->row().dir == C::DIR_LEFT_DOWN;
    std::vector<std::shared_ptr<rt::Texture>> dropped;
    for (int n = 1; n <= obj->row().total; ++n) {
      const int before = pieces();
      strokeTo(C::line->x, C::line->y, diagonal ? -10 : 0, 10);
      release();
      // New pieces are appended to the board, so those from index before onwards belong to this
      // stroke. Collecting them after each stroke keeps them in drop order.
      for (int i = before; i < pieces(); ++i)
        dropped.push_back(
            std::dynamic_pointer_cast<rt::Image>(CutTemplete::phisics->getChildAt(i))->texture());
    }
    // Must stop the test on a mismatch, because the loop below indexes the expected list by the
    // dropped pieces.
    ASSERT_EQ(dropped.size(), c.textureOfPiece.size());
    for (size_t i = 0; i < dropped.size(); ++i)
      EXPECT_EQ(dropped[i], textures[static_cast<size_t>(c.textureOfPiece[i])].front()) << i;
    step->removeFromParent();
  }
}

TEST_F(SliceCutTest, SweetPotatoSpawnsItsSlicesRightToLeft) {
  auto step = driver({C::SWEETPOTATO});
  step->showFood(C::SWEETPOTATO);
  frames(20);
  // The spawn points step 30 px to the left. With the tolerances below, the first piece may lie
  // between 302 and 323.
  const float expectedX[] = {310, 280, 250, 220, 190};
  for (float ex : expectedX) {
    press(C::line->x, C::line->y - 10);
    // The move goes straight to the touch input and is followed by a frame of zero length, so the
    // piece is read before simulated time can carry it away.
    app->touches().touchMoved(1, C::line->x, C::line->y);
    app->frame(0);  // the newest piece is held at its spawn point
    auto piece = newestPiece();
    ASSERT_TRUE(piece);
    EXPECT_GE(piece->x, ex - 8);  // held softly while it pushes the earlier slices
    EXPECT_LE(piece->x, ex + 13);
    EXPECT_GE(piece->y, 502);
    EXPECT_LE(piece->y, 528);
    release();
  }
}

// Breaks off the cutter at three moments: between cuts, before the guides arrive and while the
// callback is pending. The single check of calls at the end covers all three.
TEST_F(SliceCutTest, ASecondShowStartsAgainAndDestroyCancelsEverything) {
  auto step = driver({C::SWEETPOTATO});
  auto obj = std::dynamic_pointer_cast<SliceObj>(step->cutter(C::SWEETPOTATO));
  step->showFood(C::SWEETPOTATO);
  frames(20);
  for (int i = 0; i < 2; ++i) {
    strokeTo(C::line->x, C::line->y, 0, 10);
    release();
  }
  ASSERT_EQ(obj->cutCnt(), 2);
  step->destroyObj();
  EXPECT_FALSE(obj->visible);
  EXPECT_FALSE(obj->listening());
  EXPECT_EQ(pieces(), 0);

  // A new show must put back the count, the window and the bar, which the two earlier cuts had
  // moved.
  step->showFood(C::SWEETPOTATO);
  EXPECT_EQ(obj->cutCnt(), 0);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, 0);
  EXPECT_EQ(CookObj::progressObj->count(), 0);
  frames(20);
  EXPECT_FLOAT_EQ(C::line->x, 255);
  // destroy within the 0.3 s: the guides and the listener never come.
  step->destroyObj();
  step->showFood(C::SWEETPOTATO);
  // Five frames are 0.08 s, well inside the 0.3 s wait. The 30 frames after the destroy run past
  // its end.
  frames(5);
  obj->destroy();
  frames(30);
  EXPECT_FALSE(obj->listening());
  // destroy with the callback pending: it never comes.
  step->showFood(C::SWEETPOTATO);
  frames(20);
  // Five cuts are this member's full number, so the callback is already on its way when destroy is
  // called.
  for (int i = 0; i < 5; ++i) {
    strokeTo(C::line->x, C::line->y, 0, 10);
    release();
  }
  obj->destroy();
  frames(60);
  EXPECT_TRUE(step->calls.empty());
}

}  // namespace
}  // namespace game::testing
