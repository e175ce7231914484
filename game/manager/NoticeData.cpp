/*
 * Builds a notice from a server row and keeps each version bound twice, as a number and as the
 * text used for comparing part by part.
 */
#include "game/manager/NoticeData.h"

#include <utility>

#include "game/manager/ReplyRow.h"
#include "game/util/Version.h"

namespace game {

// The bound texts start out derived from the numbers; fromRow replaces them when the row holds
// strings.
NoticeData::NoticeData(std::string type, int sdate, int edate, std::string desc_k, std::string desc_e,
                       std::string data, double ver_min, double ver_max)
    : _type(std::move(type)),
      _sdate(sdate),
      _edate(edate),
      _desc_k(std::move(desc_k)),
      _desc_e(std::move(desc_e)),
      _data(std::move(data)),
      _ver_min(ver_min),
      _ver_max(ver_max),
      _ver_min_text(Version::text(ver_min)),
      _ver_max_text(Version::text(ver_max)) {}

// Reads the bounds as numbers first, then restores any text: as a number "1.10" equals 1.1, so
// without the second step the two versions could not be told apart.
NoticeData NoticeData::fromRow(const nlohmann::json& row) {
  NoticeData notice(ReplyRow::textOf(row, "type"), ReplyRow::intOf(row, "sdate"),
                    ReplyRow::intOf(row, "edate"), ReplyRow::textOf(row, "desc_k"),
                    ReplyRow::textOf(row, "desc_e"), ReplyRow::textOf(row, "data"),
                    ReplyRow::realOf(row, "ver_min"), ReplyRow::realOf(row, "ver_max"));
  // A bound the server sends as text keeps its parts ("1.10" is not 1.1); a missing one stays "0".
  for (auto [name, text] :
       {std::pair{"ver_min", &notice._ver_min_text}, std::pair{"ver_max", &notice._ver_max_text}})
    if (ReplyRow::member(row, name).is_string()) *text = ReplyRow::textOf(row, name);
  return notice;
}

}  // namespace game
