#pragma once
// A fresh board and friend manager on the harness's platform, with every outside hook recording.

#include <string>
#include <utility>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/RecordHooks.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class FakeBoard : public BoardMgr::BoardView {
 public:
  struct Drawn {
    int order;
    std::vector<std::shared_ptr<BoardData>> page;
    int total;
  };
  void setList(int order, const std::vector<std::shared_ptr<BoardData>>& page, int total) override {
    drawn.push_back({order, page, total});
  }
  void setNowType(int order) override { nowType = order; }
  bool visible() const override { return shown; }

  bool shown = true;
  int nowType = -1;
  std::vector<Drawn> drawn;
};

class RecordsFixture : public GameHarness {
 protected:
  RecordsFixture() {
    RecordHooks& h = RecordHooks::current();
    h.deviceId = [] { return std::string("my-device"); };
    h.getListData = [this](int lType, int sidx) { listRequests.emplace_back(lType, sidx); };
    h.getRandFriend = [this] { ++friendRequests; };
    h.getHouseRank = [this] { ++rankRequests; };
    h.visitFriend = [this](const FriendData& f, bool fromRanking) {
      visits.push_back(f);
      EXPECT_FALSE(fromRanking);
    };
    h.showCustomPopup = [this](const std::string& key) { popups.push_back(key); };
    BoardMgr::getInstance().init(&board, nullptr);
    FriendMgr::getInstance().init(nullptr);
  }

  BoardMgr& boards() { return BoardMgr::getInstance(); }
  FriendMgr& friends() { return FriendMgr::getInstance(); }

  FakeBoard board;
  std::vector<std::pair<int, int>> listRequests;
  int friendRequests = 0;
  int rankRequests = 0;
  std::vector<FriendData> visits;
  std::vector<std::string> popups;
};

}  // namespace game::testing
