#pragma once
// The eating screen inside the root on the game harness: cakes made, the upgrades bought, the pickups
// recorded, the screen entered and left on the virtual clock.

#include <string>
#include <vector>

#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/screens/InEat.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {

struct GoldMeter : HeartMgr::Meter {
  void showHeart(double, double, int amount, int, bool) override {
    calls.push_back("heart " + std::to_string(amount));
  }
  void showGold(double, double, int amount, int pieces, bool stagger) override {
    calls.push_back("gold " + std::to_string(amount) + "/" + std::to_string(pieces) +
                    (stagger ? " staggered" : ""));
  }
  void setStarBtn() override {}
  std::vector<std::string> calls;
};

class EatFixture : public FrameFixture {
 protected:
  EatFixture() {
    DataMgr::getInstance().init(game.get());
    FoodMgr::getInstance().init();
    AniMgr::getInstance().initData(AniMgr::CHAR);
    AniMgr::getInstance().initData(AniMgr::ETC);
    HeartMgr::getInstance().init(&meter);
  }
  ~EatFixture() override { HeartMgr::getInstance().init(nullptr); }

  InEat& e() { return *dynamic_cast<InEat*>(game->getScreen("eat")); }
  /// Makes the cakes `menus` in that order (the first made is place 0), quietly.
  void make(const std::vector<int>& menus) {
    for (int m : menus) FoodMgr::getInstance().addMakeFood(m);
    traced.clear();
  }
  /// Buys `levels` levels of upgrade `row` (0 many, 1 touch, 2 auto, 3 fever) with gold given for it.
  void buy(int row, int levels) {
    DataMgr& data = DataMgr::getInstance();
    for (int i = 0; i < levels; ++i) {
      data.incGold(1000000, false);
      const bool ok = row == 0   ? data.upgradeEatManyLevel()
                      : row == 1 ? data.upgradeEatTouchLevel()
                      : row == 2 ? data.upgradeEatAutoLevel()
                                 : data.upgradeEatFeverLevel();
      ASSERT_TRUE(ok);
    }
    data.incGold(-data.getGold(), false);
  }
  void enter() {
    e().initialize();
    traced.clear();
  }
  /// Finishes the food on the plate with one bite and waits until the next is served and tappable.
  void finishOne() {
    e().chkEat(e().pointsLeft());
    advance(0.65);
  }
  int goldLaunches() const {
    int n = 0;
    for (const auto& c : meter.calls) n += c.rfind("gold ", 0) == 0 ? 1 : 0;
    return n;
  }
  int alarms() const {
    int n = 0;
    for (const auto& t : traced) n += t == "popup alarm" ? 1 : 0;
    return n;
  }
  int played(const std::string& name) { return static_cast<int>(sounds->playsOf(name).size()); }

  GoldMeter meter;
};

}  // namespace game::testing
