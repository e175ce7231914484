#pragma once
// Eight by eight cells laid over a rectangle, each marked once when a stamp overlaps it. The peelers
// judge the skin taken off and the cream steps the cream spread by these cells, one rectangle test
// per cell and stamp, instead of counting pixels of their render textures.

#include <array>
#include <functional>

#include "runtime/display/Geometry.h"

namespace game {

class CoverGrid {
 public:
  static constexpr int COLS = 8, ROWS = 8, COUNT = COLS * ROWS;

  /// Lays the cells over `area`: cell i is in column i mod 8 and row i / 8. Clears every mark.
  void measure(const rt::Rect& area);
  /// Clears every mark; the cells stay where they are.
  void clear();

  rt::Rect cellRect(int index) const;
  bool marked(int index) const { return index >= 0 && index < COUNT && _marked[index]; }
  int markedCount() const { return _count; }

  /// Visits, in index order, every cell whose rectangle overlaps `stamp` (rectangles that only touch
  /// at an edge do not overlap), marks it, and calls `visit(index, fresh)` where `fresh` tells whether
  /// this stamp marked it. Returns the number of cells this stamp marked.
  int stamp(const rt::Rect& stamp, const std::function<void(int index, bool fresh)>& visit = {});

 private:
  rt::Rect _area;
  std::array<bool, COUNT> _marked{};
  int _count = 0;
};

}  // namespace game
