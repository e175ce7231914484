// Owned, tried and placed items, the nickname, and the figures the game info brings: server clock and
// deadline text, level agreement, grants, the contest winner's events and the eating ranking.

#include "game/manager/HeartMgr.h"
#include "tests/game/state/StateFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;

class ItemsServerTest : public StateFixture {};

// Purchases, placements and the server's purchase list all end up in the same owned tables, and
// those tables also decide what a restart brings back.
TEST_F(ItemsServerTest, BuyingPlacingAndServerPurchases) {
  DataMgr& d = start();
  // An empty name is refused and the default for the language stays, so the nick is never blank.
  EXPECT_FALSE(d.setNick(""));
  EXPECT_EQ(d.getNick(), "보파젤루");
  EXPECT_TRUE(d.setNick("젤루"));

  d.buyCharItem(FashionSet::CATE_BAND, 16);
  // The floor is bought before it is placed. At the next start a placed item that is not owned
  // would go back to number 3, and the check after the restart would fail.
  d.buyHouseItem(HouseSet::CATE_FLOOR, 0);
  d.setHouseSetValue(HouseSet::CATE_FLOOR, 0);
  d.setHouseSetValue(HouseSet::CATE_WALL, 16);  // no such item: ignored
  d.buyCharItem(FashionSet::CATE_BAND, 17);     // beyond the list: ignored
  // Categories run from 0 to 6, so 7 has no list. The getter answers false for a bad category or
  // item instead of reading past a table.
  EXPECT_FALSE(d.getBuyCharItem(7, 0));
  EXPECT_FALSE(d.getBuyCharItem(FashionSet::CATE_BAND, 17));
  EXPECT_EQ(d.getHouseSetValueArr().items, (std::array<int, 4>{3, 0, 3, 3}));
  const auto owned = d.getBuyHouse();
  ASSERT_EQ(owned.size(), 4u);
  // Marks are 0 or 1, so a sum of 3 needs all three set: the floor just bought, and item 3 of the
  // floor and of the first category, both owned from the new game.
  EXPECT_EQ(owned[1][0] + owned[1][3] + owned[0][3], 3);
  EXPECT_EQ(d.getBuyChar()[FashionSet::CATE_BAND][16], 1);

  // Empty text and text that does not parse both leave the owned tables alone, and neither throws.
  d.updatePurchaseData("", "");
  d.updatePurchaseData("", "not json");
  // The outer position is the category and the inner one the item, so the fifth entry of the
  // fourth house list is carpet 4. A mark counts as the number 1 or the text "1", and lists may be
  // short or empty.
  d.updatePurchaseData("", R"({"char":[[0,1],[1,0,"1"]],"house":[[],[],[],[0,0,0,0,1]]})");
  EXPECT_TRUE(d.getBuyCharItem(FashionSet::CATE_CHAR, 1));
  EXPECT_TRUE(d.getBuyCharItem(FashionSet::CATE_CHAR, 0));  // never unmarked
  EXPECT_TRUE(d.getBuyCharItem(FashionSet::CATE_CLOTH, 2));
  EXPECT_TRUE(d.getBuyHouseItem(HouseSet::CATE_CARPET, 4));

  DataMgr& e = restart();  // the purchases saved themselves, and the nickname with them
  EXPECT_EQ(e.getNick(), "젤루");
  EXPECT_TRUE(e.getBuyCharItem(FashionSet::CATE_BAND, 16));
  EXPECT_TRUE(e.getBuyHouseItem(HouseSet::CATE_FLOOR, 0));
  EXPECT_EQ(e.getHouseSetValue(HouseSet::CATE_FLOOR), 0);
  EXPECT_FALSE(e.getBuyCharItem(FashionSet::CATE_CHAR, 1));  // the server's marks wait for the next save
}

TEST_F(ItemsServerTest, ServerClockFollowsTheApplicationCounter) {
  DataMgr& d = start();
  advance(3.5);
  EXPECT_EQ(d.getSvrTime(), 3);  // before the game info: seconds since start
  // From here the clock is the given time plus the time since this call, cut to whole seconds: 2.5
  // s adds 2. Subtracting whole-second readings of the counter, 6 - 3, would give 1'000'003
  // instead.
  d.setSvrTime(1'000'000);
  advance(2.5);
  EXPECT_EQ(d.getSvrTime(), 1'000'002);
}

TEST_F(ItemsServerTest, DeadlineTextAt0100LocalTime) {
  DataMgr& d = start();
  constexpr std::int64_t kJan1Utc = 1'767'225'600;  // 2026-01-01 00:00:00 UTC; hooks: UTC+9
  // Local midnight comes nine hours before UTC midnight, so offsets added to it read as local
  // times of day.
  constexpr std::int64_t kJan1Local = kJan1Utc - 9 * 3600;
  struct Case {
    std::string lang;
    std::int64_t svr;
    std::string text;
  };
  // The deadline is the next 01:00. At 10:30 it is 14 h 30 min away and shows 14 hours; at
  // 00:59:30 the last 30 s show as 1 minute. Exactly 01:00 still counts as today's deadline with 0
  // left, and one second later 23:59:59 remains, shown as 23 hours.
  const Case cases[] = {
      {"ko", kJan1Local + 10 * 3600 + 30 * 60, "14시간 남음"},
      {"ko", kJan1Local + 59 * 60 + 30, "1분 남음"},
      {"ko", kJan1Local + 3600, "0분 남음"},
      {"ko", kJan1Local + 3601, "23시간 남음"},
      {"ja", kJan1Local + 30 * 60, "30分残り"},
      {"en", kJan1Local + 30 * 60, "30min left"},
  };
  for (const Case& c : cases) {
    lang = c.lang;
    d.setSvrTime(c.svr);
    EXPECT_EQ(d.getRankLimitTime(), c.text) << c.svr;
  }
  lang = "en";
  // The largest unit that fits is used alone. Days and hours drop the remainder, so 5 h 59 min is
  // 5 hours, while 59 min 30 s goes up to 60 minutes rather than turning into an hour.
  EXPECT_EQ(d.getLimitTimeTxt(2 * 86'400 + 5), "2day left");
  EXPECT_EQ(d.getLimitTimeTxt(5 * 3600 + 59 * 60), "5hour left");
  EXPECT_EQ(d.getLimitTimeTxt(59 * 60 + 30), "60min left");
}

TEST_F(ItemsServerTest, LevelAgreementWithTheServer) {
  struct Case {
    json lvList;
    int exp;
    std::vector<int> sent;
    int expAfter;
  };
  // Experience decides our level: 200 lies in level 1 (120 to 439) and 1100 in level 3 (1060 to
  // 2079). When the server is ahead at level 2, experience rises to 440, the least that gives that
  // level, and nothing is sent. A level may arrive as text.
  const Case cases[] = {
      {json::array(), 0, {0}, 0},                                         // no row: send ours
      {json::array({{{"fcode", "C0021"}, {"lv", 2}}}), 0, {}, 440},       // server higher: take it
      {json::array({{{"fcode", "C0021"}, {"lv", "1"}}}), 200, {}, 200},   // equal: nothing
      {json::array({{{"fcode", "C0021"}, {"lv", 1}}}), 1100, {3}, 1100},  // server lower: send ours
      {json::array({{{"fcode", "X"}, {"lv", 5}}}), 0, {0}, 0},            // another game's row
  };
  for (const Case& c : cases) {
    DataMgr& d = restart();
    // The start may send requests of its own; clearing them leaves only what chkUpdateLevel sends.
    web->clearSent();
    d.setExp(c.exp);
    d.setNewList(json::array({{{"fcode", "X"}}, {{"fcode", "C0021"}}}));
    d.setLvList(c.lvList);
    d.chkUpdateLevel();
    EXPECT_EQ(levelSaves(), c.sent) << c.lvList;
    EXPECT_EQ(d.getExp(), c.expAfter) << c.lvList;
  }
  // The instance still holds the last case, whose only row is for "X". A game without a row gets
  // no level at all, not a level of 0.
  EXPECT_EQ(DataMgr::getInstance().getNewList()[0]["lv"], 5);  // levels copied onto the game rows
  EXPECT_FALSE(DataMgr::getInstance().getNewList()[1].contains("lv"));
}

class CountingMeter : public HeartMgr::Meter {
 public:
  void showHeart(double, double, int, int, bool) override {}
  void showGold(double, double, int, int, bool) override {}
  // Counts redraws only; the reward displays above are ignored because server grants are checked
  // by toasts and totals.
  void setStarBtn() override { ++redraws; }
  int redraws = 0;
};

TEST_F(ItemsServerTest, ServerGrants) {
  CountingMeter meter;
  HeartMgr::getInstance().init(&meter);
  DataMgr& d = start();
  d.setExp(100);
  // A grant of nothing must stay silent: no toast, and no save file written for it.
  d.upHeartGoldAd(0, 0, 0);
  EXPECT_TRUE(toasts.empty());
  EXPECT_FALSE(saveExists());

  // The ad-free flag and the friend figures take effect at once, but the 500 gold and 30 hearts
  // are held until chkCacheUpHeartGold pays them.
  d.cacheUpHeartGoldAd(500, 30, 1, 4, 2, 17);
  EXPECT_EQ(adfree, std::vector<bool>{true});
  // Likes and washes land in different digits, so 420 proves 4 and 2 and would expose a swap.
  EXPECT_EQ(d.getFriLike() * 100 + d.getFriWash() * 10, 420);
  EXPECT_EQ(d.cacheUpMyLike(), 17);
  web->clearSent();
  d.chkCacheUpHeartGold();
  // Level 0 -> 1: its bonus is paid and the level sent with the grant; the meter, redrawn, opens the
  // level-up view once it shows the level.
  EXPECT_EQ(d.getGold(), 500 + DataMgr::getLevelupBonusGold(1));
  // 100 + 30 passes the threshold of 120, which is what makes this grant a level-up.
  EXPECT_EQ(d.getExp(), 130);
  EXPECT_EQ(levelSaves(), std::vector<int>{1});
  EXPECT_EQ(toasts, (std::vector<std::string>{"골드 획득! +500", "하트 획득! +30"}));
  EXPECT_TRUE(HeartMgr::getInstance().levelUpDue());
  EXPECT_EQ(meter.redraws, 1);
  EXPECT_EQ(restart().getExp(), 130);  // saved
  // The instance is fetched again because d refers to the one from before the restart.
  EXPECT_EQ(DataMgr::getInstance().getGold(), 500 + DataMgr::getLevelupBonusGold(1));

  const std::pair<std::string, std::vector<std::string>> texts[] = {
      {"ja", {"ゴールド獲得! +7 gold!", "ハート獲得! +3 heart!"}},
      {"en", {"Received +7 gold!", "Received +3 heart!"}},
  };
  for (const auto& [l, expected] : texts) {
    lang = l;
    toasts.clear();
    DataMgr::getInstance().upHeartGoldAd(7, 3, 0);
    EXPECT_EQ(toasts, expected);
  }
  debug = true;  // debug builds show no toasts
  toasts.clear();
  DataMgr::getInstance().upHeartGoldAd(7, 3, 0);
  EXPECT_TRUE(toasts.empty());
  // The meter lives on this test's stack, so HeartMgr has to drop its pointer before the test
  // returns.
  HeartMgr::getInstance().init(nullptr);
}

TEST_F(ItemsServerTest, WinnerEventsQueueOncePerNewWinner) {
  DataMgr& d = start();
  d.saveDayKingData(5);
  d.setDayKing(json());  // null: nothing
  // The index equals the one kept by saveDayKingData(5), so this winner has been seen already and
  // queues nothing.
  d.setDayKing({{"idx", 5}, {"id", "dev"}, {"nick", "a"}});
  EXPECT_EQ(d.getEvtDataNum(), 0);
  // An index sent as text is read as a number, so "6" is compared with 5 and is new.
  d.setDayKing(
      {{"idx", "6"}, {"id", "dev"}, {"nick", "b"}, {"filename", "f.jpg"}, {"vote", 9}, {"regdt", "x"}});
  EXPECT_EQ(d.getEvtDataNum(), 1);
  ASSERT_TRUE(d.getDayKing());
  EXPECT_EQ(d.getDayKing()->nick(), "b");
  auto evt = d.getEvtData();
  ASSERT_TRUE(evt);
  EXPECT_EQ(evt->type, "king");
  EXPECT_EQ(evt->dat.filename(), "f.jpg");
  EXPECT_EQ(evt->dat.idx(), 6);
  // getEvtData takes the event off the queue, so a second call finds none.
  EXPECT_FALSE(d.getEvtData());
  d.saveDayKingData(6);  // the hub opens the winner
  DataMgr& e = restart();
  e.setDayKing({{"idx", 6}});
  EXPECT_EQ(e.getEvtDataNum(), 0);
}

TEST_F(ItemsServerTest, RankingIsAskedForOnce) {
  DataMgr& d = start();
  EXPECT_EQ(d.getRankDataStatus(), "none");
  // The first call sends the request and returns null. Later calls return the list, empty until
  // the answer comes, and send nothing, so callers can ask repeatedly.
  EXPECT_EQ(d.getRankData(), nullptr);
  ASSERT_NE(d.getRankData(), nullptr);
  EXPECT_TRUE(d.getRankData()->empty());
  EXPECT_EQ(rankRequests(), 1);
  d.setRankData(json::array({{{"id", "a"}, {"nick", "A"}, {"rank_cnt", 90}, {"thumb", "t"}}, {{"id", "b"}}}),
                7, 40);
  const auto* rows = d.getRankData();
  ASSERT_EQ(rows->size(), 2u);
  // The rank is the row's position plus one, not a field of the row, and a row with only an id is
  // still listed.
  EXPECT_EQ((*rows)[1].rank(), 2);
  EXPECT_EQ((*rows)[0].num(), 90);
  EXPECT_EQ((*rows)[0].nick(), "A");
  EXPECT_EQ(d.getMyRank(), 7);
  EXPECT_EQ(d.getMyCnt(), 40);
  EXPECT_EQ(d.getRankDataStatus(), "set");
  EXPECT_EQ(popups.back().first, "rank");
  d.setRankData(json::array());  // -1 keeps place and count
  EXPECT_EQ(d.getMyRank(), 7);
  // A changed rank marks the data "update" but does not trigger a new request by itself.
  d.setMyRank(3);
  EXPECT_EQ(d.getRankDataStatus(), "update");
  EXPECT_EQ(rankRequests(), 1);
}

}  // namespace
}  // namespace game::testing
