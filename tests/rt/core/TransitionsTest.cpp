/*
 * Checks named easing curves against fixed values, and that each of them starts at 0 and ends at
 * 1.
 */
#include <gtest/gtest.h>

#include "runtime/anim/Transitions.h"

using namespace rt;

// Combined curves squeeze two halves into one: easeInOut at 0.25 is half of easeIn at 0.5, so
// 0.125 / 2 = 0.0625. The second half adds 0.5, so easeOutInBack at 0.75 is 0.5 - 0.0876975 / 2 =
// 0.45615125. Back and elastic curves may leave the range 0..1 in between.
TEST(Transitions, StandardCurvesAtChosenTimes) {
  struct Case {
    const char* name;
    float t, expected;
  };
  // Values worked out by hand from the textbook formulas (back s = 1.70158, elastic p = 0.3).
  const Case cases[] = {
      {"linear", 0.3f, 0.3f},
      {"easeIn", 0.5f, 0.125f},
      {"easeOut", 0.5f, 0.875f},
      {"easeInOut", 0.25f, 0.0625f},
      {"easeOutIn", 0.25f, 0.4375f},
      {"easeInBack", 0.5f, -0.0876975f},
      {"easeOutBack", 0.5f, 1.0876975f},
      {"easeInOutBack", 0.25f, -0.04384875f},
      {"easeOutInBack", 0.75f, 0.45615125f},
      {"easeInElastic", 0.5f, -0.015625f},
      {"easeOutElastic", 0.5f, 1.015625f},
      {"easeInOutElastic", 0.75f, 1.0078125f},
      {"easeOutInElastic", 0.25f, 0.5078125f},
      {"easeOutBounce", 0.2f, 0.3025f},
      {"easeOutBounce", 0.5f, 0.765625f},
      {"easeOutBounce", 0.9f, 0.988125f},
      {"easeInBounce", 0.5f, 0.234375f},
      {"easeInOutBounce", 0.25f, 0.1171875f},
      {"easeOutInBounce", 0.25f, 0.3828125f},
      {"easeInCirc", 0.5f, 0.1339746f},
      {"easeOutCirc", 0.5f, 0.8660254f},
      {"easeInOutCirc", 0.25f, 0.0669873f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transition f = Transitions::byName(c.name);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f(c.t), c.expected, 1e-5);
    EXPECT_NEAR(f(0), 0, 1e-6);
    EXPECT_NEAR(f(1), 1, 1e-6);
  }
  // An unknown name gives null instead of a default curve, so callers can tell a misspelt one.
  EXPECT_EQ(Transitions::byName("noSuchCurve"), nullptr);
}
