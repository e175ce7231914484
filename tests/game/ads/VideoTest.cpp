// Rewarded videos: the weighted network order, readiness, and what a watched or an abandoned video
// leads to.

#include <string>
#include <vector>

#include "game/manager/SoundMgr.h"
#include "game/ui/PopMsg.h"
#include "runtime/net/UrlRequest.h"
#include "tests/game/ads/AdFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;

class VideoTest : public AdFixture {
 protected:
  /// Starts the ads with the given weights and lets both networks load a video.
  void start(int admob, int unityWeight) {
    // The weights are set after the preload has begun. Both networks load whatever their weights
    // are, which the tests with a weight of 0 rely on.
    ads().preLoad();
    ads().init(json{{"video_value_rew_admob", admob}, {"video_value_unityads", unityWeight}}, nullptr,
               nullptr);
    advance(1);
  }
  /// Shows one video and closes it early; answers the network that played it ("" for none).
  std::string showAndClose() {
    ads().showVideoAd("rand_heart");
    advance(0.1);
    std::string played;
    // Neither video is showing when no network has a turn; played then stays empty and nothing is
    // closed.
    if (bridge().video().isShowing()) {
      played = "admob";
      bridge().video().closeShown();
    } else if (unity().video().isShowing()) {
      played = "unity";
      unity().video().closeShown();
    }
    advance(1);  // both networks load their next video
    return played;
  }
  // The requests are gathered from the whole record of the test, so the count grows with each
  // reward. A test that loops has to compare it with the count taken before.
  std::vector<json> rewardRequests() {
    std::vector<json> out;
    for (const rt::UrlRequest& r : web->sentTo("http://contest.test")) {
      // The posted object travels as JSON text in the first variable. Other actions go to the same
      // server, so the flag picks out the reward requests.
      json object = json::parse(r.variables.at(0).second);
      if (object.value("flag", "") == "video_ad_reward") out.push_back(object);
    }
    return out;
  }
};

TEST_F(VideoTest, WeightsGiveEachNetworkItsTurnsInTheOrder) {
  struct Case {
    int admob, unity;
    int admobShows, unityShows;
  };
  // Four shows make one full round of the weights 3 and 1. With 0 and 1 the order has a single
  // entry and starts over, so Unity plays all four; with 0 and 0 nothing plays. How the turns are
  // mixed within a round is not checked.
  for (const Case& c : std::vector<Case>{{3, 1, 3, 1}, {0, 1, 0, 4}, {0, 0, 0, 0}, {1, 0, 4, 0}}) {
    SCOPED_TRACE(std::to_string(c.admob) + ", " + std::to_string(c.unity));
    resetGame();
    bridge().video().reset();
    unity().video().reset();
    start(c.admob, c.unity);
    int admob = 0, unityShows = 0;
    for (int i = 0; i < 4; ++i) {
      std::string played = showAndClose();
      admob += played == "admob";
      unityShows += played == "unity";
    }
    EXPECT_EQ(admob, c.admobShows);
    EXPECT_EQ(unityShows, c.unityShows);
  }
}

TEST_F(VideoTest, OnlyANetworkWithTurnsCountsAsReady) {
  start(0, 0);
  ASSERT_TRUE(unity().video().isReady());
  EXPECT_FALSE(ads().hasVideoAd()) << "both loaded but neither can ever be shown";
  // New weights take effect on the videos already loaded, with no new load needed.
  ads().init(json{{"video_value_rew_admob", 1}, {"video_value_unityads", 0}}, nullptr, nullptr);
  EXPECT_TRUE(ads().hasVideoAd());
  bridge().video().reset();
  EXPECT_FALSE(ads().hasVideoAd()) << "the ready Unity video has no turns";
  setDebug(true);
  // The Unity video is still ready and now has a turn, so the debug setting alone can be the cause
  // of the refusal below.
  ads().init(json{{"video_value_rew_admob", 1}, {"video_value_unityads", 1}}, nullptr, nullptr);
  EXPECT_FALSE(ads().hasVideoAd()) << "never in a debug build";
}

TEST_F(VideoTest, AHugeWeightFromTheServerIsHeldToTheCap) {
  // The order holds one entry for each unit of weight, so an unlimited value would build a list of
  // a billion entries. The negative weight is raised to 0 and adds none.
  start(1000000000, -5);
  EXPECT_EQ(ads().getVideoValueAdmob(), AdMgr::MAX_VIDEO_WEIGHT);
  EXPECT_EQ(ads().getVideoValueUnity(), 0);
  EXPECT_EQ(ads().getVideoOrder().size(), static_cast<size_t>(AdMgr::MAX_VIDEO_WEIGHT));
}

TEST_F(VideoTest, AWatchedVideoAsksForOneRewardAndAnAbandonedOneSaysSo) {
  // The request is never answered, so the test sees only what is sent, and no reward message can
  // hide the one for an abandoned video.
  web->answerPrefix("http://contest.test", rt::ScriptedHttpBackend::Answer::never());
  start(1, 0);
  bridge().video().script().rewardSeconds = 2;
  ads().showVideoAd("rand_heart");
  // The reward point is at 2 s, so closing at 2.5 s counts as watched. The second video is closed
  // after 1 s and counts as abandoned.
  advance(2.5);
  bridge().video().closeShown();
  advance(0.1);
  std::vector<json> sent = rewardRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["video_type"], "admob");
  EXPECT_EQ(sent[0]["call_type"], "rand_heart");
  EXPECT_EQ(sent[0]["flag"], "video_ad_reward");
  EXPECT_NE(PopMsg::getInstance().type(), "ad_reward_fail");

  advance(1);  // the next AdMob video, asked for by the close
  ASSERT_TRUE(bridge().video().isReady());
  ads().showVideoAd("unlock");
  advance(1);
  bridge().video().closeShown();
  advance(0.1);
  EXPECT_EQ(rewardRequests().size(), 1u) << "closed before its end: no request";
  EXPECT_EQ(PopMsg::getInstance().type(), "ad_reward_fail");
}

TEST_F(VideoTest, AWatchedHeartVideoPaysItsHeartsOnce) {
  web->answerPrefix("http://contest.test", rt::ScriptedHttpBackend::Answer::reply(json{
                                               {"info", {{"errcode", "TRUE"}, {"flag", "video_ad_reward"}}},
                                               {"result", {{"call_type", "rand_heart"}, {"reward", 50}}}}
                                                                                      .dump()));
  start(0, 1);
  unity().video().script().rewardSeconds = 1;
  ads().showVideoAd("rand_heart");
  advance(1.5);
  unity().video().closeShown();
  advance(0.5);
  // The full 50 is launched once, though the video both passed its reward point and reported a
  // close.
  EXPECT_EQ(launches, (std::vector<Launch>{{"heart", 240, 400, 50, 5}}));
  EXPECT_EQ(PopMsg::getInstance().type(), "ad_reward");
  // Its close came once; nothing further pays.
  advance(5);
  EXPECT_EQ(launches.size(), 1u);
  EXPECT_EQ(rewardRequests().size(), 1u);
}

TEST_F(VideoTest, AUnityVideoWatchedToItsEndIsRewardedAsUnity) {
  web->answerPrefix("http://contest.test", rt::ScriptedHttpBackend::Answer::never());
  start(0, 1);
  unity().video().script().rewardSeconds = 1;
  ads().showVideoAd("char");
  advance(1.5);
  unity().video().closeShown();
  advance(0.1);
  std::vector<json> sent = rewardRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["video_type"], "unity");
  EXPECT_EQ(sent[0]["call_type"], "char");
}

// On iOS the game's sound is paused while a Unity video plays; it must come back whether the video
// was watched to its end or closed before it.
TEST_F(VideoTest, OnIosTheSoundComesBackAfterAVideoClosedEarlyOrWatched) {
  web->answerPrefix("http://contest.test", rt::ScriptedHttpBackend::Answer::never());
  setAndroid(false);
  start(0, 1);
  SoundMgr& sound = SoundMgr::getInstance();
  // The early close comes first. Its volume check stands before the second round, so a sound left
  // paused is caught there and not covered up by the watched video.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    // The video is closed about 1.6 s after the show: past a reward point of 1 s, but well short
    // of one at 5 s.
    unity().video().script().rewardSeconds = watched ? 1 : 5;
    const size_t asked = rewardRequests().size();
    ads().showVideoAd("rand_heart");
    advance(0.1);
    ASSERT_TRUE(unity().video().isShowing());
    EXPECT_EQ(sound.volume(), 0) << "paused while the video plays";
    advance(1.5);
    unity().video().closeShown();
    advance(0.5);
    EXPECT_EQ(sound.volume(), 1);
    EXPECT_EQ(rewardRequests().size(), asked + (watched ? 1 : 0));
    // Without this wait the second round would find no video ready to show.
    advance(1);  // the next video loads
  }
}

}  // namespace
}  // namespace game::testing
