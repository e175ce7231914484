/*
 * Serves visits to other kitchens from a queue and holds the kitchen ranking. A visit takes the
 * front of the queue; an empty queue sends a request instead, and the reply, given to setRandData,
 * fills the queue and makes the visit. The ranking is requested by getRankData and stored by
 * setRankData, which also opens its popup.
 */
#include "game/manager/FriendMgr.h"

#include <memory>
#include <stdexcept>

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/ReplyRow.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopupRoot.h"
#include "game/util/Instances.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {}  // namespace

FriendMgr::FriendMgr() {}

FriendMgr::~FriendMgr() {}

void FriendMgr::init(Game* game) {
  _game = game;
  _randList.clear();
}

void FriendMgr::goRandFriend() {
  if (_randList.empty()) {
    ConnectMgr::getInstance().getRandFriend();
    return;
  }
  FriendData next = std::move(_randList.front());
  _randList.pop_front();
  visit(next);
}

void FriendMgr::setRandData(const nlohmann::json& reply) {
  const std::string& own = Main::DEVICE_ID;
  for (const auto& row : ReplyRow::resultList(reply, "list")) {
    if (!row.is_object()) continue;
    FriendData data = FriendData::fromRow(row);
    // Rows are appended: with an empty queue, ten rows including the player's own queue nine, and
    // eight remain after the visit.
    if (data.id() != own) _randList.push_back(std::move(data));
  }
  if (_randList.empty()) return;
  FriendData next = std::move(_randList.front());
  _randList.pop_front();
  visit(next);
}

void FriendMgr::visit(const FriendData& next) {
  if (_game)
    _game->visitFriend(next, false);
  else
    rt::trace("friend", "visit " + next.id() + ": no root to show it");
}

const std::vector<FriendData>* FriendMgr::getRankData() {
  if (!_rankList) {
    // Set before the request, so calls made while it is pending find an empty list and send no
    // second request.
    _rankList.emplace();
    ConnectMgr::getInstance().getHouseRank();
    return nullptr;
  }
  return &*_rankList;
}

void FriendMgr::setRankData(const nlohmann::json& rows, int place, int likes) {
  std::vector<FriendData> ranking;
  if (rows.is_array()) {
    ranking.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ranking.push_back(FriendData::fromRankRow(rows[i], static_cast<int>(i) + 1));
    }
  }
  // An empty ranking also counts as loaded; getRankData asks again only after clearRankData.
  _rankList = std::move(ranking);
  if (place > -1) _myRank = place;
  if (likes > -1) _myLike = likes;
  PopupRoot::get().showCustomPopup("houserank");
}

}  // namespace game
