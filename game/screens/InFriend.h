#pragma once
// PLACEHOLDER until the friend's kitchen is built: the labelled placeholder screen under the friend's
// kitchen's names, keeping the friend the root hands over for the next entry.

#include <optional>

#include "game/manager/FriendData.h"
#include "game/screens/PlaceholderScreen.h"

namespace game {

class InFriend : public PlaceholderScreen {
 public:
  explicit InFriend(Game& game) : PlaceholderScreen(game, "InFriend", "friend") {}

  /// Keeps both for the next initialize.
  void setFriendData(const FriendData& friendData, bool fromRanking);
  const std::optional<FriendData>& friendData() const { return _friend; }
  bool fromRanking() const { return _fromRanking; }

 private:
  std::optional<FriendData> _friend;
  bool _fromRanking = false;
};

}  // namespace game
