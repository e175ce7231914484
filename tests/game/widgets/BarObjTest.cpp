/*
 * Checks a horizontal bar whose fill is revealed through a clip rectangle, together with the two
 * numbers drawn on it. Values set before the bar joins the stage are kept and applied once its
 * children are built there. shownWidth turns the clip into visible pixels, so the expected results
 * follow the width of the fill picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Assets.h"
#include "game/objects/BarObj.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

/// How much of the fill, from its left edge, the clip lets through.
float shownWidth(const BarObj& bar) {
  const rt::Rect clip = *bar.fillBox()->clipRect;
  const float w = bar.fill()->localBounds().width;
  // The overlap of the fill, 0 to w, with the clip. For w 200 and a clip from -100 to 100 it is
  // min(200, 100) - max(0, -100) = 100. A clip wholly to the left would give a negative number,
  // which the outer max turns into 0.
  return std::max(0.f, std::min(w, clip.right()) - std::max(0.f, clip.x));
}

class BarObjTest : public GameHarness {};

TEST_F(BarObjTest, FillShowsTheFractionFromTheLeft) {
  auto bar = std::make_shared<BarObj>();
  bar->progress(0.25);  // before it is built: kept
  EXPECT_EQ(bar->fill(), nullptr);
  app->stage().addChild(bar);
  ASSERT_TRUE(bar->fill());
  const float w = bar->fill()->localBounds().width;
  ASSERT_GT(w, 0);
  EXPECT_FLOAT_EQ(shownWidth(*bar), w / 4);
  struct Case {
    double fraction;
    float shown;  // share of the fill
  };
  // Fractions outside 0 to 1 are clamped: 1.7 shows the whole fill and -0.3 shows none.
  for (Case c : {Case{0, 0}, Case{0.5, 0.5f}, Case{1, 1}, Case{1.7, 1}, Case{-0.3, 0}}) {
    bar->progress(c.fraction);
    EXPECT_FLOAT_EQ(shownWidth(*bar), w * c.shown) << c.fraction;
    // The width alone cannot tell which end is visible: at 0.5 a clip starting at w / 2 would also
    // show half, but the right half.
    EXPECT_GE(bar->fillBox()->clipRect->x, -w) << "the fill must never show from its right end";
    EXPECT_LE(bar->fillBox()->clipRect->x, 0.f);
  }
}

TEST_F(BarObjTest, PicturesAndNumbers) {
  auto bar = std::make_shared<BarObj>();
  bar->setHNum(37);
  bar->setHMaxNum(120);
  app->stage().addChild(bar);
  auto popup = Assets::getPopup();
  EXPECT_EQ(bar->back()->texture(), popup->getTexture("progressBar0001"));
  EXPECT_EQ(bar->fill()->texture(), popup->getTexture("progressBar0000"));
  EXPECT_FALSE(bar->back()->touchable);
  EXPECT_FALSE(bar->fill()->touchable);

  const NumObj& h = *bar->hNum();
  const NumObj& max = *bar->hMaxNum();
  EXPECT_EQ(h.style(), NumObj::PWM);
  EXPECT_EQ(h.digits(), 4);
  EXPECT_EQ(h.num(), 37);
  EXPECT_EQ(max.num(), 120);
  EXPECT_EQ(h.x, 90);
  EXPECT_EQ(h.y, 12);
  EXPECT_EQ(max.x, 170);
  EXPECT_EQ(max.y, 12);
  // Current right-aligned (units at the right end), maximum packed left.
  EXPECT_FALSE(h.place(2)->visible);
  // Place 0 is the units. 37 in four places has its units in the last slot, 3 steps in; 120 starts
  // at 0 and ends 2 steps in.
  EXPECT_FLOAT_EQ(h.place(0)->x, 3 * h.step());
  EXPECT_FLOAT_EQ(max.place(2)->x, 0);
  EXPECT_FLOAT_EQ(max.place(0)->x, 2 * max.step());

  bar->setHNum(5);
  EXPECT_EQ(bar->hNum()->num(), 5);
}

}  // namespace
}  // namespace game::testing
