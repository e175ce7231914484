#include "game/screens/InFriend.h"

#include "runtime/trace/Trace.h"

namespace game {

void InFriend::setFriendData(const FriendData& friendData, bool fromRanking) {
  _friend = friendData;
  _fromRanking = fromRanking;
  rt::trace("placeholder", "InFriend.setFriendData " + friendData.id() + " (not built yet)");
}

}  // namespace game
