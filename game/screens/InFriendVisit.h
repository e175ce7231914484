#pragma once
// One visit of a friend's kitchen as the game server hears of it: the like (once, never on a visit
// from the kitchen ranking), the dishes left and washed, and what has been reported already.
//
// A visit is reported when it is left (back, the next kitchen, a kitchen opened in its place): the
// report carries what the server has not heard yet, so leaving a visit that stayed on screen after an
// empty batch of kitchens sends nothing more unless more dishes were washed since.

#include <optional>

namespace game {

class InFriendVisit {
 public:
  /// What `saveFriLike` of the game-service client is sent.
  struct Report {
    int idx;
    int wash;
    int like;  // 1 when the like was given
    bool operator==(const Report&) const = default;
  };
  /// Most dishes a friend's kitchen holds.
  static constexpr int MAX_DISHES = 5;
  /// Dishes a random kitchen shows for a draw `r` in [0, 1): floor(r x 10), none above 5.
  static int dishesFor(double r);

  /// Starts a new visit of kitchen `idx`; a visit from the ranking has no like and no dishes.
  void open(int idx, bool fromRanking, int dishes);
  /// Gives the like; true when it was given now.
  bool like();
  /// Washes one dish; true when there was one left.
  bool wash();
  /// What the server has not heard of this visit yet, marked as heard; nothing when there is nothing
  /// new or the visit came from the ranking.
  std::optional<Report> takeReport();

  bool likeFlag() const { return _likeFlag; }
  bool fromRanking() const { return _fromRanking; }
  int dishesLeft() const { return _dishes; }
  int dishesWashed() const { return _washed; }
  int idx() const { return _idx; }

 private:
  int _idx = 0;
  bool _fromRanking = false;
  bool _likeFlag = false;
  int _dishes = 0;
  int _washed = 0;
  int _washReported = 0;
  bool _likeReported = false;
};

}  // namespace game
