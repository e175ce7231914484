/*
 * Easing curves that turn a progress t from 0 to 1 into a value that also starts at 0 and ends at
 * 1. The two-part curves are built by combined() from an in and an out curve, and byName() looks a
 * curve up by text. Back and elastic curves leave the 0 to 1 range on the way, so users of the
 * result must accept that.
 */
#include "runtime/anim/Transitions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace rt::Transitions {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kPeriod = 0.3f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The first half runs `first` at double speed, the second half `second`.
float combined(Transition first, Transition second, float t) {
  // The halves meet at 0.5 because the curves start at 0 and end at 1. For easeInOut, t = 0.25
  // gives 0.5 * 0.125 = 0.0625 and t = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
  return t < 0.5f ? 0.5f * first(t * 2) : 0.5f * second((t - 0.5f) * 2) + 0.5f;
}
}  // namespace

float linear(float t) {
  return t;
}
float easeIn(float t) {
  return t * t * t;
}
float easeOut(float t) {
  float i = t - 1;
  return i * i * i + 1;
}
float easeInOut(float t) {
  return combined(easeIn, easeOut, t);
}
float easeOutIn(float t) {
  return combined(easeOut, easeIn, t);
}

// Dips to about -0.1 near t = 0.42 before rising.
float easeInBack(float t) {
  return t * t * ((kBack + 1) * t - kBack);
}
float easeOutBack(float t) {
  float i = t - 1;
  return i * i * ((kBack + 1) * i + kBack) + 1;
}
float easeInOutBack(float t) {
  return combined(easeInBack, easeOutBack, t);
}
float easeOutInBack(float t) {
  return combined(easeOutBack, easeInBack, t);
}

float easeInElastic(float t) {
  if (t == 0 || t == 1) return t;
  float i = t - 1;
  return -std::pow(2.0f, 10 * i) * std::sin((i - kPeriod / 4) * kTwoPi / kPeriod);
}
float easeOutElastic(float t) {
  // The ends are returned exactly: the formula gives about 1.0005 at t = 1, which would leave a
  // property off its target.
  if (t == 0 || t == 1) return t;
  // The swing halves every 0.1 of t; at t = 0.15 the value is about 1.35.
  return std::pow(2.0f, -10 * t) * std::sin((t - kPeriod / 4) * kTwoPi / kPeriod) + 1;
}
float easeInOutElastic(float t) {
  return combined(easeInElastic, easeOutElastic, t);
}
float easeOutInElastic(float t) {
  return combined(easeOutElastic, easeInElastic, t);
}

// Four arcs of one parabola, each shifted to its own low point and raised so that neighbours meet
// at 1. At t = 1.5 / 2.75 the second arc is at its lowest, 0.75.
float easeOutBounce(float t) {
  constexpr float s = 7.5625f, p = 2.75f;
  if (t < 1 / p) return s * t * t;
  if (t < 2 / p) {
    t -= 1.5f / p;
    return s * t * t + 0.75f;
  }
  if (t < 2.5f / p) {
    t -= 2.25f / p;
    return s * t * t + 0.9375f;
  }
  t -= 2.625f / p;
  return s * t * t + 0.984375f;
}
float easeInBounce(float t) {
  return 1 - easeOutBounce(1 - t);
}
float easeInOutBounce(float t) {
  return combined(easeInBounce, easeOutBounce, t);
}
float easeOutInBounce(float t) {
  return combined(easeOutBounce, easeInBounce, t);
}

float easeInCirc(float t) {
  // Clamped because a t slightly above 1 would make the root NaN.
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float easeOutCirc(float t) {
  float i = t - 1;
  return std::sqrt(std::max(0.0f, 1 - i * i));
}
float easeInOutCirc(float t) {
  return combined(easeInCirc, easeOutCirc, t);
}

// Matches the exact, case-sensitive name; an unknown one gives null, so check before calling the
// result.
Transition byName(std::string_view name) {
  static constexpr std::pair<std::string_view, Transition> kAll[] = {
      {"linear", linear},
      {"easeIn", easeIn},
      {"easeOut", easeOut},
      {"easeInOut", easeInOut},
      {"easeOutIn", easeOutIn},
      {"easeInBack", easeInBack},
      {"easeOutBack", easeOutBack},
      {"easeInOutBack", easeInOutBack},
      {"easeOutInBack", easeOutInBack},
      {"easeInElastic", easeInElastic},
      {"easeOutElastic", easeOutElastic},
      {"easeInOutElastic", easeInOutElastic},
      {"easeOutInElastic", easeOutInElastic},
      {"easeInBounce", easeInBounce},
      {"easeOutBounce", easeOutBounce},
      {"easeInOutBounce", easeInOutBounce},
      {"easeOutInBounce", easeOutInBounce},
      {"easeInCirc", easeInCirc},
      {"easeOutCirc", easeOutCirc},
      {"easeInOutCirc", easeInOutCirc},
  };
  for (const auto& [n, f] : kAll) {
    if (n == name) return f;
  }
  return nullptr;
}

}  // namespace rt::Transitions
