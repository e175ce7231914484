#pragma once
// Fixing the game's random draws for a test: the first seed whose draws make a condition true.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "runtime/app/Random.h"

namespace game::testing {

/// Seeds the random source with the first seed whose draws make `wanted` true, and seeds it again so
/// the code under test meets the same draws.
inline void seedWhere(const std::function<bool()>& wanted) {
  for (std::uint64_t seed = 1; seed < 100000; ++seed) {
    rt::seedRandom(seed);
    if (wanted()) {
      rt::seedRandom(seed);
      return;
    }
  }
  FAIL() << "no seed found";
}

}  // namespace game::testing
