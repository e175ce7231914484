#pragma once
// List and geometry helpers of the maker's kit, and the capture of a stage rectangle into a bitmap
// (screenshots, the dish photo, the heroine's thumbnail). Class-wide only.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "runtime/app/Random.h"
#include "runtime/display/Bitmap.h"

namespace rt {
class DisplayObject;
}

namespace game {

class TezUtil {
 public:
  TezUtil() = delete;

  /// n swaps of two positions drawn independently from rt::random() (they may be equal): not a
  /// uniform permutation, but the order the game has always dealt. Lists of 0 or 1 stay as they are.
  template <class T>
  static void shuffle(std::vector<T>& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      size_t a = std::min(n - 1, static_cast<size_t>(rt::random() * n));
      size_t b = std::min(n - 1, static_cast<size_t>(rt::random() * n));
      std::swap(list[a], list[b]);
    }
  }

  /// Removes the first element equal to `value`, if any.
  template <class T, class V>
  static void find_delete(std::vector<T>& list, const V& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
  }

  static double getDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
  }

  /// The rectangle (x, y, w, h) of `stage` as rendered at one pixel per stage unit, as an opaque
  /// w x h bitmap laid over the stage's colour (black when `stage` is not a stage), so what nothing
  /// covers shows that colour. Without a display (rt::Renderer::primary() null, as in logic tests)
  /// the result is an empty bitmap. The caller owns it. Not from inside a draw.
  static rt::Bitmap PrismCapture(const rt::DisplayObject& stage, double x, double y, double w, double h);
};

}  // namespace game
