// Experience and level at and around each threshold, gold, and the four eating upgrades.

#include <limits>

#include "tests/game/state/StateFixture.h"

namespace game::testing {
namespace {

class LevelGoldTest : public StateFixture {};

TEST_F(LevelGoldTest, LevelAndProgressAroundEachThreshold) {
  struct Case {
    int exp, level, disExp;
    double per;
  };
  // Each threshold is the sum of the spans before it: 120, 120 + 320 = 440, then 1060, 2080 and
  // 3600. The displayed experience is what lies above the level's start, so 1059 gives 1059 - 440
  // = 619 of 620. From 3600 on the top level holds the bar full at 1520 of 1520, however much
  // experience follows.
  const Case cases[] = {
      {0, 0, 0, 0.0},
      {119, 0, 119, 119.0 / 120},
      {120, 1, 0, 0.0},
      {121, 1, 1, 1.0 / 320},
      {439, 1, 319, 319.0 / 320},
      {440, 2, 0, 0.0},
      {1059, 2, 619, 619.0 / 620},
      {1060, 3, 0, 0.0},
      {2079, 3, 1019, 1019.0 / 1020},
      {2080, 4, 0, 0.0},
      {3599, 4, 1519, 1519.0 / 1520},
      {3600, 5, 1520, 1.0},
      {99999, 5, 1520, 1.0},
  };
  DataMgr& d = start();
  for (const Case& c : cases) {
    d.setExp(c.exp);
    EXPECT_EQ(d.getLevel(), c.level) << c.exp;
    EXPECT_EQ(d.getDisExp(), c.disExp) << c.exp;
    EXPECT_DOUBLE_EQ(d.getExpPer(), c.per) << c.exp;
  }
  // Levels outside 0 to 4, negative ones included, get the last span of 1520, so progress at the
  // top level never divides by zero.
  const int spans[][2] = {{0, 120},  {1, 320},  {2, 620},   {3, 1020},
                          {4, 1520}, {5, 1520}, {-1, 1520}, {9, 1520}};
  for (const auto& [level, span] : spans) EXPECT_EQ(DataMgr::getMaxExp(level), span) << level;
  // Level 0 is where a player starts, not one that is reached, so it pays nothing.
  const int bonus[] = {0, 500, 500, 500, 500, 500};
  for (int level = 0; level <= 5; ++level) EXPECT_EQ(DataMgr::getLevelupBonusGold(level), bonus[level]);
}

TEST_F(LevelGoldTest, GoldShowsOnTheTopBarOnlyOnceItIsKnown) {
  DataMgr& d = start();
  EXPECT_EQ(d.incGold(40), 40);  // no top bar yet: changed, not shown
  struct Bar : DataMgr::GoldShow {
    void showGoldTotal(int total, bool animate) override { shown.emplace_back(total, animate); }
    std::vector<std::pair<int, bool>> shown;
  } bar;
  d.setTopInter(&bar);
  // The second argument decides whether the bar is told, the third whether it animates. 40 - 15 =
  // 25 is shown, while the next 5 change the gold silently.
  EXPECT_EQ(d.incGold(-15, true, true), 25);
  d.incGold(5, false);
  EXPECT_EQ(bar.shown, (std::vector<std::pair<int, bool>>{{25, true}}));
  EXPECT_EQ(d.getGold(), 30);
  d.incGold(std::numeric_limits<int>::max(), false);  // past the range: stops at its end, no wrap
  EXPECT_EQ(d.getGold(), std::numeric_limits<int>::max());
  // Experience starts at 0 here, so this lands exactly on the limit, and the 1 after it is the
  // step that would wrap.
  d.incExp(std::numeric_limits<int>::max());
  d.incExp(1);
  EXPECT_EQ(d.getExp(), std::numeric_limits<int>::max());
}

// Each track: price at level 0, the values read at the track's own level, the top level.
TEST_F(LevelGoldTest, UpgradeTracks) {
  DataMgr& d = start();
  // Member pointers and captureless lambdas let one loop put all four tracks through the same
  // steps.
  struct Track {
    const char* name;
    bool (DataMgr::*upgrade)();
    int (*level)(const DataMgr&);
    int (*price)(const DataMgr&);
    int firstPrice;
  };
  const Track tracks[] = {
      {"many", &DataMgr::upgradeEatManyLevel, [](const DataMgr& m) { return m.getEatManyLevel().level; },
       [](const DataMgr& m) { return m.getEatManyLevel().price; }, 180},
      {"touch", &DataMgr::upgradeEatTouchLevel, [](const DataMgr& m) { return m.getEatTouchLevel().level; },
       [](const DataMgr& m) { return m.getEatTouchLevel().price; }, 110},
      {"auto", &DataMgr::upgradeEatAutoLevel, [](const DataMgr& m) { return m.getEatAutoLevel().level; },
       [](const DataMgr& m) { return m.getEatAutoLevel().price; }, 110},
      {"fever", &DataMgr::upgradeEatFeverLevel, [](const DataMgr& m) { return m.getEatFeverLevel().level; },
       [](const DataMgr& m) { return m.getEatFeverLevel().price; }, 60},
  };
  for (const Track& t : tracks) {
    EXPECT_EQ(t.price(d), t.firstPrice) << t.name;
    // Sets the gold to one below the price whatever the previous track left over; for the first
    // track that is 180 - 1 - 0 = 179.
    d.incGold(t.firstPrice - 1 - d.getGold());
    log.clear();
    EXPECT_FALSE((d.*t.upgrade)()) << t.name;  // one gold short
    // A refusal gives one message and takes no gold, and the level is still 0 for the exact-price
    // purchase below.
    EXPECT_EQ(messages(), std::vector<std::string>{"not_enough_gold"}) << t.name;
    EXPECT_EQ(d.getGold(), t.firstPrice - 1);
    d.incGold(1);
    EXPECT_TRUE((d.*t.upgrade)()) << t.name;  // exactly the price
    EXPECT_EQ(d.getGold(), 0) << t.name;
    EXPECT_EQ(t.level(d), 1) << t.name;
    // Enough for every remaining step of a track, so the climb to level 19 cannot stop for lack of
    // gold.
    d.incGold(1'000'000);
    while (t.level(d) < 19) ASSERT_TRUE((d.*t.upgrade)()) << t.name;
    const int gold = d.getGold();
    log.clear();
    EXPECT_FALSE((d.*t.upgrade)()) << t.name;
    // The top level has to be tested apart from the price: the price there is 0, which any amount
    // of gold would cover.
    EXPECT_EQ(messages(), std::vector<std::string>{"max_level"}) << t.name;
    EXPECT_EQ(d.getGold(), gold);
    EXPECT_EQ(t.price(d), 0) << t.name;
  }
  // saveLocal is not called in this test, so the levels can only come back if the upgrades wrote
  // them.
  EXPECT_EQ(restart().getEatLevels(), (std::array<int, 4>{19, 19, 19, 19}));  // each purchase saved
}

TEST_F(LevelGoldTest, UpgradeValuesFollowTheirOwnTrack) {
  DataMgr& d = start();
  d.incGold(1'000'000);
  // Touch goes to 5, auto to 18, and many and fever stay at 0. With levels this far apart, a value
  // read at another track's level would not match.
  for (int i = 0; i < 5; ++i) d.upgradeEatTouchLevel();
  for (int i = 0; i < 18; ++i) d.upgradeEatAutoLevel();
  const auto touch = d.getEatTouchLevel();
  EXPECT_EQ(touch.level, 5);
  EXPECT_EQ(touch.price, 1385);
  EXPECT_EQ(touch.power, 120);
  EXPECT_DOUBLE_EQ(touch.critical, 0.0225);
  const auto many = d.getEatManyLevel();
  EXPECT_EQ(many.level, 0);
  EXPECT_EQ(many.gold, 2);
  EXPECT_EQ(many.amount, 800);
  const auto autoBite = d.getEatAutoLevel();
  // The price is for the next step, from 18 to 19, while the power belongs to the current level.
  // That step is the last one and raises the power from 4080 to 4490.
  EXPECT_EQ(autoBite.price, 14645);
  EXPECT_EQ(autoBite.power, 4080);
  d.upgradeEatAutoLevel();
  EXPECT_EQ(d.getEatAutoLevel().power, 4490);
  EXPECT_EQ(d.getEatFeverLevel().value, 300);
}

}  // namespace
}  // namespace game::testing
