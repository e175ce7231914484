/*
 * Keeps the cooking progress in memory and converts its saved part to and from an AMF object. The
 * order in which menus were first made drives much of it: addMakeFood appends to that list, and
 * the gold and amount lookups index their tables by position in it, not by menu number. Loading
 * filters menus and bounds the table choice, so later lookups by position stay inside their
 * tables. init resets only the run-only members and parseSaveObj only the saved ones, so neither
 * replaces the other. The dirty dishes and their timer use the server clock of DataMgr.
 */
#include "game/manager/FoodMgr.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "game/custom/InGameConst.h"
#include "game/manager/DataMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/ui/PopupRoot.h"
#include "game/util/Instances.h"

namespace game {

namespace {

using rt::amf3::AmfArray;
using rt::amf3::AmfObject;
using rt::amf3::AmfValue;

// Taken from the price table's length, so each id in the lock list also has a price.
constexpr int kLockNum = static_cast<int>(InGameConst::MAT_PRICE_ARR.size());
constexpr int kChoiceNum = 7;  // tables 0-6 and dishes 0-6 of the decoration board

// A list of whole numbers, saved as a list or, by older versions, as a text "0,2,5". An empty text
// is an empty list; pieces that are not numbers are skipped.
std::vector<int> readIntList(const AmfValue& v) {
  std::vector<int> out;
  if (const AmfArray* a = v.array()) {
    for (const AmfValue& e : a->dense)
      if (e.isNumber()) out.push_back(static_cast<int>(ReplyRow::savedInt(e, INT32_MIN, INT32_MAX, 0)));
  } else if (const std::string* text = v.string()) {
    std::string_view rest = *text;
    while (!rest.empty()) {
      // Without a comma, find gives npos: the piece is the whole remainder and rest becomes empty,
      // which ends the loop. For "0, 2,x" the pieces are "0", " 2" and "x", and the result is {0,
      // 2}.
      const std::size_t comma = rest.find(',');
      std::string_view piece = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
      while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
      int n = 0;
      auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
      // from_chars stops at the first character it cannot use, so the end check is what refuses
      // "5a". A number too large for int sets ec and is skipped as well.
      if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty()) out.push_back(n);
    }
  }
  return out;
}

// Menus outside 0-5 and repeats are dropped: the collection's length is its progress.
std::vector<int> validMenus(const std::vector<int>& menus) {
  // The first occurrence stays in place, because position means making order: {3, 9, 3, 0} becomes
  // {3, 0}.
  std::vector<int> out;
  for (int m : menus)
    if (m >= 0 && m < InGameConst::COLLECTION_NUM && std::find(out.begin(), out.end(), m) == out.end())
      out.push_back(m);
  return out;
}

int readInt(const AmfObject& o, std::string_view name, int fallback) {
  return static_cast<int>(ReplyRow::savedInt(o.get(name), INT32_MIN, INT32_MAX, fallback));
}

// Writes the list form even when the values were loaded from text, so the next save replaces the
// old form.
AmfValue intList(const std::vector<int>& values) {
  AmfArray a;
  for (int v : values) a.dense.emplace_back(v);
  return a;
}

}  // namespace

FoodMgr::FoodMgr() : _isLockArr(kLockNum, 0) {}

FoodMgr::~FoodMgr() {}

void FoodMgr::init() {
  _curFoodIdx = -1;
  _remainAmount = 0;
  _newArr.clear();
}

// The names must match those parseSaveObj reads. The new toppings and the half-eaten food are left
// out, so they end with the run.
AmfValue FoodMgr::getSaveObj() const {
  AmfObject o;
  o.set("makeFoodArr", intList(_makeFoodArr));
  o.set("isLockArr", intList(_isLockArr));
  o.set("totalFood", _totalFood);
  o.set("myContainer", _myContainer);
  o.set("myContainer2", _myContainer2);
  o.set("myTable", _myTable);
  o.set("dishNum", _dishNum);
  o.set("flyTime", _flyTime);
  o.set("isNewRecord", _isNewRecord);
  o.set("isCollection", _isCollection);
  o.set("cNewArr", intList(_cNewArr));
  return o;
}

void FoodMgr::parseSaveObj(const AmfValue& food) {
  const AmfObject* o = food.object();
  if (!o) {
    _makeFoodArr.clear();
    _isLockArr.assign(kLockNum, 0);
    _totalFood = _myContainer = _myContainer2 = _myTable = _dishNum = 0;
    _flyTime = DataMgr::getInstance().getSvrTime();
    _isNewRecord = 1;
    _isCollection = 0;
    _cNewArr.clear();
    return;
  }
  _makeFoodArr = validMenus(readIntList(o->get("makeFoodArr")));
  const std::vector<int> locks = readIntList(o->get("isLockArr"));
  _isLockArr.assign(kLockNum, 0);
  // A shorter saved list leaves the remaining toppings locked, a longer one is cut off, and any
  // nonzero entry becomes 1.
  for (std::size_t i = 0; i < locks.size() && i < _isLockArr.size(); ++i) _isLockArr[i] = locks[i] ? 1 : 0;
  _totalFood = static_cast<int>(ReplyRow::savedInt(o->get("totalFood"), 0, ReplyRow::MAX_COUNT, 0));
  // A table or dish the decoration board does not have would index past its pictures: the first one.
  auto choice = [&](std::string_view name) {
    const int i = readInt(*o, name, 0);
    // With seven choices, 6 is kept, while 7 or -1 becomes 0.
    return i >= 0 && i < kChoiceNum ? i : 0;
  };
  _myContainer = choice("myContainer");
  _myContainer2 = readInt(*o, "myContainer2", 0);  // unused by the game: written back as read
  _myTable = choice("myTable");
  _dishNum = static_cast<int>(ReplyRow::savedInt(o->get("dishNum"), 0, ReplyRow::MAX_COUNT, 0));
  _flyTime = ReplyRow::savedInt(o->get("flyTime"), 0, ReplyRow::MAX_TIME, 0);
  _isNewRecord = readInt(*o, "isNewRecord", 0);
  // Counted after validMenus has run, so repeats and unknown menus cannot make the collection look
  // full. The result is only the fallback for isCollection; a readable saved flag wins.
  const bool full = static_cast<int>(_makeFoodArr.size()) >= InGameConst::COLLECTION_NUM;
  _isCollection = readInt(*o, "isCollection", full ? 1 : 0);
  _cNewArr = validMenus(readIntList(o->get("cNewArr")));
}

void FoodMgr::addMakeFood(int menu) {
  // Counted before the checks below, so a repeated or unknown menu still leaves a dirty dish.
  incDishNum();
  if (menu < 0 || menu >= InGameConst::COLLECTION_NUM) return;
  if (getMakeFoodOrder(menu) >= 0) return;
  _makeFoodArr.push_back(menu);
  setUnlockByMenu(menu);
  PopupRoot::get().showCustomPopup("alarm", nlohmann::json::array({"newMenu", menu}));
  _cNewArr.push_back(menu);
  // The list grows by one and never takes a repeat here, so this equality holds only on the call
  // that completes the collection.
  if (static_cast<int>(_makeFoodArr.size()) == InGameConst::COLLECTION_NUM) _isCollection = 1;
}

int FoodMgr::getMakeFoodOrder(int menu) const {
  auto it = std::find(_makeFoodArr.begin(), _makeFoodArr.end(), menu);
  return it == _makeFoodArr.end() ? -1 : static_cast<int>(it - _makeFoodArr.begin());
}

int FoodMgr::getEarnGold(int menu) const {
  const int order = getMakeFoodOrder(menu);
  // If menu 4 was made first and menu 1 second, menu 1 has order 1 and earns EARN_GOLD_ARR[1].
  return order < 0 ? 0 : InGameConst::EARN_GOLD_ARR[order];
}

int FoodMgr::getFoodAmount(int menu) const {
  const int order = getMakeFoodOrder(menu);
  return order < 0 ? 0 : InGameConst::FOOD_AMOUNT_ARR[order];
}

void FoodMgr::incDishNum() {
  // Must run before the increment: only the step from no dishes to one starts the timer, and
  // further dishes leave it running.
  if (_dishNum <= 0) _flyTime = DataMgr::getInstance().getSvrTime();
  ++_dishNum;
}

void FoodMgr::decDishNum() {
  if (_dishNum <= 0) return;
  --_dishNum;
  _flyTime = DataMgr::getInstance().getSvrTime();
}

bool FoodMgr::isFlyTime() const {
  // Six hours are 21600 seconds, and exactly that many already counts. The dish count is not
  // looked at, so this can be true with nothing to wash.
  return DataMgr::getInstance().getSvrTime() - _flyTime >= std::int64_t{3600} * FLY_TIME;
}

int FoodMgr::getIsLockArr(int id) const {
  return id >= 0 && id < static_cast<int>(_isLockArr.size()) ? _isLockArr[id] : 0;
}

void FoodMgr::setIsLockArr(int id) {
  if (id >= 0 && id < static_cast<int>(_isLockArr.size())) _isLockArr[id] = 1;
}

void FoodMgr::setUnlockByMenu(int menu) {
  const auto ids = InGameConst::getUnlockByMenu(menu);
  setUnlockItem(std::vector<int>(ids.begin(), ids.end()));
}

void FoodMgr::setUnlockItem(const std::vector<int>& ids) {
  for (int id : ids) {
    if (id < 0 || id >= static_cast<int>(_isLockArr.size())) continue;
    _isLockArr[id] = 1;
    _newArr.push_back(id);
  }
}

int FoodMgr::getMatPriceArr(int id) const {
  return id >= 0 && id < kLockNum ? InGameConst::MAT_PRICE_ARR[id] : 0;
}

int FoodMgr::getDecoPriceArr(int i) const {
  return i >= 0 && i < static_cast<int>(InGameConst::DECO_PRICE_ARR.size()) ? InGameConst::DECO_PRICE_ARR[i]
                                                                            : 0;
}

}  // namespace game
