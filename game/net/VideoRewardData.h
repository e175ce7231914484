#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObject.h"

namespace game {

/// What a rewarded video hands along: for "unlock" the callback gets `args` (the item to unlock); for
/// "char" it gets `args` as [category, number, cell] of the item to try on. `target` is the screen
/// object the reward acts on (the topping icon, the item's cell), when there is one: a reward whose
/// target has gone (disposed, or off the stage with the screen that was left) is dropped, never run.
struct VideoRewardData {
  std::function<void(const nlohmann::json& args)> callback;
  nlohmann::json args;
  std::weak_ptr<rt::DisplayObject> target{};
  bool hasTarget = false;

  void setTarget(const std::shared_ptr<rt::DisplayObject>& object) {
    target = object;
    hasTarget = static_cast<bool>(object);
  }
  /// The target is gone: the reward can no longer reach what it was for.
  bool targetGone() const {
    if (!hasTarget) return false;
    std::shared_ptr<rt::DisplayObject> t = target.lock();
    return !t || !t->stage();
  }
};

}  // namespace game
