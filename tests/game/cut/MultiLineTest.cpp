// The cutters with three guides of their own: cuts in any order spread the four pictures, one cut a
// touch, each guide once, one callback 0.5 s after the third cut.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/cook/cut/MultiLineObj.h"
#include "tests/game/cut/CutFixture.h"

namespace game::testing {
namespace {

using C = CutTemplete;

class MultiLineTest : public CutFixture {
 protected:
  rt::Point guideAt(const MultiLineObj& obj, size_t i) {
    const auto& g = obj.guides()[i];
    return obj.localToGlobal({g->x, g->y});
  }
};

TEST_F(MultiLineTest, CutsInAnyOrderSpreadThePictures) {
  const std::vector<std::array<size_t, 3>> orders = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {1, 2, 0}};
  for (int id : {C::BACON, C::BREAD}) {
    SCOPED_TRACE(C::className(id));
    auto step = driver({id});
    auto obj = std::dynamic_pointer_cast<MultiLineObj>(step->cutter(id));
    ASSERT_TRUE(obj);
    const float swipe = obj->row().swipe;
    int round = 0;
    for (const auto& order : orders) {
      SCOPED_TRACE(::testing::PrintToString(order));
      CookObj::progressObj->init();
      step->showFood(id);
      EXPECT_FALSE(obj->guides()[0]->visible);
      frames(20);
      ASSERT_TRUE(obj->listening());
      EXPECT_TRUE(obj->guides()[2]->visible);
      EXPECT_TRUE(C::dirArrow->visible);
      EXPECT_FLOAT_EQ(C::dirArrow->x, 80);
      if (id == C::BACON) {
        EXPECT_FLOAT_EQ(guideAt(*obj, 0).x, 170);
        EXPECT_FLOAT_EQ(guideAt(*obj, 2).y, 530);
      }

      // Down by exactly the threshold, up or sideways over a guide do not cut.
      for (rt::Point m : {rt::Point{0, swipe}, rt::Point{0, -10}, rt::Point{10, 0}}) {
        const rt::Point g = guideAt(*obj, order[0]);
        strokeTo(g.x, g.y, m.x, m.y);
        release();
      }
      ASSERT_EQ(obj->cutCnt(), 0);

      for (size_t k = 0; k < 3; ++k) {
        const size_t i = order[k];
        const rt::Point g = guideAt(*obj, i);
        strokeTo(g.x, g.y, 0, swipe + 1);
        ASSERT_EQ(obj->cutCnt(), static_cast<int>(k + 1));
        EXPECT_FLOAT_EQ(obj->guides()[i]->x, C::PARKED_X);
        EXPECT_NEAR(C::cutAni->x, g.x, 2);  // the previous cut's squash still springs back
        EXPECT_FALSE(C::dirArrow->visible);
        // Still down: sliding on to the other guides cuts nothing more.
        for (size_t j = 0; j < 3; ++j) {
          if (obj->guides()[j]->x == C::PARKED_X) continue;
          const rt::Point o = guideAt(*obj, j);
          move(o.x - finger.fx, o.y - finger.fy + swipe + 1);
        }
        EXPECT_EQ(obj->cutCnt(), static_cast<int>(k + 1));
        // The guide just cut cannot be cut again.
        release();
        strokeTo(g.x, g.y, 0, swipe + 1);
        release();
        EXPECT_EQ(obj->cutCnt(), static_cast<int>(k + 1));
        frames(8);
        if (k == 0 && i == 1) {  // the outer guides moved with their pictures
          EXPECT_FLOAT_EQ(obj->guides()[0]->x, obj->row().guides[0].x - 5);
          EXPECT_FLOAT_EQ(obj->guides()[2]->x, obj->row().guides[2].x + 5);
          EXPECT_FLOAT_EQ(obj->parts()[1]->x, obj->row().parts[1].x - 5);
          EXPECT_FLOAT_EQ(obj->parts()[2]->x, obj->row().parts[2].x + 5);
        }
      }
      const double last = now() - 12 / 60.0;
      constexpr float spread[] = {-15, -5, 5, 15};
      for (size_t p = 0; p < 4; ++p)
        EXPECT_FLOAT_EQ(obj->parts()[p]->x, obj->row().parts[p].x + spread[p]) << p;
      EXPECT_FALSE(obj->listening());
      EXPECT_EQ(CookObj::progressObj->count(), 3);
      EXPECT_EQ(CookObj::progressObj->done(), 1);
      frames(40);
      ++round;
      ASSERT_EQ(step->calls.size(), static_cast<size_t>(round));
      EXPECT_NEAR(step->calls.back() - last, 0.5, 2.5 / 60);
      EXPECT_EQ(pieces(), 0);
    }
    step->destroyObj();
    step->removeFromParent();
  }
}

}  // namespace
}  // namespace game::testing
