/*
 * Places rectangles in rows, called shelves, filled left to right and stacked down a page. pack()
 * checks the sizes and chooses a page width, and shelve() does the placing, rebuilding the shared
 * page list on each attempt. The pages therefore describe the latest attempt, the same one whose
 * placements are returned.
 */
#include "tools/assetgen/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace assetgen {

std::vector<AtlasPacker::Placement> AtlasPacker::shelve(const std::vector<std::pair<int, int>>& sizes,
                                                        int pageWidth) {
  std::vector<Placement> out(sizes.size());
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first keeps the pictures on a shelf close in height, so little is lost above the
  // shorter ones.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a].second > sizes[b].second; });

  _pages.assign(1, {});
  int page = 0, x = _padding, y = _padding, shelf = 0;
  for (std::size_t i : order) {
    auto [w, h] = sizes[i];
    if (x + w + _padding > pageWidth) {  // next shelf
      y += shelf + _padding;
      x = _padding;
      shelf = 0;
    }
    if (y + h + _padding > _maxSide) {  // next page
      ++page;
      _pages.push_back({});
      x = y = _padding;
      shelf = 0;
    }
    // Stored under the input index, so the sorting does not show in the answer. With padding 2, a
    // lone 10x20 picture lands at (2, 2) on a 14x24 page.
    out[i] = {page, x, y};
    x += w + _padding;
    shelf = std::max(shelf, h);
    Page& p = _pages[page];
    p.width = std::max(p.width, x);
    p.height = std::max(p.height, y + h + _padding);
  }
  return out;
}

std::vector<AtlasPacker::Placement> AtlasPacker::pack(const std::vector<std::pair<int, int>>& sizes) {
  _pages.clear();
  std::vector<Placement> out(sizes.size());
  if (sizes.empty()) return out;
  double area = 0;
  int widest = 0;
  for (const auto& [w, h] : sizes) {
    // Padding is needed on both sides: a side of 2048 with padding 2 takes pictures up to 2044.
    if (w + 2 * _padding > _maxSide || h + 2 * _padding > _maxSide)
      throw std::invalid_argument("picture " + std::to_string(w) + "x" + std::to_string(h) +
                                  " exceeds the page");
    area += double(w + _padding) * (h + _padding);
    widest = std::max(widest, w + _padding);
  }
  // A roughly square page wastes the least; shelves waste some height, hence the margin. When that
  // width needs a second page, the full width may still fit everything on one.
  int squareWidth = std::clamp(static_cast<int>(std::ceil(std::sqrt(area * 1.15))), widest, _maxSide);
  for (int pageWidth : {squareWidth, _maxSide}) {
    out = shelve(sizes, pageWidth);
    if (_pages.size() == 1) break;
  }
  return out;
}

}  // namespace assetgen
