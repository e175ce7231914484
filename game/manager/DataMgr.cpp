/*
 * Holds the player's progress and belongings, and merges what the save file and the server say
 * about them. init resets the saved state to that of a new game and then lays the file over it, so
 * a part missing from the file keeps its default. Purchases and upgrades change memory first and
 * then write the whole file through saveLocal. Plain changes such as incGold, incExp, setNick and
 * updatePurchaseData do not write, so their callers have to save.
 */
#include "game/manager/DataMgr.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <stdexcept>

#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/custom/InGameConst.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/PlayerSaveObj.h"
#include "game/manager/ReplyRow.h"
#include "game/manager/SaveMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "game/util/Instances.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

using rt::amf3::AmfValue;
using json = nlohmann::json;

// The eating upgrades by current level: the price buys the next level (0 at the top, never asked).
struct EatRow {
  // The four tracks stand in the order of _eatLv: many 0, touch 1, auto 2, fever 3. price() and
  // upgrade() use the same numbers.
  int manyPrice, manyGold, manyAmount;
  int touchPrice, touchPower;
  double critical;
  int autoPrice, autoPower;
  int feverPrice, feverValue;
};
constexpr EatRow kEatRows[DataMgr::EAT_MAX_LEVEL] = {
    {180, 2, 800, 110, 30, 0.01, 110, 120, 60, 300},
    {300, 4, 980, 195, 40, 0.0125, 195, 170, 90, 350},
    {540, 8, 1340, 365, 54, 0.015, 365, 240, 150, 400},
    {900, 14, 1880, 620, 72, 0.0175, 620, 330, 240, 450},
    {1380, 22, 2600, 960, 94, 0.02, 960, 440, 360, 500},
    {1980, 32, 3500, 1385, 120, 0.0225, 1385, 570, 510, 550},
    {2700, 44, 4580, 1895, 150, 0.025, 1895, 720, 690, 600},
    {3540, 58, 5840, 2490, 184, 0.0275, 2490, 890, 900, 650},
    {4500, 74, 7280, 3170, 222, 0.03, 3170, 1080, 1140, 700},
    {5580, 92, 8900, 3935, 264, 0.0325, 3935, 1290, 1410, 750},
    {6780, 112, 10700, 4785, 310, 0.035, 4785, 1520, 1710, 800},
    {8100, 134, 12680, 5720, 360, 0.0375, 5720, 1770, 2040, 850},
    {9540, 158, 14840, 6740, 414, 0.04, 6740, 2040, 2400, 900},
    {11100, 184, 17180, 7845, 472, 0.0425, 7845, 2330, 2790, 950},
    {12780, 212, 19700, 9035, 534, 0.045, 9035, 2640, 3210, 1000},
    {14580, 242, 22400, 10310, 600, 0.0475, 10310, 2970, 3660, 1050},
    {16500, 274, 25280, 11670, 670, 0.05, 11670, 3320, 4140, 1100},
    {18540, 308, 28340, 13115, 744, 0.0525, 13115, 3690, 4650, 1150},
    {20700, 344, 31580, 14645, 822, 0.055, 14645, 4080, 5190, 1200},
    {0, 382, 35000, 0, 904, 0.06, 0, 4490, 0, 1250},
};

// Indexed by level. getDisExp subtracts with LEVEL_EXP while getMaxExp reads this table, so the
// two must be changed together.
constexpr std::array<int, 5> kLevelSpan{120, 320, 620, 1020, 1520};
constexpr std::array<int, 6> kLevelupBonus{0, 500, 500, 500, 500, 500};

// A level outside the table reads the nearest end row instead of memory past the array: -3 gives
// the first row.
const EatRow& row(int level) {
  return kEatRows[std::clamp(level, 0, DataMgr::EAT_MAX_LEVEL - 1)];
}

// Tracks other than 0, 1 and 2 get the fever price.
int price(int track, int level) {
  const EatRow& r = row(level);
  switch (track) {
    case 0:
      return r.manyPrice;
    case 1:
      return r.touchPrice;
    case 2:
      return r.autoPrice;
    default:
      return r.feverPrice;
  }
}

// Gold and experience are 32-bit: a sum past the range stops at its end instead of wrapping (or
// being undefined), so a huge grant can never turn a fortune into a debt.
int saturatedAdd(int a, int b) {
  // Added in 64 bits before the cut: 2147483000 + 1000 would be 2147484000 and becomes 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string defaultNick() {
  return Lang::pick<std::string>("보파젤루", "ゼル", "ZELU");
}

}  // namespace

// The tables get their full size here, so the item getters work even before init().
DataMgr::DataMgr() {
  newGameTables();
}

DataMgr::~DataMgr() {}

// ---- Start and save ----

void DataMgr::newGameTables() {
  // Every category gets a list as long as its item count, with all flags false. flagAt and setFlag
  // take their bounds from these sizes.
  _myChar.assign(InGameConst::CATE_MAX_FASHION_ARR.size(), {});
  _charTmp.assign(InGameConst::CATE_MAX_FASHION_ARR.size(), {});
  for (std::size_t c = 0; c < _myChar.size(); ++c) {
    _myChar[c].assign(InGameConst::CATE_MAX_FASHION_ARR[c], false);
    _charTmp[c].assign(InGameConst::CATE_MAX_FASHION_ARR[c], false);
  }
  // A new player owns item 0 of these two categories, and below, the default item of each house
  // category.
  _myChar[FashionSet::CATE_CHAR][0] = true;
  _myChar[FashionSet::CATE_CLOTH][0] = true;
  _myHouseBuy.assign(InGameConst::CATE_MAX_HOUSE_ARR.size(), {});
  _houseTmp.assign(InGameConst::CATE_MAX_HOUSE_ARR.size(), {});
  for (std::size_t c = 0; c < _myHouseBuy.size(); ++c) {
    _myHouseBuy[c].assign(InGameConst::CATE_MAX_HOUSE_ARR[c], false);
    _houseTmp[c].assign(InGameConst::CATE_MAX_HOUSE_ARR[c], false);
    _myHouseBuy[c][InGameConst::DEFAULT_HOUSE_ITEM[c]] = true;
  }
  _houseSet = HouseSet{};
}

void DataMgr::init(Game* root) {
  _root = root;
  _dayKingIdx = 0;
  _dayKingReward = 0;
  // The 0 is the value expected in the file. When the file cannot be loaded, _dayKingIdx stays 0.
  SaveMgr::Values king{AmfValue(0)};
  if (SaveMgr::getInstance().loadLocalFile(KING_FILE, king))
    _dayKingIdx = static_cast<int>(king[0].integerOr(0));
  // Reset before loading, because loadLocal assigns some parts only when the file has them;
  // without this a second init would keep old levels or clothes.
  _gold = 0;
  _exp = 0;
  _eatLv = {};
  _zelu.reset();
  newGameTables();
  loadLocal();
}

void DataMgr::loadLocal() {
  SaveMgr& files = SaveMgr::getInstance();
  SaveMgr::Values tmpl{AmfValue(rt::amf3::AmfObject{})};
  std::string why;
  SaveMgr::ReadOutcome outcome = files.readLocalFile(SAVE_FILE, tmpl, &why);
  std::optional<PlayerSaveObj> saved;
  // A file can be readable and still hold something other than an object. Both cases end as
  // Corrupt and share the handling below.
  if (outcome == SaveMgr::ReadOutcome::Loaded) {
    saved = PlayerSaveObj::fromAmf(tmpl[0]);
    if (!saved) {
      outcome = SaveMgr::ReadOutcome::Corrupt;
      why = "the saved value is not an object";
    }
  }
  _corruptCopy.clear();
  // The bad file is put aside now, since the next saveLocal() writes to the same name. The reason
  // goes to the trace together with the copy's name.
  if (outcome == SaveMgr::ReadOutcome::Corrupt) {
    _corruptCopy = files.keepAside(SAVE_FILE);
    rt::trace("save", "unreadable save file (" + why + "), kept as \"" + _corruptCopy + "\"; new game");
  }

  if (saved) {
    _nick = saved->nick.value_or(defaultNick());
    _gold = saved->gold;
    _exp = saved->exp;
    FoodMgr::getInstance().parseSaveObj(saved->food);
    _zelu = saved->zelu;
    if (saved->eatLv) _eatLv = *saved->eatLv;
    if (saved->myChar) _myChar = *saved->myChar;
    if (saved->myHouseBuy) _myHouseBuy = *saved->myHouseBuy;
    if (saved->myHouseSet) _houseSet = *saved->myHouseSet;
    // Must follow the assignments above: it compares what is worn and placed with what is owned.
    dropUnowned();
    _lastLoad = LoadOutcome::Loaded;
  } else {
    _nick = defaultNick();
    FoodMgr::getInstance().parseSaveObj(AmfValue::null());
    // Any outcome other than Corrupt, such as no file yet, counts as a new game.
    _lastLoad = outcome == SaveMgr::ReadOutcome::Corrupt ? LoadOutcome::Corrupt : LoadOutcome::NewGame;
  }
  // In debug mode the gold is replaced even when a save was loaded; the experience is set only for
  // a new game.
  if (Main::debug) {
    _gold = 1000;
    if (!saved) _exp = 100;
  }
}

void DataMgr::dropUnowned() {
  // A tried item is worn or placed and saved like a bought one, but the trial lasts one run: what the
  // file holds without owning it goes back to the default of its category.
  const FashionSet fresh;
  if (_zelu) {
    for (int c = 0; c < FashionSet::CATE_NUM; ++c) {
      const int item = (*_zelu)[c];
      // -1 is left alone, as an empty place needs no owner. Any other number without its flag,
      // even one outside the table, takes the category's value from a fresh set.
      if (item != -1 && !flagAt(_myChar, c, item)) (*_zelu)[c] = fresh[c];
    }
  }
  for (int c = 0; c < HouseSet::CATE_NUM; ++c)
    if (!flagAt(_myHouseBuy, c, _houseSet[c])) _houseSet[c] = InGameConst::DEFAULT_HOUSE_ITEM[c];
}

// Writes the complete state each time, with the food asked from its manager at that moment. The
// trial tables are left out, and the contest winner's number has a file of its own.
void DataMgr::saveLocal() {
  PlayerSaveObj s;
  s.nick = _nick;
  s.gold = _gold;
  s.exp = _exp;
  s.food = FoodMgr::getInstance().getSaveObj();
  s.eatLv = _eatLv;
  s.zelu = _zelu;
  s.myChar = _myChar;
  s.myHouseBuy = _myHouseBuy;
  s.myHouseSet = _houseSet;
  SaveMgr::getInstance().saveLocalFile(SAVE_FILE, {s.toAmf()});
}

// ---- Gold, experience, level ----

int DataMgr::incGold(int n, bool show, bool animate) {
  // A negative n takes gold away. The balance is not checked here, so a caller that spends must
  // compare first, as upgrade() does.
  _gold = saturatedAdd(_gold, n);
  if (show && _topInter) _topInter->showGoldTotal(_gold, animate);
  return _gold;
}

void DataMgr::incExp(int n) {
  _exp = saturatedAdd(_exp, n);
}

void DataMgr::showGold(bool animate) {
  if (_topInter) _topInter->showGoldTotal(_gold, animate);
}

// Counts the thresholds reached. Experience equal to a threshold already belongs to the higher
// level.
int DataMgr::levelOf(int exp) {
  int level = 0;
  for (int threshold : LEVEL_EXP)
    if (exp >= threshold) ++level;
  return level;
}

// Share of the current level that is done: 0 at its start, 1 at the top level. The early return
// also keeps LEVEL_EXP[level] inside the array.
double DataMgr::expPerOf(int exp) {
  const int level = levelOf(exp);
  if (level >= MAX_LEVEL) return 1;
  const int base = level == 0 ? 0 : LEVEL_EXP[level - 1];
  return static_cast<double>(exp - base) / (LEVEL_EXP[level] - base);
}

// Experience gained inside the current level. At the top level it is 1520, the same number
// getMaxExp gives past its table, so the two compare as full.
int DataMgr::getDisExp() const {
  const int level = getLevel();
  if (level >= MAX_LEVEL) return kLevelSpan.back();
  return level == 0 ? _exp : _exp - LEVEL_EXP[level - 1];
}

int DataMgr::getMaxExp(int level) {
  return level >= 0 && level < static_cast<int>(kLevelSpan.size()) ? kLevelSpan[level] : kLevelSpan.back();
}

// Level 3 pays 500; level 0 and levels outside the table pay nothing.
int DataMgr::getLevelupBonusGold(int level) {
  return level >= 0 && level < static_cast<int>(kLevelupBonus.size()) ? kLevelupBonus[level] : 0;
}

// ---- Eating upgrades ----

DataMgr::EatMany DataMgr::getEatManyLevel() const {
  // The four getters return the stored level next to values from row(), which clamps. Only the
  // values are held to the table.
  const EatRow& r = row(_eatLv[0]);
  return {_eatLv[0], r.manyPrice, r.manyGold, r.manyAmount};
}

DataMgr::EatTouch DataMgr::getEatTouchLevel() const {
  const EatRow& r = row(_eatLv[1]);
  return {_eatLv[1], r.touchPrice, r.touchPower, r.critical};
}

DataMgr::EatAuto DataMgr::getEatAutoLevel() const {
  const EatRow& r = row(_eatLv[2]);
  return {_eatLv[2], r.autoPrice, r.autoPower};
}

DataMgr::EatFever DataMgr::getEatFeverLevel() const {
  const EatRow& r = row(_eatLv[3]);
  return {_eatLv[3], r.feverPrice, r.feverValue};
}

// track must be 0 to 3, as it indexes _eatLv unchecked. On track 0 at level 0 the cost is 180:
// with 200 gold, 20 remain and level 1 brings 4 gold and an amount of 980.
bool DataMgr::upgrade(int track) {
  int& level = _eatLv[track];
  // Tested before the price: the top row costs 0, so the gold check alone would let the level run
  // past the table.
  if (level >= EAT_MAX_LEVEL - 1) {
    PopMsg::getInstance().init("max_level");
    return false;
  }
  const int cost = price(track, level);
  // Having exactly the price is enough.
  if (cost > _gold) {
    PopMsg::getInstance().init("not_enough_gold");
    return false;
  }
  incGold(-cost, true, true);
  ++level;
  // Saved after both changes, so the file holds the payment and the new level together.
  saveLocal();
  return true;
}

// ---- Nickname and items ----

bool DataMgr::setNick(const std::string& nick) {
  // An empty name is refused and the old one stays. The new name reaches the file with the next
  // save.
  if (nick.empty()) return false;
  _nick = nick;
  return true;
}

// An unknown category or item reads as not owned, so numbers from a file or a caller need no check
// beforehand.
bool DataMgr::flagAt(const Flags& flags, int category, int item) {
  if (category < 0 || category >= static_cast<int>(flags.size())) return false;
  const auto& list = flags[category];
  return item >= 0 && item < static_cast<int>(list.size()) && list[item];
}

// Only ever turns a flag on; places outside the table are ignored, not added.
void DataMgr::setFlag(Flags& flags, int category, int item) {
  if (category < 0 || category >= static_cast<int>(flags.size())) return;
  auto& list = flags[category];
  if (item >= 0 && item < static_cast<int>(list.size())) list[item] = true;
}

bool DataMgr::getBuyCharItem(int category, int item) const {
  return flagAt(_myChar, category, item);
}
bool DataMgr::getBuyHouseItem(int category, int item) const {
  return flagAt(_myHouseBuy, category, item);
}
bool DataMgr::getBuyCharTmp(int category, int item) const {
  return flagAt(_charTmp, category, item);
}
bool DataMgr::getBuyHouseTmp(int category, int item) const {
  return flagAt(_houseTmp, category, item);
}

// The file is written even when the item was outside the table and no flag changed.
void DataMgr::buyCharItem(int category, int item) {
  setFlag(_myChar, category, item);
  saveLocal();
}

void DataMgr::buyHouseItem(int category, int item) {
  setFlag(_myHouseBuy, category, item);
  saveLocal();
}

// The trial flag is not among the saved fields and lasts for this run. If the item is still worn
// at the next start, dropUnowned takes it off.
void DataMgr::buyCharTmp(int category, int item) {
  setFlag(_charTmp, category, item);
  saveLocal();
}

void DataMgr::buyHouseTmp(int category, int item) {
  setFlag(_houseTmp, category, item);
  saveLocal();
}

int DataMgr::getHouseSetValue(int category) const {
  return category >= 0 && category < HouseSet::CATE_NUM ? _houseSet[category] : -1;
}

// Ownership is not tested, so a tried item can be placed too; the next load puts the default back
// unless it was bought.
void DataMgr::setHouseSetValue(int category, int item) {
  if (category < 0 || category >= HouseSet::CATE_NUM) return;
  if (item < 0 || item >= InGameConst::CATE_MAX_HOUSE_ARR[category]) return;
  _houseSet[category] = item;
  saveLocal();
}

// Flags become 0 and 1 in lists by category, the shape updatePurchaseData reads.
std::vector<std::vector<int>> DataMgr::getBuyChar() const {
  std::vector<std::vector<int>> out;
  for (const auto& list : _myChar) out.emplace_back(list.begin(), list.end());
  return out;
}

std::vector<std::vector<int>> DataMgr::getBuyHouse() const {
  std::vector<std::vector<int>> out;
  for (const auto& list : _myHouseBuy) out.emplace_back(list.begin(), list.end());
  return out;
}

void DataMgr::updatePurchaseData(const std::string& /*sdata*/, const std::string& pdata) {
  if (pdata.empty()) return;
  // With exceptions off, broken text gives a discarded value, which the object test below turns
  // away.
  const json data = json::parse(pdata, nullptr, false);
  if (!data.is_object()) return;
  // Adds to what is owned and takes nothing away: a list [[1,0,1]] marks items 0 and 2 of category
  // 0, and its 0 leaves an item already owned untouched.
  auto mark = [](const json& lists, Flags& flags) {
    if (!lists.is_array()) return;
    for (std::size_t c = 0; c < lists.size(); ++c) {
      if (!lists[c].is_array()) continue;
      for (std::size_t i = 0; i < lists[c].size(); ++i)
        if (ReplyRow::intValue(lists[c][i]) == 1) setFlag(flags, static_cast<int>(c), static_cast<int>(i));
    }
  };
  mark(ReplyRow::member(data, "char"), _myChar);
  mark(ReplyRow::member(data, "house"), _myHouseBuy);
}

// ---- Server clock and deadline ----

void DataMgr::setSvrTime(std::int64_t seconds) {
  // Stores the server's time with the app timer's reading at that moment; getSvrTime adds what the
  // timer has gained since.
  _svrTime = seconds;
  _svrTimer = platform().app ? platform().app->getTimer() : 0;
}

std::int64_t DataMgr::getSvrTime() const {
  const std::int64_t now = platform().app ? platform().app->getTimer() : 0;
  const std::int64_t elapsed = now - _svrTimer;
  // Rounds down on both sides of zero: 1500 ms adds 1 second, while -1 ms gives -1 and -1500 ms
  // gives -2. Plain division would round negative spans toward zero.
  return _svrTime + (elapsed >= 0 ? elapsed / 1000 : -((-elapsed + 999) / 1000));
}

namespace {
// One function for the whole class, created on first use. While it is empty, zoneOffsetMs asks the
// system.
DataMgr::ZoneOffset& zoneOffset() {
  static DataMgr::ZoneOffset offset;
  return offset;
}
}  // namespace

void DataMgr::setZoneOffset(ZoneOffset offset) {
  getInstance();  // so the reset forgets it again
  zoneOffset() = std::move(offset);
}

void DataMgr::resetClassState() {
  zoneOffset() = nullptr;
}

// The offset is taken for the given moment, so daylight saving is counted. If the system cannot
// convert the time, the result is 0, which means UTC.
std::int64_t DataMgr::zoneOffsetMs(std::int64_t utcMs) {
  if (zoneOffset()) return zoneOffset()(utcMs);
  std::time_t t = static_cast<std::time_t>(utcMs / 1000);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

std::string DataMgr::getRankLimitTime() const {
  constexpr std::int64_t kDay = 86'400'000;
  const std::int64_t utc = getSvrTime() * 1000;
  const std::int64_t local = utc + zoneOffsetMs(utc);
  // The doubled remainder keeps the time of day positive even for times before 1970.
  const std::int64_t midnight = local - ((local % kDay) + kDay) % kDay;
  // The limit is 01:00 local time. At 00:20 it is 40 minutes away; at 22:30 today's has passed, a
  // day is added, and 9000 seconds remain, shown as 2 hours. At exactly 01:00 the rest is 0.
  std::int64_t deadline = midnight + 3'600'000;
  if (deadline < local) deadline += kDay;
  return getLimitTimeTxt((deadline - local) / 1000);
}

std::string DataMgr::getLimitTimeTxt(std::int64_t s) const {
  struct Words {
    const char *day, *hour, *minute;
  };
  const Words w = Lang::pick(Words{"일 남음", "시간 남음", "분 남음"}, Words{"日残り", "時間残り", "分残り"},
                             Words{"day left", "hour left", "min left"});
  // Shows one unit only. Days and hours round down and minutes round up: 90000 seconds gives 1
  // day, 9000 gives 2 hours, 61 gives 2 minutes.
  if (const std::int64_t d = s / 86'400; d > 0) return std::to_string(d) + w.day;
  if (const std::int64_t h = s / 3600; h > 0) return std::to_string(h) + w.hour;
  return std::to_string((s + 59) / 60) + w.minute;
}

// ---- The maker's games and levels ----

void DataMgr::setNewList(json rows) {
  // Anything but an array becomes an empty one, so setLvList can loop over it.
  _newList = rows.is_array() ? std::move(rows) : json::array();
}

// Copies levels onto the games already in _newList by matching fcode, so setNewList has to come
// first. The player's own level is taken even when the list is empty.
void DataMgr::setLvList(const json& rows) {
  if (!rows.is_array()) return;
  const std::string own(Main::VOPA_ID);
  for (const json& lv : rows) {
    const json& fcode = ReplyRow::member(lv, "fcode");
    if (!fcode.is_string()) continue;
    for (json& game : _newList)
      if (game.is_object() && ReplyRow::member(game, "fcode") == fcode)
        game["lv"] = ReplyRow::member(lv, "lv");
    // A row without a level counts as none kept on the server, so the local one is sent.
    if (fcode.get<std::string>() == own)
      _serverLevel = ReplyRow::member(lv, "lv").is_null() ? -1 : ReplyRow::intOf(lv, "lv");
  }
}

void DataMgr::chkUpdateLevel() {
  const int local = getLevel();
  // The cap keeps the index into LEVEL_EXP valid; -1, no level on the server, passes through.
  const int server = std::min(_serverLevel, MAX_LEVEL);
  // The higher level wins: a lower or absent server level is replaced by the local one, and equal
  // levels do nothing.
  if (server < 0 || server < local) {
    ConnectMgr::getInstance().saveLvData(local);
  } else if (server > local) {
    // Experience jumps to the start of the server's level. With server 3 and local 1 it becomes
    // LEVEL_EXP[2].
    _exp = LEVEL_EXP[server - 1];
    saveLocal();
  }
}

// ---- Server grants ----

void DataMgr::cacheUpHeartGoldAd(int gold, int hearts, int remad, int kitchenLikes, int washes,
                                 int likeTotal) {
  // Gold and hearts wait here for chkCacheUpHeartGold; a second call replaces the waiting amounts
  // instead of adding to them.
  _cacheGold = gold;
  _cacheHeart = hearts;
  _friLike = kitchenLikes;
  _friWash = washes;
  _likeTotal = likeTotal;
  if (remad == 1) AdService::get().setAdfree(true);
}

void DataMgr::chkCacheUpHeartGold() {
  // Passes 0 for the ads, because their removal was applied when the amounts were stored.
  upHeartGoldAd(_cacheGold, _cacheHeart, 0);
}

void DataMgr::toast(const std::string& text) const {
  SaveMgr::getInstance().showToast(text);
}

void DataMgr::upHeartGoldAd(int gold, int hearts, int remad) {
  // Amounts of 0 or less are skipped without a toast. Each grant is saved before its message is
  // shown.
  if (gold > 0) {
    incGold(gold, true, true);
    saveLocal();
    const std::string n = std::to_string(gold);
    toast(Lang::pick("골드 획득! +" + n, "ゴールド獲得! +" + n + " gold!", "Received +" + n + " gold!"));
  }
  if (hearts > 0) {
    // A new level pays its bonus now; its level-up view opens as soon as the meter shows the level.
    HeartMgr::getInstance().creditHearts(hearts);
    saveLocal();
    HeartMgr::getInstance().setHeartBtn();
    const std::string n = std::to_string(hearts);
    toast(Lang::pick("하트 획득! +" + n, "ハート獲得! +" + n + " heart!", "Received +" + n + " heart!"));
  }
  if (remad == 1) AdService::get().setAdfree(true);
}

// ---- Contest winner and events ----

void DataMgr::setDayKing(const json& row) {
  if (!row.is_object()) return;
  _dayKing = BoardData::fromRow(row);
  // An event is queued only for a winner other than the one last stored: with 12 stored, 12 stays
  // silent and 15 queues "king". The stored number changes in saveDayKingData, not here.
  if (_dayKing->idx() != _dayKingIdx) _evtQueue.push_back({"king", *_dayKing});
}

void DataMgr::saveDayKingData(int idx) {
  // A negative number keeps the old value, which is still written again.
  if (idx > -1) _dayKingIdx = idx;
  SaveMgr::getInstance().saveLocalFile(KING_FILE, {AmfValue(_dayKingIdx)});
}

std::optional<EvtData> DataMgr::getEvtData() {
  if (_evtQueue.empty()) return std::nullopt;
  // Oldest event first. It is moved out before the erase, which would destroy it.
  EvtData e = std::move(_evtQueue.front());
  _evtQueue.erase(_evtQueue.begin());
  return e;
}

// ---- Eating ranking ----

const std::vector<RankData>* DataMgr::getRankData() {
  // The empty list is made before the request, so later calls return it instead of asking again.
  // Null tells the caller that the ranking has just been requested.
  if (!_rankData) {
    _rankData.emplace();
    ConnectMgr::getInstance().getRank();
    return nullptr;
  }
  return &*_rankData;
}

void DataMgr::setRankData(const json& rows, int place, int count) {
  if (!_rankData) _rankData.emplace();
  // Emptied in place, so a pointer from getRankData() stays valid and sees the new rows. Places
  // follow the row order, starting at 1.
  _rankData->clear();
  if (rows.is_array())
    for (std::size_t i = 0; i < rows.size(); ++i)
      _rankData->push_back(RankData::fromRow(rows[i], static_cast<int>(i) + 1));
  // A negative place or count means not given and keeps the earlier value.
  if (place > -1) _myRank = place;
  if (count > -1) _myCnt = count;
  _rankStatus = "set";
  PopMsg::getInstance().showCustomPopup("rank");
}

void DataMgr::setMyRank(int place) {
  _myRank = place;
  // Marks that only the player's own place changed; the rows stay as they were.
  _rankStatus = "update";
}

}  // namespace game
