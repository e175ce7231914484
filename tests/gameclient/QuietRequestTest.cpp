// The requests the player did not ask for (the level, look and like saves, the ad log): they never
// open a message over play, never hold up the player's own requests, and the level save is not lost.

#include <string>
#include <vector>

#include "tests/gameclient/ClientFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Answer = rt::ScriptedHttpBackend::Answer;

class QuietRequestTest : public ClientFixture {
 protected:
  /// Runs every quiet request once.
  void sendAllQuiet() {
    client().saveLvData();
    client().saveFriLike(4, 1, 1);
    client().saveData({1});
    for (const char* flag : {"adtez_view", "install_click", "install_reward"})
      client().connAdTez(flag, "com.other.game", 1, 1);
  }
  int sentWithFlag(const std::string& flag) const {
    int n = 0;
    for (const auto& s : web->sent()) n += flagOf(s.request) == flag;
    return n;
  }
};

TEST_F(QuietRequestTest, FailuresGoToTheTraceAndOpenNoMessage) {
  for (const Answer& answer : {Answer::failure(), Answer::reply("<html>busy</html>", 500)}) {
    SCOPED_TRACE(answer.status);
    messages.clear();
    netTrace.clear();
    web->answerPrefix(CONTEST, answer);
    web->answerPrefix(PORTAL, answer);
    sendAllQuiet();
    advance(0.1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(spinner);
    if (answer.kind != Answer::Kind::Error) continue;
    int failed = 0;
    for (const std::string& line : netTrace) failed += line.find("failed") != std::string::npos;
    EXPECT_EQ(failed, 6);  // one line per request
  }
}

TEST_F(QuietRequestTest, ALostLevelSaveIsSentAgainOnceTheServerAnswers) {
  web->answerPrefix(CONTEST, Answer::failure());
  client().saveLvData();
  advance(0.1);
  ASSERT_EQ(sentWithFlag("save_lv"), 1);
  const json lost = json::parse(web->sentTo(CONTEST).back().variables[0].second);
  DataMgr::getInstance().setExp(DataMgr::LEVEL_EXP[2]);  // a level-up while the server was away

  web->answerPrefix(CONTEST, Answer::reply(reply("TRUE", "get_rank", {{"rank", json::array()}})));
  client().getRank();
  advance(0.1);
  ASSERT_EQ(sentWithFlag("save_lv"), 2);
  const json again = json::parse(web->sentTo(CONTEST).back().variables[0].second);
  EXPECT_EQ(again["lv"], DataMgr::getInstance().getLevel());
  EXPECT_NE(again["lv"], lost["lv"]);
  advance(0.1);

  // Delivered now: nothing more is sent at the next reply.
  client().getRank();
  advance(0.1);
  EXPECT_EQ(sentWithFlag("save_lv"), 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(QuietRequestTest, AnUnansweredQuietRequestDoesNotHoldUpThePlayersRequest) {
  web->respondPrefix(CONTEST, [](const rt::UrlRequest& r) {
    const std::string flag = flagOf(r);
    if (flag != "select_rand") return Answer::never();
    return Answer::reply(ClientFixture::reply(
        "TRUE", flag, {{"cnt", 2}, {"select", json::array({{{"idx", 1}}, {{"idx", 2}}})}}));
  });
  web->answerPrefix(PORTAL, Answer::never());
  sendAllQuiet();
  bool filled = false;
  client().getRandSelectData([&](const json&) { filled = true; });
  advance(0.1);
  EXPECT_TRUE(filled);
  EXPECT_FALSE(spinner);
  EXPECT_EQ(client().channel().waitingCount(), 0);
}

}  // namespace
}  // namespace game::testing
