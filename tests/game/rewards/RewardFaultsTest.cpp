// Rewards and server replies that must not be lost, paid twice or taken wrongly: a paying message that
// a later one would have replaced, the contest winner's reward, a refused vote, failed ranking
// downloads and a ranking entry without a place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/net/ConnectMgr.h"
#include "tests/game/popmsg/PopMsgFixture.h"

namespace game::testing {
namespace {

struct CountingMeter : HeartMgr::Meter {
  void makeHeart(double, double, int n, int, double, bool) override { hearts += n; }
  void makeGold(double, double, int n, int, double, bool) override { gold += n; }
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
  CountingMeter meter;
};

TEST_F(RewardFaultsTest, AMessageThatPaysIsNotReplacedByALaterOne) {
  for (const char* paying : {"bonusGold", "collectionReward"}) {
    SCOPED_TRACE(paying);
    meter = {};
    DataMgr::getInstance().setBonusExp(3);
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
