// What the contest, ranking and reward replies change, answered by scripted replies.

#include <string>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/util/Instances.h"
#include "tests/gameclient/ClientFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Answer = rt::ScriptedHttpBackend::Answer;

// Scripts a reply from the contest service, makes one client call, lets a little game time pass
// and checks what the reply changed in the managers, the meter, the messages and the spinner. The
// error code in the reply decides the outcome, so several tests send the same call with a yes and
// with a refusal. The scripted answer has to be in place before the call, and settle() has to come
// between the call and the checks. The managers are singletons, so state a test puts into them
// beforehand is what the client finds when the reply arrives.
class ReplyOutcomeTest : public ClientFixture {
 protected:
  // Answers by address prefix, so one call covers whichever contest script the client posts to. A
  // later call takes over from an earlier one, which the tests with a refusal followed by a yes
  // depend on.
  void answer(const std::string& errcode, const std::string& flag, const json& result) {
    web->answerPrefix(CONTEST, Answer::reply(reply(errcode, flag, result)));
  }
  void settle() { advance(0.05); }
};

TEST_F(ReplyOutcomeTest, EveryFifthBoardVoteGivesAnUploadBack) {
  struct Case {
    int earlierVotes;
    int uploadsUsed;
    std::vector<std::string> queued;
    int uploadsAfter;
  };
  // The scripted vote comes on top of earlierVotes. After 4 it is the fifth, so 3 used uploads
  // become 2 and the bonus message is queued. After 9 it is the tenth, but with 0 used there is
  // nothing to give back: no message, and the count does not go below 0. After 0 it is the first
  // and changes nothing.
  const std::vector<Case> cases{{4, 3, {"contest_bonus_upload"}, 2}, {9, 0, {}, 0}, {0, 3, {}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.earlierVotes);
    // Votes would add up from case to case without the reset. The two message lists are cleared
    // separately because they belong to the test and not to the singletons.
    Instances::resetAll();
    connect();
    messages.clear();
    queued.clear();
    // Fetched only after the reset, since a reference taken before it need not be the instance the
    // client now uses.
    BoardMgr& board = BoardMgr::getInstance();
    // The ids from 100 up differ from each other and from entry 7, so the scripted vote is a new
    // one in every case.
    for (int i = 0; i < c.earlierVotes; ++i) board.inputVote(100 + i);
    board.setMyUploadNum(c.uploadsUsed);
    answer("TRUE", "vote", {{"idx", 7}});
    client().voteData(7, nullptr);
    settle();
    EXPECT_EQ(messages, std::vector<std::string>{"contest_vote_succ"});
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(board.myUploadNum(), c.uploadsAfter);
  }
}

// The reply is a TRUE, so the silence and the unchanged vote count come from the rand_vote flag
// and not from a refusal.
TEST_F(ReplyOutcomeTest, ARandomVoteIsNeitherCountedNorAnswered) {
  answer("TRUE", "rand_vote", {{"idx", 7}});
  client().voteData(7, nullptr, "rand_vote");
  settle();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 0);
}

// The popup needs two entries to choose between. With one, the callback is not called at all and
// the player gets a message instead.
TEST_F(ReplyOutcomeTest, ARandomPairOfOneEntryLeavesThePopupEmpty) {
  answer("TRUE", "select_rand", {{"cnt", 1}, {"select", json::array({{{"idx", 1}}})}});
  bool filled = false;
  client().getRandSelectData([&](const json&) { filled = true; });
  settle();
  EXPECT_FALSE(filled);
  EXPECT_EQ(messages, std::vector<std::string>{"select_no_data"});
}

TEST_F(ReplyOutcomeTest, ARemovalDropsTheEntryOnlyWhenTheServerSaysSo) {
  BoardMgr& board = BoardMgr::getInstance();
  json page{{"result", {{"cnt", 2}, {"rank", json::array({{{"idx", 5}, {"id", "dev-1"}}, {{"idx", 6}}})}}}};
  for (const std::string errcode : {"NOT_OWNER", "TRUE"}) {
    SCOPED_TRACE(errcode);
    // Loaded anew in each round, so both start from a total of 2: the refusal leaves it at 2 and
    // the yes brings it to 1.
    board.setMoreList(page);
    answer(errcode, "remove", {{"idx", 5}});
    client().removeData(5);
    settle();
    EXPECT_EQ(board.getTotal(), errcode == "TRUE" ? 1 : 2);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(ReplyOutcomeTest, ARankingEntryThatSucceedsResetsTheCountAndGivesHearts) {
  FoodMgr::getInstance().incTotalFood(30);
  answer("TRUE", "reg_rank", {{"my_rank", 7}});
  // One byte is enough of a picture here: the client only needs it not to be empty.
  client().regRank({1});
  settle();
  EXPECT_EQ(messages, std::vector<std::string>{"reg_rank_succ"});
  EXPECT_EQ(shownText(), "Successfully registerd!\n You current ranking is 7");
  EXPECT_EQ(DataMgr::getInstance().getMyRank(), 7);
  // The 30 eaten move over: they become the player's ranked count while FoodMgr's running total
  // goes back to 0.
  EXPECT_EQ(DataMgr::getInstance().getMyCnt(), 30);
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 0);
  EXPECT_EQ(inEat->bubbleCount(), 0);  // the eating screen's counter starts again
  EXPECT_EQ(meter.given, std::vector<std::string>{"heart 10/-1"});
}

TEST_F(ReplyOutcomeTest, ARankingEntryWithoutSuccessKeepsTheCount) {
  FoodMgr::getInstance().incTotalFood(30);
  // The refusal still carries my_rank, so the error code alone must keep the client from treating
  // it as an entry.
  answer("LIMIT", "reg_rank", {{"my_rank", 7}});
  client().regRank({1});
  settle();
  EXPECT_EQ(messages, std::vector<std::string>{"reg_rank_err"});
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 30);
  EXPECT_TRUE(meter.given.empty());
}

// No heroine to make a thumbnail of (no display here): the entry is not sent without its picture.
TEST_F(ReplyOutcomeTest, ARankingEntryWithoutAThumbnailSaysSoAndSendsNothing) {
  FoodMgr::getInstance().incTotalFood(30);
  // A success is scripted on purpose: the error message can then only come from the client's own
  // check of the empty picture.
  answer("TRUE", "reg_rank", {{"my_rank", 7}});
  client().regRank({});
  settle();
  EXPECT_EQ(messages, std::vector<std::string>{"reg_rank_err"});
  EXPECT_TRUE(web->sentTo("http://contest.test/android/vz/rank_upload.php").empty());
  EXPECT_FALSE(spinner);
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 30);
}

// Paid only on the server's yes, every unpaid win at once, and then never again.
TEST_F(ReplyOutcomeTest, TheWinnersRewardPaysEveryUnpaidWinOnTrueOnce) {
  // Two unpaid wins are paid in one go, 18000 gold and 2000 hearts, which is 9000 and 1000 a win.
  DataMgr::getInstance().setDayKingReward(2);
  answer("NO", "dayking_reward", json::object());
  client().getDayKingReward();
  settle();
  EXPECT_TRUE(meter.given.empty());
  EXPECT_FALSE(spinner);
  answer("TRUE", "dayking_reward", json::object());
  // The refusal must have left both wins pending, or this second request would not pay the full
  // amount.
  client().getDayKingReward();
  settle();
  EXPECT_EQ(meter.given, (std::vector<std::string>{"gold 18000/-1", "heart 2000/-1"}));
  EXPECT_EQ(DataMgr::getInstance().getDayKingReward(), 0);
  EXPECT_FALSE(spinner);
}

TEST_F(ReplyOutcomeTest, AVideoHeartRewardBurstsInFivePieces) {
  answer("TRUE", "video_ad_reward", {{"call_type", "rand_heart"}, {"reward", 150}});
  client().getVideoAdReward("unity", "rand_heart", {});
  settle();
  EXPECT_EQ(messages, std::vector<std::string>{"ad_reward"});
  EXPECT_EQ(shownText(), "150 Hearts was rewarded.");
  // The number after the slash is the number of pieces, here 150 hearts in 5.
  EXPECT_EQ(meter.given, std::vector<std::string>{"heart 150/5"});
}

// The player did not ask for the ad log: its failure opens nothing over play.
TEST_F(ReplyOutcomeTest, AFailedAdLogStaysQuietAndLeavesTheSpinnerAlone) {
  // The ad log goes to the portal host, which answer() does not cover.
  web->answerPrefix("http://portal.test", Answer::failure());
  // Stands for a spinner some other request has put up, which the failed log must not take down.
  spinner = true;
  client().connAdTez("install_click", "com.other", 1, 1);
  settle();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(spinner);
}

TEST_F(ReplyOutcomeTest, GameInfoFillsTheStateKeepsTheSpinnerAndGoesOn) {
  answer("TRUE", "game_info",
         {{"svrtime", 1800000000},
          {"cnt", 12},
          {"king", nullptr},
          {"king_reward", 0},
          {"rank_cnt", 33},
          {"like_cnt", 9},
          {"new_list", json::array({{{"fcode", "C0021"}}})},
          {"notice", json::array()}});
  client().getGameInfo();
  settle();
  DataMgr& data = DataMgr::getInstance();
  EXPECT_EQ(data.getSvrTime(), 1800000000);
  EXPECT_EQ(BoardMgr::getInstance().leftUploadNum(), 0);
  EXPECT_EQ(data.getEvtDataNum(), 0);  // no winner
  EXPECT_EQ(data.getMyCnt(), 33);
  EXPECT_EQ(data.getNewList().size(), 1u);
  EXPECT_EQ(wentOn(), 1);
  // Unlike the reward replies, this one leaves the spinner up while the game moves on.
  EXPECT_TRUE(spinner);
  EXPECT_TRUE(messages.empty());

  // The kitchen ranking sends back the likes the game info brought.
  web->clearSent();
  client().getHouseRank();
  EXPECT_EQ(json::parse(web->sent().back().request.variables[0].second)["my_like_cnt"], 9);
}

TEST_F(ReplyOutcomeTest, TheManagersRequestsReachTheClient) {
  struct Case {
    std::string flag;
    std::function<void()> ask;
  };
  const std::vector<Case> cases{
      {"list_cook", [] { BoardMgr::getInstance().getMoreList(BoardMgr::ORDER_VOTE, 20); }},
      {"get_rand_friend", [] { FriendMgr::getInstance().goRandFriend(); }},
      {"get_house_rank", [] { FriendMgr::getInstance().getRankData(); }},
      {"get_rank", [] { DataMgr::getInstance().getRankData(); }},
      {"save_lv", [] { DataMgr::getInstance().chkUpdateLevel(); }},  // the server's level is unknown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    web->clearSent();
    c.ask();
    settle();
    ASSERT_FALSE(web->sent().empty());
    // Looks at the first request, so one that follows from the reply cannot hide it.
    EXPECT_EQ(json::parse(web->sent().front().request.variables[0].second)["flag"], c.flag);
  }
}

}  // namespace
}  // namespace game::testing
