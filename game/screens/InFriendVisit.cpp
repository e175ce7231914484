/*
 * Keeps the tally of one visit: open resets it, like and wash change it, and takeReport hands out
 * only what changed since the last report, so open has to come first.
 */
#include "game/screens/InFriendVisit.h"

#include <algorithm>

namespace game {

// A draw of 0.37 gives 3 dishes and 0.59 gives 5, but 0.72 gives 7, over the limit, and so none.
int InFriendVisit::dishesFor(double r) {
  const int n = static_cast<int>(r * 10);
  return n > MAX_DISHES || n < 0 ? 0 : n;
}

void InFriendVisit::open(int idx, bool fromRanking, int dishes) {
  *this = InFriendVisit();
  _idx = idx;
  _fromRanking = fromRanking;
  _likeFlag = !fromRanking;
  _dishes = fromRanking ? 0 : std::clamp(dishes, 0, MAX_DISHES);
}

bool InFriendVisit::like() {
  if (!_likeFlag) return false;
  _likeFlag = false;
  return true;
}

bool InFriendVisit::wash() {
  if (_dishes <= 0) return false;
  --_dishes;
  ++_washed;
  return true;
}

std::optional<InFriendVisit::Report> InFriendVisit::takeReport() {
  if (_fromRanking) return std::nullopt;
  const bool liked = !_likeFlag && !_likeReported;
  const int washed = _washed - _washReported;
  if (!liked && washed <= 0) return std::nullopt;
  _likeReported = _likeReported || liked;
  _washReported = _washed;
  return Report{_idx, washed, liked ? 1 : 0};
}

}  // namespace game
