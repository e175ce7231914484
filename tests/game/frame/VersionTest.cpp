// Version texts compared part by part, for the update check and the notices' window.

#include "game/util/Version.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(Version, ComparesPartByPartAsNumbers) {
  struct Case {
    const char *a, *b;
    int sign;
  };
  const Case cases[] = {
      {"1.10", "1.9", 1},     // as numbers 1.10 < 1.9; as versions it is newer
      {"1.9", "1.10", -1},    //
      {"1.13", "1.13", 0},    //
      {"1.13.0", "1.13", 0},  // a missing part counts as 0
      {"1.13.1", "1.13", 1},  //
      {"2", "1.99", 1},       //
      {"1.2b", "1.2", 0},     // a part's leading digits are its number
      {"", "0", 0},           //
  };
  for (const Case& c : cases) {
    const int got = Version::compare(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(Version, OnlyDigitsAndSingleDotsAreAVersion) {
  for (const char* text : {"1", "1.13", "1.13.0", "10.0.12"}) EXPECT_TRUE(Version::valid(text)) << text;
  for (const char* text : {"", "new", "1..2", ".1", "1.", "1.13b", "-1", "1e3"})
    EXPECT_FALSE(Version::valid(text)) << text;
}

}  // namespace
}  // namespace game::testing
