// The reward of a watched video as the server's reply grants it: only for the call type asked, only on
// success, announced as paid, each request with its own data, and never for a screen object that is
// gone.

#include <string>
#include <vector>

#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "runtime/display/Sprite.h"
#include "tests/game/ads/AdFixture.h"
#include "tests/game/support/SeedWhere.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Answer = rt::ScriptedHttpBackend::Answer;

// The flag is fixed to the reward action, while errcode and result are passed on as given. A case
// can thus send a wrong success text or leave out the call type.
std::string rewardReply(const std::string& errcode, const json& result) {
  return json{{"info", {{"errcode", errcode}, {"flag", "video_ad_reward"}}}, {"result", result}}.dump();
}

class VideoRewardTest : public AdFixture {
 protected:
  /// Data whose callback records the arguments it got, acting on `target` when given.
  VideoRewardData recording(std::vector<json>& got, const json& args,
                            const std::shared_ptr<rt::DisplayObject>& target = nullptr) {
    // The callback holds a reference to got, so the caller's vector must outlive the request.
    // Without a target the data is not tied to any screen object.
    VideoRewardData data{[&got](const json& a) { got.push_back(a); }, args};
    if (target) data.setTarget(target);
    return data;
  }
};

TEST_F(VideoRewardTest, TheReplyGrantsOnlyWhatWasAskedAndOnlyOnSuccess) {
  struct Case {
    const char* name;
    std::string asked;
    std::string errcode;
    json result;
    // Whether the data's own callback runs. Hearts are paid by a launch instead, so it stays false
    // even for the granted heart row.
    bool called;
    int hearts;  // launched
  };
  // The granted heart row sends its reward as the text "50", which must pay the same as a number.
  // Refused rows carry a valid reward or call type where possible, so that only the mismatch or
  // the missing success can stop them.
  const std::vector<Case> cases{
      {"hearts", "rand_heart", "TRUE", {{"call_type", "rand_heart"}, {"reward", "50"}}, false, 50},
      {"unlock", "unlock", "TRUE", {{"call_type", "unlock"}}, true, 0},
      {"char", "char", "TRUE", {{"call_type", "char"}}, true, 0},
      {"unlock answered with hearts",
       "unlock",
       "TRUE",
       {{"call_type", "rand_heart"}, {"reward", 50}},
       false,
       0},
      {"hearts answered with an unlock", "rand_heart", "TRUE", {{"call_type", "unlock"}}, false, 0},
      {"no success", "rand_heart", "FALSE", {{"call_type", "rand_heart"}, {"reward", 50}}, false, 0},
      {"lower-case success", "char", "true", {{"call_type", "char"}}, false, 0},
      {"no call type", "char", "TRUE", json::object(), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The launches are compared as a whole list, so those of the row before have to go first.
    launches.clear();
    std::vector<json> got;
    web->answerPrefix("http://contest.test", Answer::reply(rewardReply(c.errcode, c.result)));
    ConnectMgr::getInstance().getVideoAdReward("unity", c.asked, recording(got, json::array({1, 2, 3})));
    advance(0.05);
    EXPECT_EQ(got.size(), c.called ? 1u : 0u);
    if (c.hearts) {
      EXPECT_EQ(launches, (std::vector<Launch>{{"heart", 240, 400, c.hearts, 5}}));
      EXPECT_EQ(PopMsg::getInstance().type(), "ad_reward");
    } else {
      EXPECT_TRUE(launches.empty());
    }
  }
}

// The message names the hearts actually paid: raised by the bonus draw, or none at the top level.
TEST_F(VideoRewardTest, TheHeartsMessageNamesWhatWasPaid) {
  web->answerPrefix("http://contest.test",
                    Answer::reply(rewardReply("TRUE", {{"call_type", "rand_heart"}, {"reward", 20}})));
  DataMgr& data = DataMgr::getInstance();
  PopMsg& box = PopMsg::getInstance();
  ConnectMgr::getInstance().getVideoAdReward("unity", "rand_heart", {});
  // The first condition holds for any draw and only uses one up, so that the second draw is the
  // one held below the bonus chance. Seeding happens after the request is sent and before time
  // moves, so nothing else draws first.
  seedWhere([] { return rt::random() >= 0 && rt::random() < HeartMgr::RANDOM_MUL; });  // the reply's draws
  advance(0.05);
  // The reply grants 20 and the bonus raises it to 30. The message must name 30, the amount added,
  // and not the 20 that was sent.
  EXPECT_EQ(data.getExp(), 30);
  EXPECT_EQ(box.type(), "ad_reward");
  EXPECT_EQ(box.text(), MsgTable::text("ad_reward", Main::LANG, {30}));

  // At the top of the level table there is nothing left to gain: the same reply must leave the
  // value alone, launch nothing and use the message without a number.
  data.setExp(DataMgr::LEVEL_EXP.back());
  launches.clear();
  ConnectMgr::getInstance().getVideoAdReward("unity", "rand_heart", {});
  advance(0.05);
  EXPECT_EQ(data.getExp(), DataMgr::LEVEL_EXP.back());
  EXPECT_TRUE(launches.empty());
  EXPECT_EQ(box.type(), "ad_reward_max");
  EXPECT_EQ(box.text(), MsgTable::text("ad_reward_max", Main::LANG));
}

TEST_F(VideoRewardTest, TwoRequestsInFlightEachRunTheirOwnData) {
  std::vector<json> got;
  web->answerPrefix("http://contest.test", Answer::reply(rewardReply("TRUE", {{"call_type", "char"}})));
  ConnectMgr::getInstance().getVideoAdReward("admob", "char", recording(got, "first"));
  // Sent before time moves, so both requests are open at once. If the data were kept in one shared
  // place, the later call would overwrite it and "second" would be recorded twice.
  ConnectMgr::getInstance().getVideoAdReward("admob", "char", recording(got, "second"));
  advance(0.05);
  EXPECT_EQ(got, (std::vector<json>{"first", "second"}));
}

TEST_F(VideoRewardTest, ARewardForAScreenObjectThatIsGoneIsDropped) {
  struct Case {
    const char* name;
    bool onStage;
    bool keep;
    bool called;
  };
  // In the second row the object is alive but never on the stage, so being alive is not enough for
  // the reward. In the third it goes away while the request is still open.
  for (const Case& c : std::vector<Case>{{"on the stage", true, true, true},
                                         {"its screen left the stage", false, true, false},
                                         {"disposed and let go", true, false, false}}) {
    SCOPED_TRACE(c.name);
    auto cell = std::make_shared<rt::Sprite>();
    if (c.onStage) app->stage().addChild(cell);
    std::vector<json> got;
    web->answerPrefix("http://contest.test", Answer::reply(rewardReply("TRUE", {{"call_type", "unlock"}})));
    ConnectMgr::getInstance().getVideoAdReward("admob", "unlock", recording(got, nullptr, cell));
    // The object is let go only after the request has been sent. Resetting the pointer drops the
    // test's own hold on it, so the reply has to cope with a target that may no longer exist.
    if (!c.keep) {
      cell->removeFromParent(true);
      cell.reset();
    }
    advance(0.05);
    EXPECT_EQ(got.size(), c.called ? 1u : 0u);
    if (cell) cell->removeFromParent();
  }
}

}  // namespace
}  // namespace game::testing
