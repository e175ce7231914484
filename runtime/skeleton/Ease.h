#pragma once
// Easing of skeleton keys, by the names of the tween easing set, plus "step" (hold the value).

#include <string_view>

#include "runtime/anim/Transitions.h"

namespace rt {

using EaseFunction = Transition;

struct Ease {
  static float linear(float t) { return t; }

  /// The curve of `name`, or null for "step" (hold the value until the next key). Throws
  /// std::invalid_argument for a name that is no easing, so a typo in a file is reported, not ignored.
  static EaseFunction byName(std::string_view name);
};

}  // namespace rt
