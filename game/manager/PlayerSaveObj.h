#pragma once
// The one object of the save file "com.tez.mozelu.data2": an anonymous AMF3 object whose members are
// looked up by name (written in the order below). Numbers are AMF3 integers, or doubles beyond the
// 29-bit range; readers take either. A member that is missing, null or of the wrong kind reads as
// absent (nullopt) and the player state keeps its new-game value for it; so does a nick that was not
// valid UTF-8 in the file. Numbers are held to the ranges the game uses (ReplyRow's rule).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/FashionSet.h"
#include "game/objects/HouseSet.h"
#include "runtime/storage/AmfValue.h"

namespace game {

struct PlayerSaveObj {
  using Flags = std::vector<std::vector<bool>>;

  std::optional<std::string> nick;
  std::int32_t gold = 0;
  std::int32_t exp = 0;
  /// The cooking state's own object (FoodMgr::getSaveObj / parseSaveObj), or null.
  rt::amf3::AmfValue food = rt::amf3::AmfValue::null();
  /// Eating levels in the order food value, touch, auto, fever; each 0-19.
  std::optional<std::array<int, 4>> eatLv;
  /// The worn outfit; written as null when absent.
  std::optional<FashionSet> zelu;
  /// Owned fashion items, 7 lists shaped by CATE_MAX_FASHION_ARR.
  std::optional<Flags> myChar;
  /// Owned house items, 4 lists shaped by CATE_MAX_HOUSE_ARR.
  std::optional<Flags> myHouseBuy;
  std::optional<HouseSet> myHouseSet;

  /// All nine members; absent optionals are written as null.
  rt::amf3::AmfValue toAmf() const;
  /// nullopt when `value` is not an object. Lists shorter than today's tables read as not owned for
  /// the entries they lack; item indices outside their category keep the new-game value.
  static std::optional<PlayerSaveObj> fromAmf(const rt::amf3::AmfValue& value);
};

}  // namespace game
