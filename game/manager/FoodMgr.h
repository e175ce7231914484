#pragma once
// The cooking state: which of the six cakes have been made and in which order (the collection),
// which of the 48 toppings are unlocked and which are new, the foods eaten since the last ranking
// entry, the dirty dishes and their fly timer, the table and dish chosen for photos, and the food left
// half-eaten. The saved part is the "food" member of the save file; every operation changes memory
// only and the callers save.

#include <cstdint>
#include <vector>

#include "runtime/storage/AmfValue.h"

#include "game/util/Singleton.h"

namespace game {

class FoodMgr : public Singleton<FoodMgr> {
 public:
  static constexpr int FEVER_NUM = 12;       // foods eaten before the eating fever starts
  static constexpr int EAT_RANK_LIMIT = 20;  // least eaten count a ranking entry takes
  static constexpr double EAT_SPEED = 1.5;   // seconds between automatic bites
  static constexpr int FLY_TIME = 6;         // hours after which flies circle the dirty dishes

  /// Throws std::runtime_error("인스턴스 생성 오류") while another instance lives.
  FoodMgr();
  ~FoodMgr();

  /// Run-only state: no half-eaten food, no new toppings. Called right after DataMgr::init.
  void init();
  /// The 11 saved members as they are now (an anonymous object).
  rt::amf3::AmfValue getSaveObj() const;
  /// Takes the saved part (old text forms included); anything but an object gives the new-game state,
  /// whose fly timer starts at the server clock now.
  void parseSaveObj(const rt::amf3::AmfValue& food);

  // Collection and dishes.
  /// A cake of `menu` has been served: one dirty dish more and, the first time, the collection entry,
  /// its toppings, the "newMenu" alarm and the new mark; the sixth menu makes the reward due.
  void addMakeFood(int menu);
  const std::vector<int>& getMakeFoodArr() const { return _makeFoodArr; }
  /// The menu's place in the order of first making, -1 when never made.
  int getMakeFoodOrder(int menu) const;
  /// Base gold and amount of a food by its menu's making order; 0 for a menu never made.
  int getEarnGold(int menu) const;
  int getFoodAmount(int menu) const;
  int getIsCollection() const { return _isCollection; }
  void setIsCollection(int flag) { _isCollection = flag; }
  const std::vector<int>& getCNewArr() const { return _cNewArr; }
  void setCNewArr(std::vector<int> menus) { _cNewArr = std::move(menus); }
  int getDishNum() const { return _dishNum; }
  /// The fly timer starts when the first dish arrives.
  void incDishNum();
  /// Washing a dish restarts the fly timer; with no dishes nothing happens.
  void decDishNum();
  /// Whether the timer has run FLY_TIME hours on the server clock.
  bool isFlyTime() const;
  std::int64_t getFlyTime() const { return _flyTime; }

  // Toppings and decoration board.
  /// 1 when unlocked, 0 when locked or beyond the list.
  int getIsLockArr(int id) const;
  /// Unlocks one topping without marking it new.
  void setIsLockArr(int id);
  void setUnlockByMenu(int menu);
  /// Unlocks each id that is a position of the lock list and appends it to the new list (also when
  /// it was unlocked already); other ids are ignored.
  void setUnlockItem(const std::vector<int>& ids);
  const std::vector<int>& getNewArr() const { return _newArr; }
  void setNewArr(std::vector<int> ids) { _newArr = std::move(ids); }
  /// 0 for an id outside the tables.
  int getMatPriceArr(int id) const;
  int getDecoPriceArr(int i) const;
  int getMyTable() const { return _myTable; }
  void setMyTable(int i) { _myTable = i; }
  int getMyContainer() const { return _myContainer; }
  void setMyContainer(int i) { _myContainer = i; }

  // Eating.
  int getTotalFood() const { return _totalFood; }
  void incTotalFood(int n) { _totalFood += n; }
  int getIsNewRecord() const { return _isNewRecord; }
  void setIsNewRecord(int flag) { _isNewRecord = flag; }
  int getCurFoodIdx() const { return _curFoodIdx; }
  void setCurFoodIdx(int menu) { _curFoodIdx = menu; }
  int getRemainAmount() const { return _remainAmount; }
  void setRemainAmount(int n) { _remainAmount = n; }

 private:
  std::vector<int> _makeFoodArr;
  std::vector<int> _isLockArr;
  int _totalFood = 0;
  int _myContainer = 0;
  int _myContainer2 = 0;
  int _myTable = 0;
  int _dishNum = 0;
  std::int64_t _flyTime = 0;
  int _isNewRecord = 1;
  int _isCollection = 0;
  std::vector<int> _cNewArr;
  std::vector<int> _newArr;
  int _curFoodIdx = -1;
  int _remainAmount = 0;
};

}  // namespace game
