// The ad manager's interstitials and banner: the chance of a show, the game hidden while one shows,
// its close, load failures and their retries, and the version reply's probabilities.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/adtez/AdTEZANE.h"
#include "tests/game/ads/AdFixture.h"
#include "tests/game/ads/FakeBridge.h"

namespace game::testing {
namespace {

using nlohmann::json;

/// A seed whose first draw lies in [lo, hi).
std::uint64_t seedFor(double lo, double hi) {
  // Seeds are tried from 1 upward with no limit, so the range must be one that a draw can reach:
  // an empty range never ends the loop. The draw that proves a seed is already spent on return, so
  // the caller has to seed again with the result to get that draw.
  for (std::uint64_t s = 1;; ++s) {
    rt::seedRandom(s);
    double r = rt::random();
    if (r >= lo && r < hi) return s;
  }
}

class FullBannerTableTest : public AdFixture {
 protected:
  // The base fixture is complete before these members are built, so its stage is ready for the
  // second device. bare must stay declared before fake, because fake refers to an extension held
  // by bare's device.
  FullBannerTableTest() : bare(app->stagePtr()), fake(bare.device.extensions().emplace<FakeBridge>()) {}
  BareDevice bare;
  FakeBridge& fake;
};

TEST_F(FullBannerTableTest, TheDrawTheAnswerAndTheAdFreeFlagDecide) {
  struct Case {
    const char* name;
    bool adFree;
    double prob;
    std::optional<json> reply;  // the version reply's result given to init, if any
    const char* answer;         // isInterstitial
    // The seed is picked so that the first draw falls within 0.02 of this value. The whole range
    // has to lie on one side of the probability in play: 0.45 gives [0.43, 0.47), which stays
    // below 0.5.
    double draw;
    bool shown;
  };
  // The rows with an unusable member draw below 0.5 and expect a show, so they would fail if such
  // a value were read as 0 instead of leaving the default in place.
  const std::vector<Case> cases{
      {"probability 1 shows a loaded one", false, 1, {}, "TRUE", 0.95, true},
      {"lower-case true is not loaded", false, 1, {}, "true", 0.95, false},
      {"nothing loaded", false, 1, {}, "FALSE", 0.1, false},
      {"ad-free", true, 1, {}, "TRUE", 0.1, false},
      {"probability 0 never", false, 0, {}, "TRUE", 0.001, false},
      {"-1 before the reply is 0.5, passing", false, -1, {}, "TRUE", 0.3, true},
      {"-1 before the reply is 0.5, failing", false, -1, {}, "TRUE", 0.7, false},
      {"-1 with the reply's text 0.8", false, -1, json{{"full_banner_prob", "0.8"}}, "TRUE", 0.7, true},
      {"-1 with the reply's number 0.2", false, -1, json{{"full_banner_prob", 0.2}}, "TRUE", 0.3, false},
      {"-1 with the member missing keeps 0.5", false, -1, json::object(), "TRUE", 0.3, true},
      {"-1 with a text that is no number keeps 0.5", false, -1, json{{"full_banner_prob", "abc"}}, "TRUE",
       0.3, true},
      {"-1 with null keeps 0.5", false, -1, json{{"full_banner_prob", nullptr}}, "TRUE", 0.45, true},
      {"an explicit 0.5 passes a lower draw", false, 0.5, {}, "TRUE", 0.4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new game. Otherwise a probability taken from an earlier row's reply
    // would still apply to later rows that pass -1.
    resetGame();
    app->stage().visible = true;
    AdMgr& ad = ads();
    if (c.reply) ad.init(*c.reply, nullptr, nullptr);
    ad.setAdfree(c.adFree);
    fake.interstitialAnswer = c.answer;
    // The fake lives through all rows and keeps its record, so the checks compare how far the
    // counts grew in this row.
    const size_t shows = fake.callsOf("showInterstitial").size();
    const size_t hides = fake.callsOf("hide").size();
    // Seeding comes last before the show, so that the show's own draw is the first one taken from
    // the seed. A draw made in between would shift the result.
    rt::seedRandom(seedFor(c.draw - 0.02, c.draw + 0.02));
    EXPECT_EQ(ad.showFullBanner(c.prob), c.shown);
    EXPECT_EQ(fake.callsOf("showInterstitial").size() - shows, c.shown ? 1u : 0u);
    EXPECT_EQ(fake.callsOf("hide").size() - hides, c.shown ? 1u : 0u) << "the banner goes while one shows";
    EXPECT_EQ(gameVisible(), !c.shown);
  }
}

TEST_F(FullBannerTableTest, WithAdsOffNothingReachesANetwork) {
  Main::adFlag = false;
  fake.interstitialAnswer = "TRUE";
  AdMgr& ad = ads();
  ad.preLoad();
  ad.init(json{{"full_banner_prob", 1}}, nullptr, nullptr);
  ad.visibleAd(true);
  ad.showMediumAd(true);
  EXPECT_FALSE(ad.showFullBanner(1));
  // With ads off the preload counts as present although nothing was asked to load, while a video
  // still does not count as ready.
  EXPECT_TRUE(ad.havePreload());
  EXPECT_FALSE(ad.hasVideoAd());
  EXPECT_TRUE(fake.calls().empty());
  EXPECT_TRUE(gameVisible());
}

TEST_F(FullBannerTableTest, TheSecondProbabilityIsKeptTheSameWay) {
  AdMgr& ad = ads();
  EXPECT_EQ(ad.full_banner_prob2(), 0.5);
  // A number sent as text may have a space in front of it: " 0.25" is read as 0.25.
  ad.init(json{{"full_banner_prob", 0.1}, {"full_banner_prob2", " 0.25"}}, nullptr, nullptr);
  EXPECT_EQ(ad.full_banner_prob(), 0.1);
  EXPECT_EQ(ad.full_banner_prob2(), 0.25);
  resetGame();
  AdMgr& fresh = ads();
  // Text is taken only when all of it is a finite number, so "0.3x" does not become 0.3 and "inf"
  // is refused. The reset before this makes the expected 0.5 the default and not a leftover of the
  // first reply.
  fresh.init(json{{"full_banner_prob2", "0.3x"}, {"full_banner_prob", "inf"}}, nullptr, nullptr);
  EXPECT_EQ(fresh.full_banner_prob(), 0.5);
  EXPECT_EQ(fresh.full_banner_prob2(), 0.5);
}

class InterstitialTest : public AdFixture {};

TEST_F(InterstitialTest, ACloseAsksForTheNextThenShowsTheBannerThenTheGame) {
  ads().preLoad();
  advance(1);
  ASSERT_TRUE(ads().showFullBanner(1));
  advance(0.1);
  EXPECT_FALSE(gameVisible());
  EXPECT_FALSE(bridge().bannerShown());
  EXPECT_TRUE(bridge().interstitial().isShowing());
  // The position in the call record and the cleared trace limit the checks below to what the close
  // itself causes.
  const size_t from = bridge().calls().size();
  traced.clear();
  bridge().interstitial().closeShown();
  advance(0.1);
  std::vector<std::string> after = callsSince(bridge(), from);
  // Questions about readiness may be asked at several points and do not matter here. Dropping them
  // leaves the commands, whose order is fixed: the next load, then the banner.
  after.erase(std::remove(after.begin(), after.end(), "isInterstitial"), after.end());
  EXPECT_EQ(after, (std::vector<std::string>{"cacheInterstitial", "show"}));
  EXPECT_EQ(tracedOf("ad"), (std::vector<std::string>{"interstitial closed", "banner on", "game shown"}));
  EXPECT_TRUE(gameVisible());
  EXPECT_TRUE(bridge().bannerShown()) << "the banner comes even if it was never shown before";
  advance(1);
  EXPECT_TRUE(bridge().interstitial().isReady());
}

TEST_F(InterstitialTest, AShowRefusedAfterReportingReadyGivesTheGameBack) {
  bridge().interstitial().script().showFails = true;
  ads().preLoad();
  advance(1);
  ASSERT_TRUE(ads().showFullBanner(1));
  // The show has already answered true, since the refusal is reported only later. The game is
  // therefore hidden for a moment and has to be given back by the failure event.
  EXPECT_FALSE(gameVisible());
  advance(0.1);
  EXPECT_TRUE(gameVisible());
  EXPECT_TRUE(bridge().bannerShown());
  EXPECT_FALSE(ads().interstitialShowing());
  advance(1);
  EXPECT_TRUE(bridge().interstitial().isReady()) << "the refused one was used up: the next is loaded";
}

// The stand-in keeps its interstitial up until told to close it, as a network that loses its close
// event would.
TEST_F(InterstitialTest, OneThatNeverReportsItsEndGivesTheGameBackAfterThirtySeconds) {
  ads().preLoad();
  advance(1);
  ASSERT_TRUE(ads().showFullBanner(1));
  traced.clear();
  advance(29.9);
  EXPECT_FALSE(gameVisible());
  EXPECT_FALSE(bridge().bannerShown());
  // This step goes from 29.9 s to 30.1 s after the show, across the limit of thirty seconds.
  advance(0.2);
  EXPECT_TRUE(gameVisible());
  EXPECT_TRUE(bridge().bannerShown());
  EXPECT_FALSE(ads().interstitialShowing());
  const std::vector<std::string> ad = tracedOf("ad");
  ASSERT_FALSE(ad.empty());
  // A result of 0 from rfind with position 0 means the line starts with this text, so whatever
  // follows it in the trace is left open.
  EXPECT_EQ(ad.front().rfind("interstitial watchdog", 0), 0u) << ad.front();

  // A close in time disarms it: the next interstitial is not cut short.
  bridge().interstitial().closeShown();
  advance(1);
  ASSERT_TRUE(ads().showFullBanner(1));
  advance(20);
  bridge().interstitial().closeShown();
  advance(1);  // the next one loads
  ASSERT_TRUE(ads().showFullBanner(1));
  // The earlier show began 21 s before this one, so its watchdog, if still armed, would fire 9 s
  // into this show. After 20 s the game would be visible again.
  advance(20);
  EXPECT_FALSE(gameVisible()) << "the earlier show's watchdog must not end this one";
}

TEST_F(InterstitialTest, APlatformWithoutAdNetworksShowsNone) {
  Main::PLATFORM = "desktop";
  ads().preLoad();
  // The refusal must come before the game is hidden, because no close event would follow to bring
  // it back.
  EXPECT_FALSE(ads().showFullBanner(1));
  EXPECT_TRUE(gameVisible());
  EXPECT_FALSE(ads().interstitialShowing());
}

TEST_F(InterstitialTest, FiveFailedLoadsRetryTenSecondsAfterTheFirstFourOnly) {
  rt::StandInAd& full = bridge().interstitial();
  full.script().load = rt::LoadOutcome::Fail;
  ads().preLoad();
  advance(0.6);
  EXPECT_EQ(ads().loadFailCount(), 1);
  advance(9.8);  // 10.4 s: the retry is due at 10.5 s
  EXPECT_EQ(full.loadsStarted(), 1);
  advance(0.2);
  EXPECT_EQ(full.loadsStarted(), 2);
  // A load fails after 0.5 s and is retried 10 s later, so the loads start at 0, 10.5, 21, 31.5
  // and 42 s. The clock now stands at 70.6 s, well past 52.5 s, when a sixth would have started.
  advance(60);
  EXPECT_EQ(full.loadsStarted(), 5);
  EXPECT_EQ(ads().loadFailCount(), 5);

  // A load asked for by a close that fails later gets no retry either.
  full.script().load = rt::LoadOutcome::Ready;
  // No retry is pending any more, so the load is asked for directly at the bridge to get an
  // interstitial that can be shown and closed.
  AdTEZANE::getInstance().cacheInterstitial("by hand");
  advance(1);
  ASSERT_TRUE(ads().showFullBanner(1));
  full.script().load = rt::LoadOutcome::Fail;
  full.closeShown();
  advance(1);
  // The count goes on from 5 to 6: the successful load in between does not set it back, which is
  // why this failure gets no retry.
  EXPECT_EQ(ads().loadFailCount(), 6);
  const int started = full.loadsStarted();
  advance(30);
  EXPECT_EQ(full.loadsStarted(), started);
}

TEST_F(InterstitialTest, TheMediumRectangleAndTheBannerFollowTheirCalls) {
  ads().preLoad();
  ads().showMediumAd(true);
  advance(0.1);
  EXPECT_TRUE(bridge().mediumShown());
  ads().showMediumAd(false);
  EXPECT_FALSE(bridge().mediumShown());
  ads().visibleAd(true);
  advance(0.1);
  EXPECT_TRUE(bridge().bannerShown());
  ads().setAdfree(true);
  EXPECT_FALSE(ads().showFullBanner(1));
  EXPECT_TRUE(bridge().bannerShown()) << "ad-free leaves the banner";
}

TEST_F(InterstitialTest, OnIosADrawWithNothingReadyAsksForALoad) {
  setAndroid(false);
  auto& sdk = standIn<rt::AdMobSdkStandIn>(rt::AdMobSdkStandIn::kId);
  // This is scripted before the preload, so that the first load already leaves nothing ready for
  // the draw below.
  sdk.interstitial().script().load = rt::LoadOutcome::NotReady;
  ads().preLoad();
  EXPECT_EQ(sdk.interstitialUnit(), AdMgrConst::admob_ios_full);
  // Counted after the preload, so that the one additional load can only come from the refused
  // show.
  const int loads = callCount(sdk, "loadInterstitial");
  EXPECT_FALSE(ads().showFullBanner(1));
  EXPECT_EQ(callCount(sdk, "loadInterstitial"), loads + 1);
  ads().showMediumAd(true);
  EXPECT_EQ(callCount(bridge(), "showMedium"), 0) << "no medium rectangle on iOS";
}

TEST_F(InterstitialTest, ThePreloadIsTheBridgesVideoOnAndroid) {
  // The two seconds keep a gap between asking and having, so the first check sees the preload
  // pending and the second, at 2.1 s, sees it loaded.
  bridge().video().script().loadSeconds = 2;
  ads().preLoad();
  EXPECT_FALSE(ads().havePreload());
  advance(2.1);
  EXPECT_TRUE(ads().havePreload());
}

}  // namespace
}  // namespace game::testing
