#include "runtime/skeleton/Ease.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace rt {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

float inCubic(float t) {
  return t * t * t;
}
float outCubic(float t) {
  return 1 - inCubic(1 - t);
}
float inBack(float t) {
  return t * t * (2.70158f * t - 1.70158f);
}
float outBack(float t) {
  return 1 - inBack(1 - t);
}
float inElastic(float t) {
  if (t <= 0 || t >= 1) return t;
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * 2 * pi / 0.3f);
}
float outElastic(float t) {
  return 1 - inElastic(1 - t);
}
float outBounce(float t) {
  const float s = 7.5625f, p = 2.75f;
  if (t < 1 / p) return s * t * t;
  if (t < 2 / p) return t -= 1.5f / p, s * t * t + 0.75f;
  if (t < 2.5f / p) return t -= 2.25f / p, s * t * t + 0.9375f;
  return t -= 2.625f / p, s * t * t + 0.984375f;
}
float inBounce(float t) {
  return 1 - outBounce(1 - t);
}
float inCirc(float t) {
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float outCirc(float t) {
  return 1 - inCirc(1 - t);
}

template <EaseFunction In, EaseFunction Out>
float inOut(float t) {
  return t < 0.5f ? In(t * 2) / 2 : Out(t * 2 - 1) / 2 + 0.5f;
}
template <EaseFunction In, EaseFunction Out>
float outIn(float t) {
  return t < 0.5f ? Out(t * 2) / 2 : In(t * 2 - 1) / 2 + 0.5f;
}

struct Named {
  std::string_view name;
  EaseFunction fn;
};

constexpr Named kEasings[] = {
    {"linear", Ease::linear},
    {"easeIn", inCubic},
    {"easeOut", outCubic},
    {"easeInOut", inOut<inCubic, outCubic>},
    {"easeOutIn", outIn<inCubic, outCubic>},
    {"easeInBack", inBack},
    {"easeOutBack", outBack},
    {"easeInOutBack", inOut<inBack, outBack>},
    {"easeOutInBack", outIn<inBack, outBack>},
    {"easeInElastic", inElastic},
    {"easeOutElastic", outElastic},
    {"easeInOutElastic", inOut<inElastic, outElastic>},
    {"easeOutInElastic", outIn<inElastic, outElastic>},
    {"easeInBounce", inBounce},
    {"easeOutBounce", outBounce},
    {"easeInOutBounce", inOut<inBounce, outBounce>},
    {"easeOutInBounce", outIn<inBounce, outBounce>},
    {"easeInCirc", inCirc},
    {"easeOutCirc", outCirc},
    {"easeInOutCirc", inOut<inCirc, outCirc>},
};

}  // namespace

EaseFunction Ease::byName(std::string_view name) {
  if (name == "step") return nullptr;
  for (const Named& e : kEasings)
    if (e.name == name) return e.fn;
  throw std::invalid_argument("unknown easing \"" + std::string(name) + "\"");
}

}  // namespace rt
