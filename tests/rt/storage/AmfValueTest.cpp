/*
 * Checks the in-memory AMF3 value type without encoding anything: how numbers are read, how trees
 * are copied and compared, and how an object files its members. The tests share no state. Single
 * members are read back with a fallback of 0, which no test expects, so a lost member cannot pass
 * for a right answer.
 */
#include "runtime/storage/AmfValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using rt::amf3::AmfArray;
using rt::amf3::AmfObject;
using rt::amf3::AmfValue;

// Saved numbers come back as integers or doubles; readers take either, and anything that is not a
// whole number in range falls back instead of being cast (which would be undefined).
TEST(AmfValue, NumbersReadAsEitherForm) {
  struct Case {
    AmfValue value;
    std::int64_t integer;
    double number;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 9223372036854775808.0 is 2^63, one more than the largest int64, so integerOr falls back
  // although the double is whole.
  const Case cases[] = {
      {12, 12, 12},
      {5000.0, 5000, 5000},
      {double(1 << 29), 1 << 29, double(1 << 29)},
      {1.5, -1, 1.5},
      {1e300, -1, 1e300},
      {9223372036854775808.0, -1, 9223372036854775808.0},
      {-inf, -1, -inf},
      {std::numeric_limits<double>::quiet_NaN(), -1, -7},
      {"12", -1, -7},
      {AmfValue::null(), -1, -7},
      {true, -1, -7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.integerOr(-1), c.integer);
    const double n = c.value.numberOr(-7);
    // NaN is unequal even to itself, so EXPECT_EQ cannot compare it; the type is checked instead.
    if (std::isnan(n)) {
      EXPECT_EQ(c.value.type(), rt::amf3::AmfType::Double);
    } else {
      EXPECT_EQ(n, c.number);
    }
  }
}

TEST(AmfValue, CopiesAreIndependentTrees) {
  AmfObject inner;
  inner.set("n", 1);
  AmfValue a(AmfArray({inner}));
  AmfValue b = a;
  // The change is made two levels down, so a copy that shared its nested objects would alter `a`
  // too.
  b.array()->dense[0].object()->set("n", 2);
  EXPECT_EQ(a.array()->dense[0].object()->get("n").integerOr(0), 1);
  EXPECT_NE(a, b);
  b = a;
  EXPECT_EQ(a, b);
}

TEST(AmfValue, ObjectMembersAreFoundAndReplacedByName) {
  AmfObject dyn;
  dyn.set("gold", 1);
  dyn.set("gold", 2);
  EXPECT_EQ(dyn.dynamicMembers.size(), 1u);
  EXPECT_EQ(dyn.get("gold").integerOr(0), 2);
  EXPECT_TRUE(dyn.get("missing").isUndefined());

  AmfObject sealed;
  sealed.className = "FashionSet";
  sealed.dynamic = false;
  sealed.set("CATE_CAP", -1);
  EXPECT_EQ(sealed.sealed.size(), 1u);
  EXPECT_TRUE(sealed.dynamicMembers.empty());
  EXPECT_EQ(sealed.get("CATE_CAP").integerOr(0), -1);
}
