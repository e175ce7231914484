#pragma once
// One player's kitchen: a random kitchen to visit, or a row of the kitchen ranking. Read-only once
// made.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "game/objects/FashionSet.h"
#include "game/objects/HouseSet.h"

namespace game {

/// What a kitchen shows of its player: the outfit (FashionSet order, -1 nothing worn) and the room.
struct FriendLook {
  std::array<int, FashionSet::CATE_NUM> fashion = FashionSet().items;
  HouseSet house;
  /// Whether the player had uploaded a look at all (sdata not "").
  bool uploaded = false;
  bool operator==(const FriendLook&) const = default;
};

class FriendData {
 public:
  /// idx: the kitchen's number on the contest server (random kitchens) or the row's place from 1
  /// (ranking rows). sdata: the JSON text of that player's saved look, "" when none was saved.
  FriendData(int idx, std::string id, std::string nick, std::string sdata, int like, std::string thumb = "");

  /// A random-kitchen row: `idx`, `id`, `nick`, `sdata`, `like_cnt`; mistyped members read as
  /// ReplyRow describes.
  static FriendData fromRow(const nlohmann::json& row);
  /// A kitchen-ranking row at `place` (1 for the first): `id`, `nick`, `sdata`, `like_cnt`.
  static FriendData fromRankRow(const nlohmann::json& row, int place);

  int idx() const { return _idx; }
  const std::string& id() const { return _id; }
  const std::string& nick() const { return _nick; }
  const std::string& sdata() const { return _sdata; }
  int like() const { return _like; }
  const std::string& thumb() const { return _thumb; }

  /// The look in sdata, checked entry by entry since it comes from another device through the
  /// server: text that is not a JSON object, a missing or mistyped `char` or `house`, a short array,
  /// an entry that is not a whole number or lies outside the shop's range of its category gives the
  /// default for that entry (default look 0, 0, -1, -1, -1, -1, -1; room 3, 3, 3, 3).
  FriendLook look() const { return parseLook(_sdata); }
  static FriendLook parseLook(const std::string& sdata);

 private:
  int _idx;
  std::string _id;
  std::string _nick;
  std::string _sdata;
  int _like;
  std::string _thumb;
};

}  // namespace game
