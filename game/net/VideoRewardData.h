#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace game {

/// What a rewarded video hands along: for "unlock" the callback gets `args` (the item to unlock); for
/// "char" it gets `args` as [category, number, cell] of the item to try on.
struct VideoRewardData {
  std::function<void(const nlohmann::json& args)> callback;
  nlohmann::json args;
};

}  // namespace game
