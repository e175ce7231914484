#pragma once
// The player state: gold, experience and level, the eating upgrades, the nickname, the outfit, the
// owned, tried and placed items (all saved whole in "com.tez.mozelu.data2"), and what the game info
// brings once a run (server clock, the maker's games, grants, likes, the contest winner, the eating
// ranking). Started once, when the title screen opens. Nothing here saves unless its comment says so;
// callers that change something worth keeping call saveLocal.
//
// Reading the save file: a missing file starts a new game. A file that exists but cannot be read
// (cut short, not AMF3, not an object) is copied aside as "com.tez.mozelu.data2.bad" (or .bad1, ...)
// and removed before a new game starts, so the next save cannot overwrite it unseen; lastLoad() and
// the trace say so. A readable file with a member missing or of the wrong kind keeps the new-game
// value for that member only. Tried items last one run: a worn or placed item the file does not
// mark owned is taken off (the default of its category) as the file is read.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/EvtData.h"
#include "game/manager/RankData.h"
#include "game/objects/FashionSet.h"
#include "game/objects/HouseSet.h"
#include "game/objects/board/BoardData.h"

#include "game/util/Singleton.h"

namespace game {

class Game;

class DataMgr : public Singleton<DataMgr> {
 public:
  static constexpr int MAX_LEVEL = 5;
  static constexpr int EAT_MAX_LEVEL = 20;
  /// Experience that reaches levels 1 to 5.
  static constexpr std::array<int, 5> LEVEL_EXP{120, 440, 1060, 2080, 3600};
  static constexpr std::string_view SAVE_FILE = "com.tez.mozelu.data2";
  static constexpr std::string_view KING_FILE = "com.tez.vz.king";

  enum class LoadOutcome { None, NewGame, Loaded, Corrupt };

  struct EatMany {
    int level, price, gold, amount;
  };
  struct EatTouch {
    int level, price, power;
    double critical;
  };
  struct EatAuto {
    int level, price, power;
  };
  struct EatFever {
    int level, price, value;
  };

  /// Throws std::runtime_error("인스턴스 생성 오류") while another instance lives.
  DataMgr();
  ~DataMgr();

  // Start and save.
  /// Keeps the root (not owned), reads the day-king file, builds the new-game tables, then loadLocal.
  void init(Game* root = nullptr);
  /// Reads the save file into the state (see the top of this file for missing and corrupt files).
  void loadLocal();
  /// Writes the whole state into the save file at once; a failed write is traced and the state stays.
  void saveLocal();
  LoadOutcome lastLoad() const { return _lastLoad; }
  /// Name under which the unreadable save file was kept, "" when none was.
  const std::string& corruptCopy() const { return _corruptCopy; }
  Game* getRoot() const { return _root; }

  // Gold.
  int getGold() const { return _gold; }
  /// Adds n (a negative n pays; the total stops at the ends of the 32-bit range); shows the total on the top
  /// bar when `show` and it is known. Returns the new total. Does not save.
  int incGold(int n, bool show = true, bool animate = false);
  /// What the top bar offers the player state; the bar implements it.
  class GoldShow {
   public:
    virtual ~GoldShow() = default;
    /// Shows the player's new gold `total`, counted up when `animate`.
    virtual void showGoldTotal(int total, bool animate) = 0;
  };
  /// Keeps the top bar (not owned; it must outlive its use here or be replaced by setTopInter(nullptr)).
  void setTopInter(GoldShow* topInter) { _topInter = topInter; }
  GoldShow* getTopInter() const { return _topInter; }
  /// Asks the top bar to show the total again, for a change of what it shows rather than of the gold
  /// (a pickup landing on it, a level-up bonus coming into view).
  void showGold(bool animate = false);

  // Experience and level. None of these saves or redraws.
  int getExp() const { return _exp; }
  void setExp(int n) { _exp = n; }
  /// Adds n; stops at the ends of the 32-bit range.
  void incExp(int n);
  int getLevel() const { return levelOf(_exp); }
  /// Progress inside the current level, 0 to 1.
  double getExpPer() const { return expPerOf(_exp); }
  /// The level and the progress inside it of any experience total (the top bar shows a total that
  /// lags behind the credited one while pickups are on their way).
  static int levelOf(int exp);
  static double expPerOf(int exp);
  /// Experience gained inside the current level.
  int getDisExp() const;
  static int getMaxExp(int level);
  static int getLevelupBonusGold(int level);

  // Eating upgrades, each read at the track's own level.
  EatMany getEatManyLevel() const;
  EatTouch getEatTouchLevel() const;
  EatAuto getEatAutoLevel() const;
  EatFever getEatFeverLevel() const;
  /// Buy the next level: "max_level" at level 19, "not_enough_gold" when the price is above the
  /// gold; else pays (shown, animated), raises the level, saves and returns true.
  bool upgradeEatManyLevel() { return upgrade(0); }
  bool upgradeEatTouchLevel() { return upgrade(1); }
  bool upgradeEatAutoLevel() { return upgrade(2); }
  bool upgradeEatFeverLevel() { return upgrade(3); }
  const std::array<int, 4>& getEatLevels() const { return _eatLv; }

  // Nickname and outfit.
  const std::string& getNick() const { return _nick; }
  /// Refuses an empty text (false, unchanged). Does not save.
  bool setNick(const std::string& nick);
  const std::optional<FashionSet>& getZeluObj() const { return _zelu; }
  void setZeluObj(std::optional<FashionSet> outfit) { _zelu = std::move(outfit); }

  // Items. Categories and items outside the tables read as not owned and change nothing.
  bool getBuyCharItem(int category, int item) const;
  void buyCharItem(int category, int item);  // saves
  bool getBuyHouseItem(int category, int item) const;
  void buyHouseItem(int category, int item);  // saves
  bool getBuyCharTmp(int category, int item) const;
  void buyCharTmp(int category, int item);  // saves (the mark itself lasts the run only)
  bool getBuyHouseTmp(int category, int item) const;
  void buyHouseTmp(int category, int item);  // saves (the mark itself lasts the run only)
  int getHouseSetValue(int category) const;
  const HouseSet& getHouseSetValueArr() const { return _houseSet; }
  void setHouseSetValue(int category, int item);  // saves
  /// The owned tables as 0/1, for the look upload.
  std::vector<std::vector<int>> getBuyChar() const;
  std::vector<std::vector<int>> getBuyHouse() const;
  /// Marks owned every item the server's pdata JSON ({"char": [[..]], "house": [[..]]}) marks 1.
  /// Never unmarks, never saves; text that is not such JSON changes nothing. sdata is not read.
  void updatePurchaseData(const std::string& sdata, const std::string& pdata);

  // Server clock.
  /// Keeps the server time (whole seconds) and the application's millisecond counter now.
  void setSvrTime(std::int64_t seconds);
  /// Server time advanced by the counter; before setSvrTime, the seconds since the application started.
  std::int64_t getSvrTime() const;
  /// Time left until the next contest deadline, 01:00 local time, in the player's language.
  std::string getRankLimitTime() const;
  std::string getLimitTimeTxt(std::int64_t seconds) const;
  /// The device time zone's offset from UTC in milliseconds at a UTC instant; without one (the
  /// default, and after a reset) the process's time zone (TZ). Tests fix a zone here.
  using ZoneOffset = std::function<std::int64_t(std::int64_t utcMs)>;
  static void setZoneOffset(ZoneOffset offset);
  static std::int64_t zoneOffsetMs(std::int64_t utcMs);
  /// Forgets the zone with the instance (Singleton's reset).
  static void resetClassState();

  // The maker's games and the level kept on the server.
  void setNewList(nlohmann::json rows);
  const nlohmann::json& getNewList() const { return _newList; }
  /// Copies each row's lv onto the game row of the same fcode and takes this game's server level.
  void setLvList(const nlohmann::json& rows);
  int getServerLevel() const { return _serverLevel; }
  /// Sends the local level when the server's is lower or unknown; takes the server's when higher.
  void chkUpdateLevel();

  // Server grants, likes and washes.
  void cacheUpHeartGoldAd(int gold, int hearts, int remad, int kitchenLikes, int washes, int likeTotal);
  void chkCacheUpHeartGold();
  /// Credits server gold and hearts (each saved, toasted, the level popup on a new level).
  void upHeartGoldAd(int gold, int hearts, int remad);
  int getFriLike() const { return _friLike; }
  int getFriWash() const { return _friWash; }
  int cacheUpMyLike() const { return _likeTotal; }
  void setBonusExp(int n) { _bonusExp = n; }
  int getBonusExp() const { return _bonusExp; }

  // Contest winner and events.
  void setDayKingReward(int n) { _dayKingReward = n; }
  int getDayKingReward() const { return _dayKingReward; }
  /// The game info's winner row; queues a "king" event when its idx is not the last one opened.
  /// A null row changes nothing.
  void setDayKing(const nlohmann::json& row);
  const std::optional<BoardData>& getDayKing() const { return _dayKing; }
  int getDayKingIdx() const { return _dayKingIdx; }
  /// An index above -1 becomes the last winner opened; then that index is written to the day-king file.
  void saveDayKingData(int idx = -1);
  int getEvtDataNum() const { return static_cast<int>(_evtQueue.size()); }
  /// The oldest event, taken out of the queue; nullopt when none waits.
  std::optional<EvtData> getEvtData();

  // Eating ranking.
  /// The first call makes an empty list, sends the ranking request and returns null; later calls
  /// return the list, which stays empty until the reply has come.
  const std::vector<RankData>* getRankData();
  /// Back to "not loaded" (a failed ranking request), so the next getRankData asks again.
  void clearRankData() { _rankData.reset(); }
  void setRankData(const nlohmann::json& rows, int place = -1, int count = -1);
  void setMyRank(int place);
  int getMyRank() const { return _myRank; }
  void setMyCnt(int count) { _myCnt = count; }
  int getMyCnt() const { return _myCnt; }
  const std::string& getRankDataStatus() const { return _rankStatus; }
  void setRankDataStatus(std::string status) { _rankStatus = std::move(status); }

 private:
  using Flags = std::vector<std::vector<bool>>;

  bool upgrade(int track);
  /// At load: a worn or placed item that is not owned (a trial of an earlier run) becomes the
  /// default of its category.
  void dropUnowned();
  void newGameTables();
  static bool flagAt(const Flags& flags, int category, int item);
  static void setFlag(Flags& flags, int category, int item);
  void toast(const std::string& text) const;

  Game* _root = nullptr;
  LoadOutcome _lastLoad = LoadOutcome::None;
  std::string _corruptCopy;
  GoldShow* _topInter = nullptr;

  std::string _nick;
  int _gold = 0;
  int _exp = 0;
  std::array<int, 4> _eatLv{};
  std::optional<FashionSet> _zelu;
  Flags _myChar, _myHouseBuy, _charTmp, _houseTmp;
  HouseSet _houseSet;

  std::int64_t _svrTime = 0;
  std::int64_t _svrTimer = 0;
  nlohmann::json _newList = nlohmann::json::array();
  int _serverLevel = -1;
  int _cacheGold = 0, _cacheHeart = 0, _friLike = 0, _friWash = 0, _likeTotal = 0, _bonusExp = 0;
  int _dayKingReward = 0;
  int _dayKingIdx = 0;
  std::optional<BoardData> _dayKing;
  std::vector<EvtData> _evtQueue;
  std::optional<std::vector<RankData>> _rankData;
  int _myRank = 1;
  int _myCnt = 0;
  std::string _rankStatus = "none";
};

}  // namespace game
