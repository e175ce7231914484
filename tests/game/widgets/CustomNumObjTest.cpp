/*
 * Checks a number display with a fixed count of places, drawn from ten digit pictures: which
 * digits show, how alignment shifts them, and what happens before the stage and after destroy. The
 * digit clips are built when the display joins the stage, so make adds it there before a test
 * looks at them. Places are counted from the units, which are digit 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class CustomNumObjTest : public GameHarness {
 protected:
  std::shared_ptr<CustomNumObj> make(int digits, bool zeros, const std::string& align) {
    auto n = std::make_shared<CustomNumObj>(digits, digitPictures, zeros, align);
    app->stage().addChild(n);
    return n;
  }
  std::vector<std::shared_ptr<rt::Texture>> digitPictures = Assets::getAtlasCook()->getTextures("numObjWS");
};

TEST_F(CustomNumObjTest, DigitsLeadingZerosAndAlignment) {
  ASSERT_EQ(digitPictures.size(), 10u);
  const float w = digitPictures[0]->width();
  struct Case {
    int digits;
    bool zeros;
    std::string align;
    int value;
    std::string shown;  // highest digit first; '-' hidden
    float innerX;
  };
  // Alignment moves the whole inner row left by the room of the hidden places. 305 in five places
  // hides two, so left would shift by 2w and centre by half of that; floor keeps the shift on
  // whole pixels. A number too wide loses its high digits, so 123 in two places shows 23, and a
  // negative one shows 0.
  const std::vector<Case> cases = {
      {2, true, CustomNumObj::ALIGN_RIGHT, 7, "07", 0},
      {2, true, CustomNumObj::ALIGN_LEFT, 7, "07", 0},
      {2, false, CustomNumObj::ALIGN_RIGHT, 7, "-7", 0},
      {2, false, CustomNumObj::ALIGN_LEFT, 7, "-7", -w},
      {2, false, CustomNumObj::ALIGN_CENTER, 7, "-7", std::floor(-w / 2)},
      {2, false, CustomNumObj::ALIGN_RIGHT, 123, "23", 0},
      {5, false, CustomNumObj::ALIGN_CENTER, 0, "----0", std::floor(-4 * w / 2)},
      {5, false, CustomNumObj::ALIGN_CENTER, 305, "--305", std::floor(-2 * w / 2)},
      {3, false, CustomNumObj::ALIGN_LEFT, -8, "--0", -2 * w},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.digits) + " " + c.align);
    auto n = make(c.digits, c.zeros, c.align);
    n->num(99999);  // what a wider number showed must not stay behind
    n->num(c.value);
    // The value is returned as it was given, even where the places show only part of it or 0.
    EXPECT_EQ(n->num(), c.value);
    EXPECT_FLOAT_EQ(n->inner()->x, c.innerX);
    for (int i = 0; i < c.digits; ++i) {
      // i runs from the left and k from the units: with three digits, i 0 is place 2. The clips
      // keep their slots in the row whatever the alignment.
      const int k = c.digits - 1 - i;
      auto clip = n->digit(k);
      EXPECT_FLOAT_EQ(clip->x, w * static_cast<float>(i)) << "digit " << k;
      const char want = c.shown[static_cast<size_t>(i)];
      EXPECT_EQ(clip->visible, want != '-') << "digit " << k;
      if (want != '-') {
        EXPECT_EQ(clip->texture(), digitPictures[static_cast<size_t>(want - '0')]);
      }
    }
  }
}

TEST_F(CustomNumObjTest, BuiltOnTheStageAndDestroyed) {
  auto n = std::make_shared<CustomNumObj>(3, digitPictures);
  n->num(42);
  EXPECT_EQ(n->inner(), nullptr);
  EXPECT_EQ(n->numChildren(), 0);
  app->stage().addChild(n);
  ASSERT_TRUE(n->inner());
  EXPECT_EQ(n->num(), 42);
  // Digit 1 is the tens place, so 42 shows a 4 there.
  EXPECT_EQ(n->digit(1)->texture(), digitPictures[4]);

  // Holding the clip keeps it alive after the display lets go of it, so its disposal can still be
  // checked.
  auto clip = n->digit(0);
  n->destroy();
  EXPECT_EQ(n->numChildren(), 0);
  EXPECT_TRUE(clip->isDisposed());
  n->num(7);  // an emptied display takes numbers without drawing
  EXPECT_EQ(n->num(), 7);
}

}  // namespace
}  // namespace game::testing
