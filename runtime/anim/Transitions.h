#pragma once
// Easing curves: map progress in [0, 1] to eased progress (0 -> 0, 1 -> 1). Back curves overshoot by
// 1.70158, elastic ones use period 0.3 and amplitude 1, bounce ones the usual four-arc curve.

#include <string_view>

namespace rt {

using Transition = float (*)(float);

namespace Transitions {
float linear(float t);
float easeIn(float t);
float easeOut(float t);
float easeInOut(float t);
float easeOutIn(float t);
float easeInBack(float t);
float easeOutBack(float t);
float easeInOutBack(float t);
float easeOutInBack(float t);
float easeInElastic(float t);
float easeOutElastic(float t);
float easeInOutElastic(float t);
float easeOutInElastic(float t);
float easeInBounce(float t);
float easeOutBounce(float t);
float easeInOutBounce(float t);
float easeOutInBounce(float t);
float easeInCirc(float t);
float easeOutCirc(float t);
float easeInOutCirc(float t);
/// The curve called `name` ("easeOutBack"), or null when unknown.
Transition byName(std::string_view name);
}  // namespace Transitions

}  // namespace rt
