/*
 * Keeps a running count beside the marks, so the covered share can be read without a scan; stamp()
 * raises both together and clear() resets both.
 */
#include "game/cook/tool/CoverGrid.h"

namespace game {

void CoverGrid::measure(const rt::Rect& area) {
  _area = area;
  clear();
}

void CoverGrid::clear() {
  _marked.fill(false);
  _count = 0;
}

// With an area of 80 by 40 at the origin, a cell is 10 by 5 and index 10 is column 2, row 1, at
// (20, 5).
rt::Rect CoverGrid::cellRect(int index) const {
  const float w = _area.width / COLS, h = _area.height / ROWS;
  return {_area.x + static_cast<float>(index % COLS) * w, _area.y + static_cast<float>(index / COLS) * h, w,
          h};
}

int CoverGrid::stamp(const rt::Rect& stampRect, const std::function<void(int, bool)>& visit) {
  int fresh = 0;
  for (int i = 0; i < COUNT; ++i) {
    if (!cellRect(i).intersects(stampRect)) continue;
    const bool isNew = !_marked[i];
    if (isNew) {
      _marked[i] = true;
      ++_count;
      ++fresh;
    }
    if (visit) visit(i, isNew);
  }
  return fresh;
}

}  // namespace game
