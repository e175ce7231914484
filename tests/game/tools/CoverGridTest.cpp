// The eight by eight cells the peelers and the cream steps count.

#include <gtest/gtest.h>

#include <vector>

#include "game/cook/tool/CoverGrid.h"

namespace game::testing {
namespace {

TEST(CoverGridTest, CellsAreLaidRowByRowAndCountOnce) {
  CoverGrid grid;
  grid.measure({100, 200, 80, 40});  // cells of 10 x 5
  EXPECT_EQ(grid.cellRect(0), (rt::Rect{100, 200, 10, 5}));
  EXPECT_EQ(grid.cellRect(9), (rt::Rect{110, 205, 10, 5}));
  EXPECT_EQ(grid.cellRect(63), (rt::Rect{170, 235, 10, 5}));

  std::vector<std::pair<int, bool>> seen;
  auto visit = [&](int i, bool fresh) { seen.emplace_back(i, fresh); };
  // A stamp over the corner where four cells meet marks them in index order.
  EXPECT_EQ(grid.stamp({105, 202, 10, 5}, visit), 4);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {8, true}, {9, true}}));
  // Stamping again visits them but marks nothing.
  seen.clear();
  EXPECT_EQ(grid.stamp({105, 202, 10, 5}, visit), 0);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].second);
  EXPECT_EQ(grid.markedCount(), 4);

  // Touching an edge is no overlap; a stamp outside the area marks nothing.
  EXPECT_EQ(grid.stamp({180, 200, 10, 10}), 0);
  EXPECT_EQ(grid.stamp({90, 190, 10, 10}), 0);
  EXPECT_EQ(grid.stamp({0, 0, 1000, 1000}), 60);
  EXPECT_EQ(grid.markedCount(), CoverGrid::COUNT);

  grid.clear();
  EXPECT_EQ(grid.markedCount(), 0);
  EXPECT_FALSE(grid.marked(0));
}

}  // namespace
}  // namespace game::testing
