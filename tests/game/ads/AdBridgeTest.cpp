// The maker's ad bridge as the game sees it: native statuses become AdEvents, the readiness answers,
// the single instance, and a device without the native side.

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/adtez/AdEvent.h"
#include "game/adtez/AdTEZANE.h"
#include "tests/game/ads/AdFixture.h"
#include "tests/game/ads/FakeBridge.h"

namespace game::testing {
namespace {

// Exercises the ad bridge from both of its ends, with a fake extension on a separate device
// standing where the fixture's device was. Statuses sent by the fake pass through the bridge to
// listeners, which record type and data for a comparison in order. Calls made on the bridge go the
// other way and are read back from the fake's call log. The device is swapped in the fixture's
// constructor, before a test body asks for the bridge. A second fixture swaps in a device with no
// extension, where the bridge must still answer.
struct Heard {
  std::string type;
  // Empty when the event came without data, which the comparison keeps apart from an empty text.
  std::optional<std::string> data;
  bool operator==(const Heard&) const = default;
};

class AdBridgeTest : public AdFixture {
 protected:
  // The bare device takes over the fixture's stage as its game root, and the fake is registered on
  // it before a test body runs.
  AdBridgeTest() : bare(app->stagePtr()), fake(bare.device.extensions().emplace<FakeBridge>()) {}

  void listen(const std::vector<std::string>& types) {
    for (const auto& type : types)
      AdTEZANE::getInstance().addEventListener(type, this, [this](rt::Event& e) {
        auto* ad = dynamic_cast<AdEvent*>(&e);
        // Listeners are handed the base event, so the cast proves that an AdEvent was sent. On
        // failure the macro returns from the lambda, and the null pointer is not read.
        ASSERT_NE(ad, nullptr);
        heard.push_back({ad->type(), ad->_data});
      });
  }

  // Must stay declared above `fake`: members are built in this order, and the reference is bound
  // to an extension created inside this device. Its destructor puts the former platform back.
  BareDevice bare;
  FakeBridge& fake;
  std::vector<Heard> heard;
};

TEST_F(AdBridgeTest, EveryStatusCodeBecomesItsEventAndSevenCarryTheLevel) {
  const std::vector<std::string> codes{"INIT_OK",
                                       "INIT_FAIL",
                                       "BANNER_SHOW_OK",
                                       "BANNER_SHOW_FAIL",
                                       "BANNER_LEFT_APP",
                                       "BANNER_OPENED",
                                       "BANNER_CLOSED",
                                       "MEDIUM_SHOW_OK",
                                       "MEDIUM_SHOW_FAIL",
                                       "MEDIUM_LEFT_APP",
                                       "MEDIUM_OPENED",
                                       "MEDIUM_CLOSED",
                                       "INTERSTITIAL_SHOW_OK",
                                       "INTERSTITIAL_SHOW_FAIL",
                                       "INTERSTITIAL_LEFT_APP",
                                       "INTERSTITIAL_CACHE_OK",
                                       "INTERSTITIAL_CACHE_FAIL",
                                       "INTERSTITIAL_OPENED",
                                       "INTERSTITIAL_CLOSED",
                                       "VIDEO_INIT_FAIL",
                                       "VIDEO_LOAD_FAIL",
                                       "VIDEO_SHOW_FAIL",
                                       "VIDEO_ISLOAD_FAIL",
                                       "VIDEO_ON_REWARDED",
                                       "VIDEO_AD_CLOSED",
                                       "VIDEO_AD_FAILED_TO_LOAD",
                                       "VIDEO_AD_LEFT_APP",
                                       "VIDEO_AD_LOADED",
                                       "VIDEO_AD_OPENED",
                                       "VIDEO_STARTED"};
  // The codes whose event passes the level on. They are not simply the failures: BANNER_OPENED and
  // MEDIUM_OPENED are here, while INTERSTITIAL_OPENED and the VIDEO failures are not.
  const std::set<std::string> withLevel{
      "INIT_FAIL",     "BANNER_SHOW_FAIL",       "BANNER_OPENED",          "MEDIUM_SHOW_FAIL",
      "MEDIUM_OPENED", "INTERSTITIAL_SHOW_FAIL", "INTERSTITIAL_CACHE_FAIL"};
  listen(codes);
  std::vector<Heard> expected;
  for (const auto& code : codes) {
    // A level is sent with every code, so the other 23 must drop it: INIT_FAIL is expected with
    // "level of INIT_FAIL", INIT_OK with no data.
    fake.status(code, "level of " + code);
    expected.push_back(
        {code, withLevel.count(code) ? std::optional<std::string>("level of " + code) : std::nullopt});
  }
  // A code outside the 30 gives nothing; lower case is another code.
  fake.status("INTERSTITIAL_EXPLODED", "x");
  fake.status("interstitial_closed");
  // One comparison of the whole record catches a lost, doubled, reordered or wrongly filled event.
  EXPECT_EQ(heard, expected);
}

TEST_F(AdBridgeTest, OnlyTheExactTextTrueCountsAsReady) {
  AdTEZANE& bridge = AdTEZANE::getInstance();
  struct Case {
    rt::ExtensionValue answer;
    std::string text;
  };
  // Text answers pass through unchanged, so "true" stays distinct from "TRUE", while a boolean, a
  // number and null become the empty text. Even a native `true` therefore does not read as ready.
  for (const Case& c :
       std::vector<Case>{{"TRUE", "TRUE"}, {"true", "true"}, {true, ""}, {1, ""}, {nullptr, ""}}) {
    SCOPED_TRACE(c.answer.describe());
    // The fake's functions read these fields when they are called, so a new answer needs no new
    // registration.
    fake.interstitialAnswer = c.answer;
    fake.videoAnswer = c.answer;
    EXPECT_EQ(bridge.isInterstitial(), c.text);
    EXPECT_EQ(bridge.isVideo(), c.text);
  }
}

TEST_F(AdBridgeTest, OneInstanceAndADirectSecondConstructionThrows) {
  AdTEZANE& first = AdTEZANE::getInstance();
  EXPECT_EQ(&AdTEZANE::getInstance(), &first);
  try {
    // The instance already exists here, so this constructor has to throw. If it does not, FAIL
    // ends the test; an exception of another type passes the catch and fails it too.
    AdTEZANE second;
    FAIL() << "a second bridge was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "This is a singleton, use getInstance, do not call the constructor directly");
  }
}

TEST_F(AdBridgeTest, ArgumentsReachTheNativeSideInTheirOrderWithNoTestDevice) {
  AdTEZANE& bridge = AdTEZANE::getInstance();
  bridge.show("unit-1", 5, 14, 12);
  bridge.showMedium(14, 15);
  bridge.cacheInterstitial("unit-2");
  // The bridge adds a trailing null of its own to `show` and `cacheInterstitial`, but not to
  // `showMedium`. `at(0)` throws if the call never arrived, which fails the test.
  EXPECT_EQ(fake.callsOf("show").at(0), (rt::ExtensionArgs{"unit-1", 5, 14, 12, nullptr}));
  EXPECT_EQ(fake.callsOf("showMedium").at(0), (rt::ExtensionArgs{14, 15}));
  EXPECT_EQ(fake.callsOf("cacheInterstitial").at(0), (rt::ExtensionArgs{"unit-2", nullptr}));
}

class NoNativeSideTest : public AdFixture {
 protected:
  NoNativeSideTest() : bare(app->stagePtr()) {}
  BareDevice bare;
};

TEST_F(NoNativeSideTest, InitReportsTheMissingExtensionAndTheRestDoesNothing) {
  AdTEZANE& bridge = AdTEZANE::getInstance();
  EXPECT_FALSE(bridge.hasContext());
  std::vector<std::optional<std::string>> failures;
  // Attached before `init`, because the failure is reported as an event and a later listener would
  // miss it.
  bridge.addEventListener(AdEvent::INIT_FAIL, this,
                          [&](rt::Event& e) { failures.push_back(dynamic_cast<AdEvent&>(e)._data); });
  bridge.init("app");
  bridge.show("unit", 5, 14, 12);
  bridge.showInterstitial();
  EXPECT_EQ(bridge.isInterstitial(), "");
  EXPECT_EQ(bridge.isVideo(), "");
  // Guards the index below, and shows that the later calls add no further INIT_FAIL: only `init`
  // reports the missing extension.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], std::optional<std::string>(AdTEZANE::NO_EXTENSION_TEXT));
}

}  // namespace
}  // namespace game::testing
