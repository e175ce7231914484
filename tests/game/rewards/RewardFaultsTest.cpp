// Rewards and server replies that must not be lost, paid twice or taken wrongly: a paying message that
// a later one would have replaced, the contest winner's reward, a refused vote, failed ranking
// downloads and a ranking entry without a place.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/net/ConnectMgr.h"
#include "tests/game/popmsg/PopMsgFixture.h"
#include "tests/game/support/SavedGold.h"

namespace game::testing {
namespace {

struct CountingMeter : HeartMgr::Meter {
  void showHeart(double, double, int n, int, bool) override { hearts += n; }
  void showGold(double, double, int n, int, bool) override { gold += n; }
  void setStarBtn() override {}
  int hearts = 0, gold = 0;
};

class RewardFaultsTest : public PopMsgFixture {
 protected:
  RewardFaultsTest() { HeartMgr::getInstance().init(&meter); }
  ~RewardFaultsTest() override { HeartMgr::getInstance().init(nullptr); }
  void answer(const std::string& json) {
    web->answerPrefix("http://contest.test", rt::ScriptedHttpBackend::Answer::reply(json));
  }
  void fail() { web->answerPrefix("http://contest.test", rt::ScriptedHttpBackend::Answer::failure()); }
  int sent(const std::string& flag) const { return static_cast<int>(sentActions(*web, flag).size()); }
  /// A fresh game whose player is at level 0, or at the top level where hearts are not paid; returns
  /// the experience it starts with.
  int freshAt(bool top) {
    make("en");
    HeartMgr::getInstance().init(&meter);
    meter = {};
    const int exp = top ? DataMgr::LEVEL_EXP.back() : 0;
    DataMgr::getInstance().setExp(exp);
    return exp;
  }
  CountingMeter meter;
};

TEST_F(RewardFaultsTest, AMessageThatPaysIsNotReplacedByALaterOne) {
  for (const char* paying : {"bonusGold", "collectionReward"}) {
    SCOPED_TRACE(paying);
    meter = {};
    DataMgr::getInstance().setBonusExp(3);
    FoodMgr::getInstance().setIsCollection(1);
    box->init(paying);
    box->init("network_err_continue");  // what a failed request would open meanwhile
    EXPECT_EQ(box->type(), paying);
    EXPECT_EQ(box->queued(), 1u);
    press(box->okBtn());
    EXPECT_GT(meter.gold, 0);
    EXPECT_EQ(box->type(), "network_err_continue");  // then the other one shows
    press(box->okBtn());
  }
}

// What a fresh start reads back from the save file: gold, hearts, dishes and the collection flag.
struct Saved {
  int gold, exp, dishes, collection;
  bool operator==(const Saved&) const = default;
  friend std::ostream& operator<<(std::ostream& o, const Saved& s) {
    return o << "gold " << s.gold << ", hearts " << s.exp << ", dishes " << s.dishes << ", collection "
             << s.collection;
  }
};

Saved readBack() {
  DataMgr::getInstance().init(DataMgr::getInstance().getRoot());
  return {DataMgr::getInstance().getGold(), DataMgr::getInstance().getExp(),
          FoodMgr::getInstance().getDishNum(), FoodMgr::getInstance().getIsCollection()};
}

// The bonus pays as it opens, in the save that takes the friends' washes off the kitchen, and says what
// it paid; its OK only sends the pickups flying. At the top level the hearts are neither paid nor named.
TEST_F(RewardFaultsTest, TheBonusPaysAsItOpensWithTheDishesItTakesOff) {
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "top level" : "level 0");
    const int exp = freshAt(top);
    DataMgr& data = DataMgr::getInstance();
    FoodMgr::getInstance().incDishNum();
    data.cacheUpHeartGoldAd(0, 0, 0, 0, 3, 0);  // three dishes washed by friends, one dish waiting
    data.setBonusExp(2);
    box->init("bonusGold");
    const int hearts = top ? 0 : HeartMgr::WASH_HEART;
    EXPECT_EQ(readBack(), (Saved{120, exp + hearts, 0, 0}));
    EXPECT_EQ(box->text(), MsgTable::text(top ? "bonusGold_max" : "bonusGold", "en", {2, 0, 1, 120, hearts}));
    EXPECT_EQ(meter.gold + meter.hearts, 0);
    press(box->okBtn());
    EXPECT_EQ(meter.gold, 120);
    EXPECT_EQ(meter.hearts, hearts);
    EXPECT_EQ(readBack(), (Saved{120, exp + hearts, 0, 0}));  // nothing paid twice
  }
}

// The collection reward pays as it opens, in the save that clears its flag; asked again it shows nothing.
TEST_F(RewardFaultsTest, TheCollectionRewardPaysAsItOpensAndClearsItsFlagInTheSameSave) {
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "top level" : "level 0");
    const int exp = freshAt(top);
    FoodMgr::getInstance().setIsCollection(1);
    box->reinit("collectionReward");
    box->reinit("collectionReward");  // two hub entries asked for it
    const int hearts = top ? 0 : HeartMgr::COLLECTION_HEArt;
    EXPECT_EQ(readBack(), (Saved{HeartMgr::COLLECTION_GOLD, exp + hearts, 0, 0}));
    EXPECT_EQ(box->text(),
              top ? MsgTable::text("collectionReward_max", "en", {HeartMgr::COLLECTION_GOLD})
                  : MsgTable::text("collectionReward", "en", {HeartMgr::COLLECTION_GOLD, hearts}));
    press(box->okBtn());
    EXPECT_EQ(meter.gold, HeartMgr::COLLECTION_GOLD);
    EXPECT_EQ(meter.hearts, hearts);
    EXPECT_FALSE(box->isShown()) << "the second ask finds it taken";
    EXPECT_EQ(readBack(), (Saved{HeartMgr::COLLECTION_GOLD, exp + hearts, 0, 0}));
  }
}

TEST_F(RewardFaultsTest, TheWinnersMessageNamesHeartsOnlyBelowTheTopLevel) {
  DataMgr::getInstance().setDayKingReward(1);
  box->init("dayKingReward");
  EXPECT_EQ(box->text(), MsgTable::text("dayKingReward", "en"));
  DataMgr::getInstance().setExp(DataMgr::LEVEL_EXP.back());
  box->destroy();
  box->init("dayKingReward");
  EXPECT_EQ(box->text(), MsgTable::text("dayKingReward_max", "en"));
}

TEST_F(RewardFaultsTest, AnOrdinaryMessageIsStillReplacedAtOnce) {
  box->init("max_level");
  box->init("coming_soon");
  EXPECT_EQ(box->type(), "coming_soon");
  EXPECT_EQ(box->queued(), 0u);
}

TEST_F(RewardFaultsTest, TheWinnersRewardIsPaidOnlyOnTrueAndOnlyOnce) {
  DataMgr::getInstance().setDayKingReward(2);
  answer(R"({"info":{"errcode":"FALSE"},"result":{}})");
  ConnectMgr::getInstance().getDayKingReward();
  advance(0.1);
  EXPECT_EQ(meter.gold, 0);
  EXPECT_EQ(DataMgr::getInstance().getDayKingReward(), 2);  // still owed

  answer(R"({"info":{"errcode":"TRUE"},"result":{}})");
  ConnectMgr::getInstance().getDayKingReward();
  advance(0.1);
  EXPECT_EQ(meter.gold, 2 * HeartMgr::DAYKING_REWARD_GOLD);
  EXPECT_EQ(meter.hearts, 2 * HeartMgr::DAYKING_REWARD_HEART);
  EXPECT_EQ(DataMgr::getInstance().getDayKingReward(), 0);
  // Saved as it is paid: 2000 hearts reach level 4, whose one bonus comes with them.
  EXPECT_EQ(savedGoldAndExp(), std::pair(2 * HeartMgr::DAYKING_REWARD_GOLD + DataMgr::getLevelupBonusGold(4),
                                         2 * HeartMgr::DAYKING_REWARD_HEART));
  ConnectMgr::getInstance().getDayKingReward();  // a second yes pays nothing more
  advance(0.1);
  EXPECT_EQ(meter.gold, 2 * HeartMgr::DAYKING_REWARD_GOLD);
}

TEST_F(RewardFaultsTest, AVoteShowsLikedOnlyAfterTrue) {
  int liked = 0;
  answer(R"({"info":{"errcode":"FALSE","flag":"vote"},"result":{"idx":7}})");
  ConnectMgr::getInstance().voteData(7, [&] { ++liked; });
  advance(0.1);
  EXPECT_EQ(liked, 0);
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 0);
  fail();
  ConnectMgr::getInstance().voteData(7, [&] { ++liked; });
  advance(0.1);
  EXPECT_EQ(liked, 0);
  answer(R"({"info":{"errcode":"TRUE","flag":"vote"},"result":{"idx":7}})");
  ConnectMgr::getInstance().voteData(7, [&] { ++liked; });
  advance(0.1);
  EXPECT_EQ(liked, 1);
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 1);
}

TEST_F(RewardFaultsTest, AFailedRankingDownloadStaysNotLoaded) {
  fail();
  EXPECT_FALSE(DataMgr::getInstance().getRankData());
  advance(0.1);
  EXPECT_FALSE(DataMgr::getInstance().getRankData());  // asked again
  EXPECT_EQ(sent("get_rank"), 2);
  EXPECT_FALSE(FriendMgr::getInstance().getRankData());
  advance(0.1);
  EXPECT_FALSE(FriendMgr::getInstance().getRankData());
  EXPECT_EQ(sent("get_house_rank"), 2);

  answer(R"({"info":{"errcode":"TRUE"},"result":{"rank":[],"my_rank":4}})");
  EXPECT_FALSE(DataMgr::getInstance().getRankData());
  advance(0.1);
  EXPECT_TRUE(DataMgr::getInstance().getRankData());  // loaded now, and kept
  EXPECT_TRUE(DataMgr::getInstance().getRankData());
  EXPECT_EQ(sent("get_rank"), 3);
}

TEST_F(RewardFaultsTest, ARankingEntryWithoutAPlaceKeepsThePlaceKnown) {
  DataMgr::getInstance().setMyRank(12);
  answer(R"({"info":{"errcode":"TRUE"},"result":{}})");
  ConnectMgr::getInstance().regRank({1, 2, 3});
  advance(0.1);
  EXPECT_EQ(DataMgr::getInstance().getMyRank(), 12);
  answer(R"({"info":{"errcode":"TRUE"},"result":{"my_rank":3}})");
  ConnectMgr::getInstance().regRank({1, 2, 3});
  advance(0.1);
  EXPECT_EQ(DataMgr::getInstance().getMyRank(), 3);
}

}  // namespace
}  // namespace game::testing
