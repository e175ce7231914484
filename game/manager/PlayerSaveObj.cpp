/*
 * Turns the player's state into one AMF3 object and back. Writing puts down every member, with
 * null for an absent one; reading is the guarded direction, where numbers are clamped, flag lists
 * are reshaped to the current item tables and bad outfit or house entries fall back one by one. A
 * damaged member therefore costs only itself, and the whole read fails only when the value is not
 * an object.
 */
#include "game/manager/PlayerSaveObj.h"

#include <algorithm>
#include <limits>
#include <span>

#include "game/custom/InGameConst.h"
#include "game/manager/ReplyRow.h"

namespace game {

namespace {

using rt::amf3::AmfArray;
using rt::amf3::AmfObject;
using rt::amf3::AmfValue;

// Held to [0, MAX_AMOUNT] before the cast, so the result always fits 32 bits: -5 gives 0 and
// 2,000,000,000 gives 1,000,000,000.
std::int32_t amountOf(const AmfValue& v) {
  return static_cast<std::int32_t>(ReplyRow::savedInt(v, 0, ReplyRow::MAX_AMOUNT, 0));
}

// Keeps the nesting: one inner array for each category, in category order, which is how
// flagsFromAmf finds them again by position.
AmfValue flagsToAmf(const PlayerSaveObj::Flags& flags) {
  AmfArray outer;
  for (const auto& list : flags) {
    AmfArray inner;
    for (bool f : list) inner.dense.emplace_back(f);
    outer.dense.emplace_back(std::move(inner));
  }
  return outer;
}

// A flag saved as a number (1) is taken too: some older writers kept 0/1 lists.
bool readFlag(const AmfValue& v) {
  return v.boolOr(false) || (v.isNumber() && v.integerOr(0) == 1);
}

// The shape comes from `counts`, not from the file. With a count of 3, a saved list [true] reads
// as {true, false, false}, and a fourth saved entry would be ignored. A category whose list is
// missing stays all false; only a missing or non-array outer value gives nullopt.
std::optional<PlayerSaveObj::Flags> flagsFromAmf(const AmfValue* v, std::span<const int> counts) {
  const AmfArray* outer = v ? v->array() : nullptr;
  if (!outer) return std::nullopt;
  PlayerSaveObj::Flags flags(counts.size());
  for (std::size_t c = 0; c < counts.size(); ++c) {
    flags[c].assign(counts[c], false);
    const AmfValue* list = outer->at(c);
    const AmfArray* inner = list ? list->array() : nullptr;
    if (!inner) continue;
    for (int i = 0; i < counts[c]; ++i)
      if (const AmfValue* f = inner->at(i)) flags[c][i] = readFlag(*f);
  }
  return flags;
}

}  // namespace

AmfValue PlayerSaveObj::toAmf() const {
  AmfObject o;
  o.set("nick", nick ? AmfValue(*nick) : AmfValue::null());
  o.set("gold", gold);
  o.set("exp", exp);
  o.set("food", food);
  if (eatLv) {
    AmfArray a;
    for (int lv : *eatLv) a.dense.emplace_back(lv);
    o.set("eatLv", std::move(a));
  } else {
    o.set("eatLv", AmfValue::null());
  }
  o.set("zelu", zelu ? zelu->toAmf() : AmfValue::null());
  o.set("myChar", myChar ? flagsToAmf(*myChar) : AmfValue::null());
  o.set("myHouseBuy", myHouseBuy ? flagsToAmf(*myHouseBuy) : AmfValue::null());
  if (myHouseSet) {
    AmfArray a;
    for (int item : myHouseSet->items) a.dense.emplace_back(item);
    o.set("myHouseSet", std::move(a));
  } else {
    o.set("myHouseSet", AmfValue::null());
  }
  return o;
}

std::optional<PlayerSaveObj> PlayerSaveObj::fromAmf(const AmfValue& value) {
  const AmfObject* o = value.object();
  if (!o) return std::nullopt;
  PlayerSaveObj s;
  // The reader marks bytes that were not UTF-8 with U+FFFD: such a nick is damaged, not a name the
  // player chose, and reads as absent (the default nick).
  if (const std::string* nick = o->get("nick").string();
      nick && nick->find("\xEF\xBF\xBD") == std::string::npos)
    s.nick = *nick;
  s.gold = amountOf(o->get("gold"));
  s.exp = amountOf(o->get("exp"));
  // Only the kind is checked here; the members inside are copied as they were saved, so whoever
  // parses this object has to check them.
  if (const AmfValue* food = o->find("food"); food && food->object()) s.food = *food;
  if (const AmfArray* a = o->get("eatLv").array()) {
    // Levels the saved list lacks stay 0, and the others are clamped: 25 reads as 19, -1 as 0.
    std::array<int, 4> lv{};
    for (std::size_t i = 0; i < lv.size(); ++i)
      if (const AmfValue* v = a->at(i))
        lv[i] = static_cast<int>(std::clamp<std::int64_t>(v->integerOr(0), 0, 19));
    s.eatLv = lv;
  }
  if (auto z = FashionSet::fromAmf(o->get("zelu"))) {
    // An index outside its category (or -1 where the category cannot be empty) would show nothing
    // sensible; such an entry keeps the default look's item.
    const FashionSet defaults;
    for (int c = 0; c < FashionSet::CATE_NUM; ++c) {
      // Categories up to CATE_CLOTH must hold an item, so their lowest index is 0; the later ones
      // may be empty, which is -1.
      const int lowest = c <= FashionSet::CATE_CLOTH ? 0 : -1;
      if ((*z)[c] < lowest || (*z)[c] >= InGameConst::CATE_MAX_FASHION_ARR[c]) (*z)[c] = defaults[c];
    }
    s.zelu = *z;
  }
  s.myChar = flagsFromAmf(o->find("myChar"), InGameConst::CATE_MAX_FASHION_ARR);
  s.myHouseBuy = flagsFromAmf(o->find("myHouseBuy"), InGameConst::CATE_MAX_HOUSE_ARR);
  if (const AmfArray* a = o->get("myHouseSet").array()) {
    HouseSet set;
    for (int c = 0; c < HouseSet::CATE_NUM; ++c) {
      const AmfValue* v = a->at(c);
      // A missing or non-integer entry becomes -1, which fails the range check below, so `set`
      // keeps its default for that category.
      const std::int64_t item = v ? v->integerOr(-1) : -1;
      if (item >= 0 && item < InGameConst::CATE_MAX_HOUSE_ARR[c]) set[c] = static_cast<int>(item);
    }
    s.myHouseSet = set;
  }
  return s;
}

}  // namespace game
