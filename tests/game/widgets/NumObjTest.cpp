#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/objects/NumObj.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using Getter = std::shared_ptr<rt::TextureAtlas> (*)();

std::string region(const std::string& strip, int digit) {
  return strip + "000" + std::to_string(digit);
}

class NumObjTest : public GameHarness {};

// Every style draws the digit of each place from its own family and strip, spaced by the digit's
// width less the style's overlap.
TEST_F(NumObjTest, EachStyleDrawsItsStripAndOverlap) {
  struct Case {
    int style;
    Getter family;
    std::string strip;
    int overlap;
  };
  const std::vector<Case> cases = {
      {NumObj::WM, &Assets::getAtlas, "numObjWM", 4},      {NumObj::JYM, &Assets::getZelu, "numObjYM", 3},
      {NumObj::PYM, &Assets::getPopup, "numObjYM", 2},     {NumObj::PYB, &Assets::getPopup, "numObjYB", 2},
      {NumObj::PVM, &Assets::getPopup, "numObjVM", 2},     {NumObj::PWM, &Assets::getPopup, "numObjWM", 2},
      {NumObj::IWB, &Assets::getAtlas, "numObjWB", 11},    {NumObj::IRB, &Assets::getAtlas, "numObjRB", 11},
      {NumObj::PYS, &Assets::getPopup, "numObjYS", 2},     {NumObj::EYS, &Assets::getAtlasEat, "numObjYS", 2},
      {NumObj::EWS, &Assets::getAtlasEat, "numObjWSS", 2}, {NumObj::FYB, &Assets::getAtlas, "numObjYB", 3},
      {NumObj::PYM2, &Assets::getPopup2, "numObjYM", 2},
  };
  ASSERT_EQ(cases.size(), 13u);
  const int digitsOf[] = {3, 5, 1, 7, 0, 9};  // 907153 from place 0 up
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strip + " style " + std::to_string(c.style));
    NumObj n(6, c.style, true);
    n.num(907153);
    auto atlas = c.family();
    auto zero = atlas->getTexture(region(c.strip, 0));
    ASSERT_TRUE(zero) << "catalogue lacks " << c.strip;
    EXPECT_FLOAT_EQ(n.step(), zero->width() - static_cast<float>(c.overlap));
    for (int k = 0; k < 6; ++k) {
      auto clip = n.place(k);
      EXPECT_EQ(clip->texture(), atlas->getTexture(region(c.strip, digitsOf[k]))) << "place " << k;
      EXPECT_TRUE(clip->visible);
      EXPECT_FLOAT_EQ(clip->x, n.step() * static_cast<float>(5 - k));
    }
  }
}

// Which places show and where, in steps; "-" marks a hidden place. Places listed from the highest.
TEST_F(NumObjTest, LeadingZerosAndAlignment) {
  struct Case {
    int digits;
    bool zeros;
    int align;
    int value;
    std::string shown;      // the digit of each place, highest first; '-' hidden
    std::vector<float> xs;  // x of each shown place in steps, highest first
  };
  const std::vector<Case> cases = {
      {4, false, NumObj::RIGNT, 0, "---0", {3}},
      {4, false, NumObj::LEFT, 0, "---0", {0}},
      {4, false, NumObj::CENTER, 0, "---0", {1.5f}},
      {4, true, NumObj::LEFT, 25, "0025", {0, 1, 2, 3}},
      {4, false, NumObj::LEFT, 25, "--25", {0, 1}},
      {4, false, NumObj::CENTER, 25, "--25", {1, 2}},
      {4, false, NumObj::RIGNT, 25, "--25", {2, 3}},
      {2, false, NumObj::RIGNT, 345, "45", {0, 1}},
      {9, false, NumObj::RIGNT, 123456789, "123456789", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {3, false, NumObj::LEFT, -5, "--0", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.digits) + " align " +
                 std::to_string(c.align));
    NumObj n(c.digits, NumObj::PWM, c.zeros, c.align);
    n.num(9999);  // a wider number first: what it moved or showed must not stay behind
    n.num(c.value);
    size_t shown = 0;
    for (int i = 0; i < c.digits; ++i) {
      auto clip = n.place(c.digits - 1 - i);
      const char want = c.shown[static_cast<size_t>(i)];
      EXPECT_EQ(clip->visible, want != '-') << "place " << c.digits - 1 - i;
      if (want == '-') continue;
      EXPECT_EQ(clip->currentFrame(), want - '0');
      ASSERT_LT(shown, c.xs.size());
      EXPECT_FLOAT_EQ(clip->x, n.step() * c.xs[shown++]);
    }
    EXPECT_EQ(shown, c.xs.size());
    EXPECT_EQ(n.num(), c.value);
  }
}

// The top bar counts its gold up: the digits run through the numbers between and land on the total,
// also past the range a float carries exactly, and a new count takes over from a running one.
TEST_F(NumObjTest, CountRunsOnTheClockAndEndsExactly) {
  NumObj n(9, NumObj::WM, false);
  n.num(100);
  n.countTo(1100, 0.3);
  advance(0.15);
  EXPECT_GT(n.num(), 100);
  EXPECT_LT(n.num(), 1100);
  advance(0.2);
  EXPECT_EQ(n.num(), 1100);

  n.countTo(123456789, 0.3);
  advance(0.1);
  n.countTo(987654321, 0.3);
  advance(0.4);
  EXPECT_EQ(n.num(), 987654321);
  EXPECT_EQ(n.place(8)->currentFrame(), 9);
  EXPECT_EQ(n.place(0)->currentFrame(), 1);

  // The property is there for a plain tween too.
  n.num(10);
  app->juggler().tween(n, 0.2, {{"num", 40.f}});
  advance(0.3);
  EXPECT_EQ(n.num(), 40);
}

// A shorter count started while a longer one runs takes the number over for good: the first count
// must not land its own total when its time is up.
TEST_F(NumObjTest, ALaterCountIsNotUndoneWhenTheEarlierOneEnds) {
  NumObj n(5, NumObj::WM, false);
  n.num(0);
  n.countTo(1000, 2.0);
  advance(0.2);
  n.countTo(300, 0.5);
  advance(0.6);
  EXPECT_EQ(n.num(), 300);
  advance(2.0);  // well past the end of the first count
  EXPECT_EQ(n.num(), 300);
  EXPECT_FALSE(app->juggler().containsTweens(&n));
}

TEST_F(NumObjTest, DisposeFreesTheDigits) {
  auto n = std::make_shared<NumObj>(4, NumObj::PYM, false);
  auto clip = n->place(0);
  n->dispose();
  EXPECT_EQ(n->numChildren(), 0);
  EXPECT_EQ(n->place(0), nullptr);
  EXPECT_TRUE(clip->isDisposed());
}

}  // namespace
}  // namespace game::testing
