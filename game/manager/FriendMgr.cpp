#include "game/manager/FriendMgr.h"

#include <memory>
#include <stdexcept>

#include "game/manager/RecordHooks.h"
#include "game/manager/ReplyRow.h"
#include "game/util/Instances.h"

namespace game {

namespace {
std::unique_ptr<FriendMgr> s_instance;
bool s_live = false;
}  // namespace

FriendMgr& FriendMgr::getInstance() {
  if (!s_instance) {
    s_instance = std::make_unique<FriendMgr>();
    Instances::onReset([] { s_instance.reset(); });
  }
  return *s_instance;
}

FriendMgr::FriendMgr() {
  if (s_live) Instances::refuseSecond();
  s_live = true;
}

FriendMgr::~FriendMgr() {
  s_live = false;
}

void FriendMgr::init(Game* game) {
  _game = game;
  _randList.clear();
}

void FriendMgr::goRandFriend() {
  if (_randList.empty()) {
    RecordHooks::current().getRandFriend();
    return;
  }
  FriendData next = std::move(_randList.front());
  _randList.pop_front();
  RecordHooks::current().visitFriend(next, false);
}

void FriendMgr::setRandData(const nlohmann::json& reply) {
  const std::string own = RecordHooks::current().deviceId();
  for (const auto& row : ReplyRow::resultList(reply, "list")) {
    if (!row.is_object()) continue;
    FriendData data = FriendData::fromRow(row);
    if (data.id() != own) _randList.push_back(std::move(data));
  }
  if (_randList.empty()) return;
  FriendData next = std::move(_randList.front());
  _randList.pop_front();
  RecordHooks::current().visitFriend(next, false);
}

const std::vector<FriendData>* FriendMgr::getRankData() {
  if (!_rankList) {
    _rankList.emplace();
    RecordHooks::current().getHouseRank();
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
  _rankList = std::move(ranking);
  if (place > -1) _myRank = place;
  if (likes > -1) _myLike = likes;
  RecordHooks::current().showCustomPopup("houserank");
}

}  // namespace game
