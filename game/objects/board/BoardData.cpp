/*
 * Makes contest records from plain values or from a JSON row read member by member through
 * ReplyRow, keeping just the leading part of the date text.
 */
#include "game/objects/board/BoardData.h"

#include <utility>

#include "game/manager/ReplyRow.h"

namespace game {

namespace {

// The first `count` UTF-8 code points of `text`.
std::string firstChars(const std::string& text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t seen = 0; pos < text.size(); ++pos) {
    // Continuation bytes look like 10xxxxxx; other bytes start a character. With "aあb" and a count
    // of 2, the third start byte is at position 4, so "aあ" is returned.
    bool lead = (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
    if (lead && seen++ == count) break;
  }
  return text.substr(0, pos);
}

}  // namespace

BoardData::BoardData(int idx, std::string id, std::string nick, std::string filename, int vote,
                     std::string regdt)
    : _idx(idx),
      _id(std::move(id)),
      _nick(std::move(nick)),
      _vote(vote),
      _regdt(firstChars(regdt, 10)),
      _filename(std::move(filename)) {}

BoardData BoardData::fromRow(const nlohmann::json& row) {
  return BoardData(ReplyRow::intOf(row, "idx"), ReplyRow::textOf(row, "id"), ReplyRow::textOf(row, "nick"),
                   ReplyRow::textOf(row, "filename"), ReplyRow::intOf(row, "vote"),
                   ReplyRow::textOf(row, "regdt"));
}

}  // namespace game
