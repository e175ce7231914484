#pragma once
// The gestures that cook a cake as a player cooks it, for headless sessions (the fragments are read
// by Fragments.h); a cake whose recipe has a scene without gestures fails the test.

#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/Fragments.h"
#include "tests/e2e/Session.h"

namespace e2e {

/// One cake for the customer who has ordered: the plate, the cake menu, each scene of the recipe.
inline std::string cakeOf(int dish) {
  std::string missing;
  const std::string script = cakeGestures(dish, -1, &missing);
  EXPECT_TRUE(missing.empty()) << "no gestures for scenes" << missing << " of cake " << dish;
  return script;
}

}  // namespace e2e
