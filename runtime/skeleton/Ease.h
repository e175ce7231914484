#pragma once
// Easing curves for skeleton keys, by the names of the tween easing set. Each maps progress in [0, 1]
// to eased progress (0 at 0, 1 at 1; back and elastic overshoot in between).

#include <string_view>

namespace rt {

using EaseFunction = float (*)(float);

struct Ease {
  static float linear(float t) { return t; }

  /// The curve of `name`, or null for "step" (hold the value until the next key). Throws
  /// std::invalid_argument for a name that is no easing, so a typo in a file is reported, not ignored.
  static EaseFunction byName(std::string_view name);
};

}  // namespace rt
