/*
 * Makes ranking rows from server JSON through ReplyRow's tolerant readers, so a row with missing
 * members still gives a complete record.
 */
#include "game/manager/RankData.h"

#include <utility>

#include "game/manager/ReplyRow.h"

namespace game {

// The parameters take id before nick, the members are declared nick first; both are strings, so a
// swapped call would still compile.
RankData::RankData(int rank, std::string id, std::string nick, int num, std::string thumb)
    : _rank(rank), _nick(std::move(nick)), _id(std::move(id)), _num(num), _thumb(std::move(thumb)) {}

RankData RankData::fromRow(const nlohmann::json& row, int place) {
  return RankData(place, ReplyRow::textOf(row, "id"), ReplyRow::textOf(row, "nick"),
                  ReplyRow::intOf(row, "rank_cnt"), ReplyRow::textOf(row, "thumb"));
}

}  // namespace game
