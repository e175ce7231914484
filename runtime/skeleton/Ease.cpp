/*
 * Turns an easing name into its curve, testing step first because null from Transitions means
 * unknown.
 */
#include "runtime/skeleton/Ease.h"

#include <stdexcept>
#include <string>

namespace rt {

EaseFunction Ease::byName(std::string_view name) {
  if (name == "step") return nullptr;
  if (EaseFunction fn = Transitions::byName(name)) return fn;
  throw std::invalid_argument("unknown easing \"" + std::string(name) + "\"");
}

}  // namespace rt
