// Server replies at their edges, through the real client: a server error on the requests that fill
// a screen, numbers at the ends of what JSON can carry, and texts that are not UTF-8.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/net/ConnectMgr.h"
#include "tests/game/popmsg/PopMsgFixture.h"
#include "tests/game/support/FrameDoubles.h"

namespace game::testing {
namespace {

using Answer = rt::ScriptedHttpBackend::Answer;

struct CountingMeter : HeartMgr::Meter {
  void showHeart(double, double, int n, int, bool) override { hearts += n; }
  void showGold(double, double, int n, int, bool) override { gold += n; }
  void setStarBtn() override {}
  long long hearts = 0, gold = 0;
};

class ServerRepliesTest : public PopMsgFixture {
 protected:
  ServerRepliesTest() { HeartMgr::getInstance().init(&meter); }
  ~ServerRepliesTest() override { HeartMgr::getInstance().init(nullptr); }
  void answer(const std::string& body, int status = 200) {
    web->answerPrefix("http://contest.test", Answer::reply(body, status));
  }
  CountingMeter meter;
  TraceLog log;
};

// The stand-in service answers a request it could not serve with HTTP 500 and an envelope in the
// servers' form; the board, both rankings and the random vote then tell the player, as on any
// other failure, instead of showing an empty screen.
TEST_F(ServerRepliesTest, AServerErrorOnTheScreensRequestsShowsTheNetworkMessage) {
  const std::pair<const char*, std::function<void()>> requests[] = {
      {"board", [] { ConnectMgr::getInstance().getListData(1, 0); }},
      {"eating ranking", [] { ConnectMgr::getInstance().getRank(); }},
      {"kitchen ranking", [] { ConnectMgr::getInstance().getHouseRank(); }},
      {"random vote", [] { ConnectMgr::getInstance().getRandSelectData([](const nlohmann::json&) {}); }},
  };
  answer(R"({"info":{"errcode":"SERVER_ERROR"},"result":{"cnt":0,"rank":[]}})", 500);
  for (const auto& [what, send] : requests) {
    SCOPED_TRACE(what);
    log.lines.clear();
    send();
    advance(0.1);
    EXPECT_EQ(log.of("message"), std::vector<std::string>{"network_err_continue"});
    press(box->okBtn());
  }
}

// Numbers at the ends of what the game-info reply can carry are held to their uses' ranges: the
// server clock in 64 bits past 2038, counts that the bonus message multiplies, the winner's reward.
TEST_F(ServerRepliesTest, GameInfoNumbersAtTheirExtremesStayInRange) {
  const std::int64_t after2038 = 4'102'444'800;  // 2100-01-01
  for (const char* big : {"9223372036854775807", "18446744073709551615", "1e300", "-9223372036854775808"}) {
    SCOPED_TRACE(big);
    const std::string n(big);
    const std::string time = n[0] == '-' ? n : std::to_string(after2038);
    answer(R"({"info":{"errcode":"TRUE"},"result":{"svrtime":)" + time + R"(,"cnt":)" + n +
           R"(,"king_reward":)" + n + R"(,"heart_cnt":)" + n + R"(,"like_new":)" + n + R"(,"wash_cnt":)" + n +
           R"(,"like_cnt":)" + n + R"(,"upgold":)" + n + R"(,"upheart":)" + n + R"(,"rank_cnt":)" + n + "}}");
    ConnectMgr::getInstance().getGameInfo();
    advance(0.1);
    DataMgr& data = DataMgr::getInstance();
    if (n[0] == '-') {
      EXPECT_EQ(data.getSvrTime(), 0);
      EXPECT_EQ(data.getDayKingReward(), 0);
      EXPECT_EQ(data.getFriWash(), 0);
      continue;
    }
    EXPECT_GE(data.getSvrTime(), after2038);
    EXPECT_GT(data.getDayKingReward(), 0);
    EXPECT_LE(data.getFriWash(), ReplyRow::MAX_COUNT);
    EXPECT_LE(data.getBonusExp(), ReplyRow::MAX_COUNT);
    // What the game makes of them: the bonus message's sums and the winner's reward.
    FoodMgr::getInstance().incDishNum();
    box->init("bonusGold");
    press(box->okBtn());
    answer(R"({"info":{"errcode":"TRUE"},"result":{}})");
    ConnectMgr::getInstance().getDayKingReward();
    advance(0.1);
    EXPECT_GT(meter.gold, 0);
    (void)FoodMgr::getInstance().isFlyTime();
  }
}

// One byte that is not UTF-8 in a reply costs that text a U+FFFD, not the whole reply.
TEST_F(ServerRepliesTest, ARepliedTextThatIsNotUtf8IsReadWithAReplacementCharacter) {
  answer(
      "{\"info\":{\"errcode\":\"TRUE\"},\"result\":{\"my_rank\":2,\"rank\":[{\"id\":\"a\",\"nick\":"
      "\"Mi\xFFna\","
      "\"cnt\":3}]}}");
  EXPECT_EQ(DataMgr::getInstance().getRankData(), nullptr);  // asks for it
  advance(0.1);
  const auto* rows = DataMgr::getInstance().getRankData();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->front().nick(), "Mi\xEF\xBF\xBDna");
  EXPECT_TRUE(log.of("message").empty());
}

}  // namespace
}  // namespace game::testing
