/*
 * Builds friend entries from server rows and decodes the look text a player uploaded. The
 * constructor stores that text as it came; parseLook turns it into outfit and house choices, and
 * an entry it cannot use leaves that category at its default. fromRow is fromRankRow with the
 * row's own idx as the place.
 */
#include "game/manager/FriendData.h"

#include <cmath>
#include <optional>
#include <utility>

#include "game/custom/InGameConst.h"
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

namespace {

// Entry i of `list` when it is a whole number within [low, high].
std::optional<int> entryIn(const nlohmann::json& list, std::size_t i, int low, int high) {
  if (!list.is_array() || i >= list.size()) return std::nullopt;
  const nlohmann::json& v = list[i];
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // 3.0 passes as 3 and 2.5 is refused. The range is tested before the cast, since casting a
  // double that does not fit in int is undefined.
  if (!std::isfinite(d) || d != std::trunc(d) || d < low || d > high) return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

FriendLook FriendData::parseLook(const std::string& sdata) {
  FriendLook look;
  if (sdata.empty()) return look;
  // Set before parsing, so unreadable text still counts as uploaded and shows the default look.
  look.uploaded = true;
  // The false argument makes bad JSON return a discarded value instead of throwing; the object
  // check then catches it.
  const nlohmann::json parsed = nlohmann::json::parse(sdata, nullptr, false);
  if (!parsed.is_object()) return look;
  const nlohmann::json& fashion = ReplyRow::member(parsed, "char");
  for (int c = 0; c < FashionSet::CATE_NUM; ++c) {
    // Face and clothes are always worn; the other categories may be empty (-1).
    const int low = c <= FashionSet::CATE_CLOTH ? 0 : -1;
    const int high = InGameConst::CATE_MAX_FASHION_ARR[c] - 1;
    if (auto v = entryIn(fashion, c, low, high)) look.fashion[c] = *v;
  }
  const nlohmann::json& house = ReplyRow::member(parsed, "house");
  for (int c = 0; c < HouseSet::CATE_NUM; ++c) {
    if (auto v = entryIn(house, c, 0, InGameConst::CATE_MAX_HOUSE_ARR[c] - 1)) look.house[c] = *v;
  }
  return look;
}

FriendData FriendData::fromRow(const nlohmann::json& row) {
  return fromRankRow(row, ReplyRow::intOf(row, "idx"));
}

FriendData FriendData::fromRankRow(const nlohmann::json& row, int place) {
  return FriendData(place, ReplyRow::textOf(row, "id"), ReplyRow::textOf(row, "nick"),
                    ReplyRow::textOf(row, "sdata"), ReplyRow::intOf(row, "like_cnt"));
}

}  // namespace game
