// The maker's device-services and offerwall bridges and the offerwall manager: what reaches the
// native sides, what comes back, and a device without them.

#include <stdexcept>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/adtez/ContactMgr.h"
#include "game/adtez/TNKANEEvent.h"
#include "game/adtez/TnkANE.h"
#include "game/custom/AdMgrConst.h"
#include "game/manager/OfferwallMgr.h"
#include "game/manager/SaveMgr.h"
#include "game/util/EncDec.h"
#include "tests/game/ads/AdFixture.h"
#include "tests/game/ads/FakeBridge.h"

namespace game::testing {
namespace {

class DeviceServicesTest : public AdFixture {};

TEST_F(DeviceServicesTest, TheRootsBannerMaskFollowsTheScreenHeightInDp) {
  AdMgr::wireServices();
  // Builds a new Game for each reading, so a height kept by an earlier one cannot answer for the
  // current case.
  auto maskOf = [] { return std::make_shared<Game>()->bannerMaskHeight(); };
  struct Case {
    int dp;
    int mask;
  };
  // Heights from 1 to 400 give the low mask and 401 gives the high one. Zero and negative heights
  // also give 64, so a missing height is not taken for a small screen.
  for (const Case& c : std::vector<Case>{{400, 44}, {1, 44}, {401, 64}, {0, 64}, {-3, 64}}) {
    SCOPED_TRACE(c.dp);
    contact().screenHeightDp = c.dp;
    EXPECT_EQ(maskOf(), c.mask);
  }
  setAndroid(false);
  EXPECT_EQ(maskOf(), 64) << "iOS with ads";
  setAndroid(true);
  setDebug(true);
  // Debug wins over the height: the last height set, -3, gives 64 in a release build and 0 here.
  EXPECT_EQ(maskOf(), 0) << "no mask in a debug build";
}

TEST_F(DeviceServicesTest, ContactCallsReachTheirNativeFunctions) {
  ContactMgr& cm = ContactMgr::getInstance();
  // Only this package counts as installed, so the two queries below must differ.
  contact().installed = {"com.tez.a"};
  EXPECT_TRUE(cm.isInstalledApp("com.tez.a"));
  EXPECT_FALSE(cm.isInstalledApp("com.tez.b"));
  cm.toastMsg("File saved! /sdcard/VOPA_ZELU/FOOD_1.jpg");
  cm.mediaScan("/sdcard/VOPA_ZELU/FOOD_1.jpg");
  cm.shareImage("/sdcard/VOPA_ZELU/FOOD_1.jpg", "SHARE");
  EXPECT_EQ(contact().toasts(), std::vector<std::string>{"File saved! /sdcard/VOPA_ZELU/FOOD_1.jpg"});
  EXPECT_EQ(contact().scannedFiles(), std::vector<std::string>{"/sdcard/VOPA_ZELU/FOOD_1.jpg"});
  // The wrapper takes two texts but the native function receives four values; the last two are
  // filled with empty texts.
  EXPECT_EQ(contact().callsOf("ShareImage").at(0),
            (rt::ExtensionArgs{"/sdcard/VOPA_ZELU/FOOD_1.jpg", "SHARE", "", ""}));
  try {
    // `getInstance` has already made the single instance above, so a direct construction must
    // throw.
    ContactMgr second;
    FAIL() << "a second wrapper was made";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "This is a singleton, use getInstance, do not call the constructor directly");
  }
}

TEST_F(DeviceServicesTest, ThePhotoSaveToastsScansAndSharesThroughTheExtension) {
  AdMgr::wireServices();
  // With Japanese set, the toast and the share title are still expected in English.
  setLang("ja");
  rt::Bitmap photo(8, 8);
  SaveMgr::getInstance().shareImage(photo, "/sdcard/VOPA_ZELU/FOOD_7.jpg");
  EXPECT_EQ(contact().toasts(), std::vector<std::string>{"File saved! /sdcard/VOPA_ZELU/FOOD_7.jpg"});
  EXPECT_EQ(contact().scannedFiles(), std::vector<std::string>{"/sdcard/VOPA_ZELU/FOOD_7.jpg"});
  // Stops the test before the index below could read an empty list.
  ASSERT_EQ(contact().callsOf("ShareImage").size(), 1u);
  EXPECT_EQ(contact().callsOf("ShareImage")[0].at(1), rt::ExtensionValue("SHARE"));

  // A save that cannot be written: the failure toast only, no share.
  SaveMgr::getInstance().shareImage(photo, "/elsewhere/FOOD_8.jpg");
  EXPECT_EQ(contact().toasts().back(), "File save failed!");
  // Still the one share of the first save: the failed write adds a toast but must not reach the
  // share step.
  EXPECT_EQ(contact().callsOf("ShareImage").size(), 1u);
}

TEST_F(DeviceServicesTest, WithoutNativeSidesEveryCallAnswersNothing) {
  // Swapped in before the wrappers are asked for, and undone when this local goes out of scope.
  // Without a native side the answers fall back to the neutral value of their type: 0, false or an
  // empty text.
  BareDevice bare(app->stagePtr());
  ContactMgr& cm = ContactMgr::getInstance();
  EXPECT_FALSE(cm.hasContext());
  EXPECT_EQ(cm.getDp(), 0);
  EXPECT_FALSE(cm.isInstalledApp("x"));
  EXPECT_EQ(cm.toastMsg("t"), "");
  TnkANE& tnkWrapper = TnkANE::getInstance();
  EXPECT_EQ(tnkWrapper.isWifi(), "");
  EXPECT_EQ(tnkWrapper.getRunningServiceCnt("x"), 0);
  EXPECT_FALSE(ContactMgr::isSupported());
}

TEST_F(DeviceServicesTest, TnkStatusesOfTheTenCodesComeBackWithTheirLevel) {
  TnkANE& wrapper = TnkANE::getInstance();
  std::vector<std::pair<std::string, std::string>> heard;
  // Three types are listened for but only two events are expected: the queryPoint status below
  // reaches none of these listeners, and neither does the unknown one.
  for (const char* type :
       {TNKANEEvent::TNK_FULL_ONCLOSE, TNKANEEvent::TNK_FAIL_NO_AD, TNKANEEvent::QUERY_POINT})
    wrapper.addEventListener(type, this, [&](rt::Event& e) {
      heard.emplace_back(e.type(), dynamic_cast<TNKANEEvent&>(e).data().value_or("<none>"));
    });
  tnk().sendNativeStatus("tnkOnClose", "closed by the player");
  tnk().sendNativeStatus("tnkFailNoAd", "");
  tnk().sendNativeStatus("queryPoint", "12");
  tnk().sendNativeStatus("somethingElse", "x");
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{"tnkOnClose", "closed by the player"},
                                                                     {"tnkFailNoAd", ""}}));
}

TEST_F(DeviceServicesTest, TheWallsGetTheScrambledDeviceIdEachTimeTheyOpen) {
  OfferwallMgr& walls = OfferwallMgr::getInstance();
  walls.init();
  walls.showTNK();
  // Opened twice on purpose: the id has to be handed over again at each opening, so two equal
  // calls are expected in the log.
  walls.showTNK();
  walls.showAdpop();
  const std::string custno = EncDec::encrypt0("dev-1234");
  EXPECT_EQ(tnk().callsOf("tnk_setCustno"), (std::vector<rt::ExtensionArgs>{{custno}, {custno}}));
  EXPECT_EQ(tnk().offerList().opens(), 2);
  EXPECT_EQ(analytics().userId(), custno);
  EXPECT_EQ(analytics().offerwall().opens(), 1);
  // This wall takes the id from its caller and passes it on as it is, unlike the two above, which
  // scramble it themselves.
  walls.openNas("dev-1234");
  auto& nas = standIn<rt::OfferwallSdkStandIn>(rt::OfferwallSdkStandIn::kId);
  EXPECT_EQ(nas.offerwall().user(), "dev-1234");
  // Taken just before the call, so that an unchanged count shows `showTapjoy` does not reach this
  // extension.
  const size_t before = tnk().calls().size();
  walls.showTapjoy();
  EXPECT_EQ(tnk().calls().size(), before);
}

TEST_F(DeviceServicesTest, TheSecondOfferwallUsesItsProductionServerUnlessTheSettingSaysOtherwise) {
  auto& nas = standIn<rt::OfferwallSdkStandIn>(rt::OfferwallSdkStandIn::kId);
  OfferwallMgr::getInstance().init();
  ASSERT_TRUE(nas.initialised());
  EXPECT_FALSE(nas.developerServer());
  EXPECT_FALSE(nas.testMode());

  AdMgrConst::nas_developer_server = "true";
  // A second start reads the setting again, so the change takes effect without a new manager.
  OfferwallMgr::getInstance().initNas(false);
  // Put back straight after the call, because the setting is global and would otherwise carry over
  // into later tests.
  AdMgrConst::nas_developer_server = "false";
  EXPECT_TRUE(nas.developerServer());
}

TEST_F(DeviceServicesTest, PelvonStartsAtActivationOnlyInAnAndroidReleaseBuild) {
  struct Case {
    bool android, debug;
    int pelvon;
  };
  for (const Case& c : std::vector<Case>{{true, false, 1}, {true, true, 0}, {false, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.android) + std::to_string(c.debug));
    setAndroid(c.android);
    setDebug(c.debug);
    // Comes after the two setters: the reset applies the platform and debug values the fixture has
    // stored, so it keeps this case's choice.
    resetGame();
    // The extension's log keeps the calls of earlier cases, so only the growth from here on
    // belongs to this case.
    const int before = callCount(tnk(), "new_pelvon");
    OfferwallMgr::getInstance().init();
    OfferwallMgr::getInstance().igawStart();
    EXPECT_EQ(callCount(tnk(), "new_pelvon") - before, c.pelvon);
    OfferwallMgr::getInstance().igawEnd();
  }
  EXPECT_EQ(callCount(tnk(), "ad_wim"), 0) << "nothing else is started";
}

TEST_F(DeviceServicesTest, TheSeriesNumberChoosesTheHeartRowsWall) {
  EXPECT_EQ(OfferwallMgr::heartWall("C0021"), "adpop");
  EXPECT_EQ(OfferwallMgr::heartWall("C0011"), "adpop");
  // C0010 and C0011 are neighbours that fall on different sides of the choice.
  EXPECT_EQ(OfferwallMgr::heartWall("C0010"), "tnk");
}

}  // namespace
}  // namespace game::testing
