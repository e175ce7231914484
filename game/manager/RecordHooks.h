#pragma once
// Where the board and friend managers reach classes that are built elsewhere: Main's device id, the
// game-service client's requests and the root's friend visit and popups. Each hook has a harmless
// default (a no-op, or the value before Main has read the device id) so the managers work before
// those classes are wired in; whoever builds one of them sets its hook once at start-up.
// Reset with every single instance (Instances::resetAll), so tests start from the defaults.

#include <functional>
#include <string>

namespace game {

class FriendData;

struct RecordHooks {
  /// `DEVICE_ID` of Main.
  std::function<std::string()> deviceId = [] { return std::string(); };
  /// `getListData` of ConnectMgr: a page of a server order (lType 0, 2, 3 or 4), from position sidx.
  std::function<void(int lType, int sidx)> getListData = [](int, int) {};
  /// `getRandFriend` of ConnectMgr: a batch of random kitchens; the reply goes to FriendMgr::setRandData.
  std::function<void()> getRandFriend = [] {};
  /// `getHouseRank` of ConnectMgr: the kitchen ranking; the reply goes to FriendMgr::setRankData.
  std::function<void()> getHouseRank = [] {};
  /// `visitFriend` of Game. The record is a copy the callee may keep.
  std::function<void(const FriendData& friendData, bool fromRanking)> visitFriend = [](const FriendData&,
                                                                                       bool) {};
  /// `showCustomPopup` of Game with a key alone ("houserank").
  std::function<void(const std::string& key)> showCustomPopup = [](const std::string&) {};

  /// The hooks of this run.
  static RecordHooks& current();
};

}  // namespace game
