#pragma once

#include <vector>

namespace assetgen {

/// Places rectangles on as few pages of at most maxSide x maxSide as a shelf packer manages, in a
/// deterministic order (tallest first, ties by input order). Pictures are kept `padding` pixels apart
/// so linear filtering never bleeds a neighbour into a region's edge.
class AtlasPacker {
 public:
  struct Placement {
    int page = 0, x = 0, y = 0;
  };
  struct Page {
    int width = 0, height = 0;
  };

  explicit AtlasPacker(int maxSide = 2048, int padding = 2) : _maxSide(maxSide), _padding(padding) {}

  /// One placement per size, in the order given. Throws std::invalid_argument for a rectangle that
  /// cannot fit a page at all.
  std::vector<Placement> pack(const std::vector<std::pair<int, int>>& sizes);
  const std::vector<Page>& pages() const { return _pages; }

 private:
  std::vector<Placement> shelve(const std::vector<std::pair<int, int>>& sizes, int pageWidth);

  int _maxSide, _padding;
  std::vector<Page> _pages;
};

}  // namespace assetgen
