#include <gtest/gtest.h>

#include "runtime/device/standin/AdBridgeStandIn.h"
#include "runtime/device/standin/VideoSdkStandIn.h"
#include "tests/rt/device/TestClock.h"

namespace {

using rt::ExtensionValue;

// Collects a stand-in's status events as "CODE" or "CODE:level", stamped with the frame time, and
// checks that none arrives from inside a call.
struct Heard {
  explicit Heard(rt::Extension& e, devtest::TestClock& c) : clock(c) {
    // The listener captures this object's address, so a Heard must stay where it was built for as
    // long as the extension can send events.
    e.addStatusListener([this](const rt::ExtensionStatus& s) {
      EXPECT_FALSE(insideCall) << s.code << " was sent from inside a call";
      codes.push_back(s.level.empty() ? s.code : s.code + ":" + s.level);
      times.push_back(clock.now());
    });
  }
  // The flag is up only while the extension runs, so a status sent synchronously trips the
  // expectation in the listener. That is why codes show up only after the clock is advanced.
  ExtensionValue call(rt::Extension& e, const char* fn, rt::ExtensionArgs args = {}) {
    insideCall = true;
    ExtensionValue v = e.call(fn, args);
    insideCall = false;
    return v;
  }
  devtest::TestClock& clock;
  bool insideCall = false;
  std::vector<std::string> codes;
  std::vector<double> times;
};

class AdBridge : public ::testing::Test {
 protected:
  // Declaration order matters: the bridge is built from the clock, and heard from both.
  devtest::TestClock clock;
  rt::AdBridgeStandIn bridge{clock.delayedCall()};
  Heard heard{bridge, clock};
};

TEST_F(AdBridge, ScriptedInterstitialLoadsShowsClosesInOrder) {
  bridge.interstitial().script().loadSeconds = 1.0;
  bridge.interstitial().script().closeAfterSeconds = 3.0;
  heard.call(bridge, "cacheInterstitial", {"unit-full"});
  // The load takes 1.0 s, so the advert is probed at 0.9 s, still loading, and at 1.1 s, ready.
  clock.advance(0.9);
  EXPECT_EQ(heard.call(bridge, "isInterstitial"), ExtensionValue("FALSE"));
  clock.advance(0.2);
  EXPECT_EQ(heard.call(bridge, "isInterstitial"), ExtensionValue("TRUE"));
  heard.call(bridge, "showInterstitial");
  EXPECT_EQ(heard.call(bridge, "isInterstitial"), ExtensionValue("FALSE"));  // a shown advert is used up
  // Likewise 2.9 s and 3.1 s after the showing, on either side of the scripted close at 3.0 s.
  clock.advance(2.9);
  EXPECT_EQ(heard.codes.back(), "INTERSTITIAL_OPENED");
  clock.advance(0.2);
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"INTERSTITIAL_CACHE_OK", "INTERSTITIAL_SHOW_OK",
                                                   "INTERSTITIAL_OPENED", "INTERSTITIAL_CLOSED"}));
  // times[1] belongs to INTERSTITIAL_SHOW_OK. Events are stamped at the end of a 1/60 s clock
  // step, so the tolerance allows two steps.
  EXPECT_NEAR(heard.times.back() - heard.times[1], 3.0, 1.0 / 30);
}

TEST_F(AdBridge, ScriptedFailuresAndMissingAdvertsAreReported) {
  bridge.interstitial().script().load = rt::LoadOutcome::Fail;
  bridge.interstitial().script().failLevel = "no fill";
  heard.call(bridge, "cacheInterstitial", {"unit-full"});
  heard.call(bridge, "cacheInterstitial", {"unit-full"});  // a load under way is not started twice
  clock.advance(1);
  // The failed load left nothing to show, so the showing fails with a reason of its own and not
  // the scripted one.
  heard.call(bridge, "showInterstitial");
  clock.advance(0.1);
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"INTERSTITIAL_CACHE_FAIL:no fill",
                                                   "INTERSTITIAL_SHOW_FAIL:no interstitial loaded"}));
  EXPECT_EQ(bridge.interstitial().loadsStarted(), 1);

  heard.codes.clear();
  bridge.interstitial().script().load = rt::LoadOutcome::Ready;
  bridge.interstitial().script().showFails = true;  // reported ready, then refused: no close follows
  heard.call(bridge, "cacheInterstitial", {"unit-full"});
  clock.advance(1);
  heard.call(bridge, "showInterstitial");
  // Long enough for a close to arrive if the refused showing had wrongly scheduled one.
  clock.advance(10);
  // The failLevel set in the first part still applies, so "no fill" now comes with the failed
  // showing.
  EXPECT_EQ(heard.codes,
            (std::vector<std::string>{"INTERSTITIAL_CACHE_OK", "INTERSTITIAL_SHOW_FAIL:no fill"}));
  EXPECT_EQ(heard.call(bridge, "isInterstitial"), ExtensionValue("FALSE"));

  heard.codes.clear();
  bridge.interstitial().script().load = rt::LoadOutcome::NotReady;
  heard.call(bridge, "cacheInterstitial", {"unit-full"});
  // With NotReady the load reports neither success nor failure, however long the test waits.
  clock.advance(60);
  EXPECT_TRUE(heard.codes.empty());
  EXPECT_EQ(heard.call(bridge, "isInterstitial"), ExtensionValue("FALSE"));
}

TEST_F(AdBridge, RewardedVideoEarnsItsRewardOnlyWhenWatchedToTheEnd) {
  // This call is answered by the VIDEO_INIT_FAIL that heads the list below; the same call after
  // initVideo succeeds.
  heard.call(bridge, "loadVideo", {"unit-video"});  // before initVideo
  heard.call(bridge, "initVideo");
  heard.call(bridge, "loadVideo", {"unit-video"});
  clock.advance(1);
  EXPECT_EQ(heard.call(bridge, "isVideo"), ExtensionValue("TRUE"));
  bridge.video().script().closeAfterSeconds = 5.0;  // exactly its length: watched to the end
  heard.call(bridge, "showVideo");
  clock.advance(6);
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"VIDEO_INIT_FAIL", "VIDEO_AD_LOADED", "VIDEO_AD_OPENED",
                                                   "VIDEO_STARTED", "VIDEO_ON_REWARDED", "VIDEO_AD_CLOSED"}));

  heard.codes.clear();
  // With no scripted time the showing stays open until closeShown is called.
  bridge.video().script().closeAfterSeconds.reset();
  heard.call(bridge, "loadVideo", {"unit-video"});
  clock.advance(1);
  heard.call(bridge, "showVideo");
  clock.advance(2);
  bridge.video().closeShown();  // the player closes it early
  // Runs well past the video's 5 s length, so a reward still pending after the early close would
  // show up here.
  clock.advance(10);
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"VIDEO_AD_LOADED", "VIDEO_AD_OPENED", "VIDEO_STARTED",
                                                   "VIDEO_AD_CLOSED"}));
}

// First checks the mapping from codes to a placement on its own, then the same codes through the
// extension calls. Rows with known set to false check only that the codes are refused.
TEST_F(AdBridge, BannerAndMediumRectanglePlacesFollowTheBridgeCodes) {
  struct Case {
    std::int64_t size, h, v;
    bool known;
    int width, height;
    rt::AdPlacement::H hh;
    rt::AdPlacement::V vv;
  } cases[] = {
      {5, 14, 12, true, -1, 50, rt::AdPlacement::H::Center, rt::AdPlacement::V::Bottom},
      {2, 14, 15, true, 300, 250, rt::AdPlacement::H::Center, rt::AdPlacement::V::Middle},
      {1, 9, 10, true, 320, 50, rt::AdPlacement::H::Left, rt::AdPlacement::V::Top},
      {4, 11, 12, true, 728, 90, rt::AdPlacement::H::Right, rt::AdPlacement::V::Bottom},
      {5, 10, 12, false, 0, 0, {}, {}},  // 10 is a vertical code, not the horizontal centre
      {7, 14, 12, false, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    rt::AdPlacement p;
    ASSERT_EQ(rt::AdBridgeStandIn::placementFor(c.size, c.h, c.v, p), c.known) << c.size << " " << c.h;
    // A refused row has no expected placement, so its remaining columns are not compared.
    if (!c.known) continue;
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.h, c.hh);
    EXPECT_EQ(p.v, c.vv);
  }
  heard.call(bridge, "show", {"unit-banner", 5, 10, 12});
  heard.call(bridge, "showMedium", {14, 15});  // before initMedium
  heard.call(bridge, "initMedium", {"unit-exit", 2, 14, 15, nullptr});
  heard.call(bridge, "showMedium", {14, 15});
  heard.call(bridge, "show", {"unit-banner", 5, 14, 12});
  // All the replies wait for the clock and then come in the order of the calls. initMedium and the
  // earlier refusals leave the later calls free to succeed.
  clock.advance(0.1);
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"BANNER_SHOW_FAIL:unknown size or alignment code",
                                                   "MEDIUM_SHOW_FAIL:initMedium was not called",
                                                   "MEDIUM_SHOW_OK", "BANNER_SHOW_OK"}));
  EXPECT_TRUE(bridge.bannerShown());
  heard.call(bridge, "hide");
  heard.call(bridge, "hideMedium");
  EXPECT_FALSE(bridge.bannerShown());
  EXPECT_FALSE(bridge.mediumShown());
}

TEST(VideoSdkStandIn, CompletedComesBeforeClosedAndTheNextVideoLoads) {
  devtest::TestClock clock;
  rt::VideoSdkStandIn sdk(clock.delayedCall());
  Heard heard(sdk, clock);
  // Nothing is loaded yet, so show returns false. It also sends no status, as the list below
  // begins with VIDEO_LOADED.
  EXPECT_EQ(heard.call(sdk, "show"), ExtensionValue(false));
  heard.call(sdk, "initialize", {"1234567"});
  clock.advance(1);
  ASSERT_EQ(heard.call(sdk, "isReady"), ExtensionValue(true));
  sdk.video().script().closeAfterSeconds = 8;
  EXPECT_EQ(heard.call(sdk, "show"), ExtensionValue(true));
  // The video closes at 8 s, and the remaining second is enough for the next one to load. The
  // second VIDEO_LOADED comes without another call from the test.
  clock.advance(9);
  EXPECT_EQ(heard.codes,
            (std::vector<std::string>{"VIDEO_LOADED", "VIDEO_COMPLETED", "VIDEO_CLOSED", "VIDEO_LOADED"}));
  EXPECT_EQ(heard.call(sdk, "isReady"), ExtensionValue(true));
}

// The load a destroyed stand-in had started is still in the game's clock; when it comes due it must
// run as a no-op: no status event, nothing touched (freed memory under the sanitizer).
TEST(StandInAd, DestroyedStandInLeavesNoCallThatReachesIt) {
  devtest::TestClock clock;
  std::vector<std::string> codes;
  auto record = [&](const rt::ExtensionStatus& s) { codes.push_back(s.code); };
  {
    rt::AdBridgeStandIn kept(clock.delayedCall());
    kept.addStatusListener(record);
    kept.call("cacheInterstitial", {"unit"});
    clock.advance(2);
    EXPECT_FALSE(codes.empty()) << "the load sends its status within two seconds";
  }
  codes.clear();
  {
    rt::AdBridgeStandIn bridge(clock.delayedCall());
    bridge.addStatusListener(record);
    bridge.call("cacheInterstitial", {"unit"});
    // The block must end with a call still waiting in the clock, or the test would have nothing to
    // check.
    ASSERT_GT(clock.pending(), 0u);
  }
  clock.advance(2);
  EXPECT_EQ(clock.pending(), 0u) << "the stale call came due and ran";
  EXPECT_TRUE(codes.empty());
}

}  // namespace
