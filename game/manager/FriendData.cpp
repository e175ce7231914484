#include "game/manager/FriendData.h"

#include <utility>

#include "game/manager/ReplyRow.h"

namespace game {

FriendData::FriendData(int idx, std::string id, std::string nick, std::string sdata, int like,
                       std::string thumb)
    : _idx(idx),
      _id(std::move(id)),
      _nick(std::move(nick)),
      _sdata(std::move(sdata)),
      _like(like),
      _thumb(std::move(thumb)) {}

FriendData FriendData::fromRow(const nlohmann::json& row) {
  return fromRankRow(row, ReplyRow::intOf(row, "idx"));
}

FriendData FriendData::fromRankRow(const nlohmann::json& row, int place) {
  return FriendData(place, ReplyRow::textOf(row, "id"), ReplyRow::textOf(row, "nick"),
                    ReplyRow::textOf(row, "sdata"), ReplyRow::intOf(row, "like_cnt"));
}

}  // namespace game
