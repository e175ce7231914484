// The entry object: the locale rule, the stage sizes, the device-id file, the start-up timeline on
// the virtual clock, and the back key and lifecycle relayed once the root exists.

#include "game/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "game/Game.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/Screen.h"
#include "game/util/Instances.h"
#include "runtime/device/Device.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

TEST(MainRules, LocaleNamesGiveTheLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"ko-KR", "ko"}, {"ko_KR", "ko"}, {"ja_JP", "ja"}, {"ja-JP", "ja"},
      {"en-US", "en"}, {"zh-CN", "en"}, {"", "en"},      {"KO_KR", "en"},  // the search is case-sensitive
      {"ja-ko", "ko"},                                                     // "ko" is looked for first
  };
  for (const auto& [locale, lang] : cases) EXPECT_EQ(Main::langOf(locale), lang) << locale;
}

TEST(MainRules, IosStagesWidenByAspectAndAndroidNever) {
  struct Case {
    int w, h;
    bool ios;
    int width, safe;
    const char* logo;
  };
  const Case cases[] = {
      {640, 960, true, 532, 26, "logo32"},   // exactly 1.5
      {768, 1024, true, 600, 60, "logo43"},  // 4:3
      {750, 1334, true, 480, 0, "logo169"},  // 16:9
      {768, 1024, false, 480, 0, "logo"},    // Android: always 480 x 800
      {1080, 1920, false, 480, 0, "logo"},
  };
  for (const Case& c : cases) {
    const Main::StageSize s = Main::stageSizeFor(c.w, c.h, c.ios);
    EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, 800);
    EXPECT_EQ(s.safeWidth, c.safe) << c.w << "x" << c.h;
    EXPECT_EQ(Main::logoNameFor(c.w, c.h, c.ios), c.logo) << c.w << "x" << c.h;
  }
}

TEST(MainRules, DeviceIdFileHoldsOneAmfObjectWithItsId) {
  const std::vector<std::uint8_t> expected{0x0A, 0x0B, 0x01, 0x05, 0x69, 0x64,
                                           0x06, 0x07, 0x61, 0x62, 0x63, 0x01};  // {id: "abc"}
  EXPECT_EQ(Main::deviceIdBytes("abc"), expected);
  EXPECT_EQ(Main::deviceIdFrom(expected), "abc");
  EXPECT_EQ(Main::deviceIdFrom({0x04, 0x05}), std::nullopt);  // a number, not an object
  EXPECT_EQ(Main::deviceIdFrom({}), std::nullopt);
}

TEST(MainRules, TheNoneIdIsNoneAndSixteenDigits) {
  for (int i = 0; i < 50; ++i) {
    const std::string id = Main::noneDeviceId();
    EXPECT_TRUE(std::regex_match(id, std::regex("none[0-9]{16}"))) << id;
  }
}

/// Main on a device of its own, whose answers (the advertising id, the lifecycle) arrive only when
/// the test lets them (`deliver`).
class MainTest : public GameHarness {
 protected:
  void start(rt::DeviceSettings settings = {}) {
    if (settings.locale.empty()) settings.locale = "ja_JP";
    own = std::make_unique<rt::Device>(settings);
    Platform p = platform();
    p.device = own.get();
    setPlatform(p);
    main = std::make_shared<Main>();
    own->overlay().content()->addChild(main);
  }
  /// Runs the virtual clock on to `t` seconds after the start.
  void advanceTo(double t) { advance(t - app->clock()); }
  /// Lets the device answer what was asked on earlier frames.
  void deliver() {
    own->update();
    own->update();
  }
  /// Ends this run, keeping the storage, as closing the app does.
  void stop() {
    main->removeFromParent();
    main.reset();
    if (auto stage = app->stage().getChildAt(0)) stage->removeFromParent();
    Instances::resetAll();
  }
  std::vector<std::uint8_t> deviceFile() const {
    auto bytes = storage->readBytes(folder / "storage" / std::string(Main::DEVICE_FILE));
    return bytes ? bytes.value() : std::vector<std::uint8_t>{};
  }

  std::unique_ptr<rt::Device> own;
  std::shared_ptr<Main> main;
  RecordingAds ads;
  RecordingExit exits;
  RecordingOfferwalls offerwalls;
  TraceLog log;
};

TEST_F(MainTest, ARootReadyBeforeTheSplashEndsWaitsForTheNextCheckAfterIt) {
  start();
  EXPECT_EQ(Main::LANG, "ja");
  EXPECT_EQ(ads.preLoads, 1);
  EXPECT_TRUE(main->splashShown());
  advanceTo(0.15);
  deliver();  // the advertising id: the root follows 0.1 s later, at 0.25 s
  advanceTo(0.23);
  EXPECT_FALSE(main->getGame());
  advanceTo(0.27);
  ASSERT_TRUE(main->getGame());
  EXPECT_EQ(app->stage().getChildAt(0), main->getGame());
  advanceTo(0.43);  // checked at 0.25 and 0.35; the splash time ends at 0.4
  EXPECT_FALSE(main->versionSent());
  advanceTo(0.47);  // the check at 0.45 goes on
  EXPECT_TRUE(main->versionSent());
  EXPECT_TRUE(main->splashShown());  // fading to white
  advanceTo(0.77);
  EXPECT_FALSE(main->splashShown());
  EXPECT_EQ(main->getGame()->getNowScreen(), "Intro");
  EXPECT_TRUE(main->getGame()->getScreen("intro")->visible);
}

TEST_F(MainTest, ARootMadeAfterTheSplashTimeGoesOnAtOnce) {
  start();
  advance(1.9);
  deliver();
  advance(0.11);
  ASSERT_TRUE(main->getGame());
  EXPECT_TRUE(main->versionSent());
}

TEST_F(MainTest, TheDeviceIdIsFixedOnceAndReadOnLaterStarts) {
  rt::DeviceSettings first;
  first.serviceDeviceId = "0";  // what a device without an id service answers
  start(first);
  advance(0.05);
  deliver();
  const std::string id = Main::DEVICE_ID;
  EXPECT_TRUE(std::regex_match(id, std::regex("none[0-9]{16}"))) << id;
  EXPECT_EQ(deviceFile(), Main::deviceIdBytes(id));

  stop();
  rt::DeviceSettings second;
  second.serviceDeviceId = "service-id";
  start(second);
  advance(0.05);
  deliver();
  EXPECT_EQ(Main::DEVICE_ID, id);  // the stored id, not the service's
  EXPECT_EQ(deviceFile(), Main::deviceIdBytes(id));
  const auto files = log.of("file");
  EXPECT_EQ(std::count(files.begin(), files.end(), "written com.tez.vz.data1"), 1);  // the first start only
}

// A damaged id file (a flipped bit, control bytes, no id) holds no id the servers could be sent: it
// counts as missing, and the start makes and writes a good one.
TEST_F(MainTest, ADeviceIdThatIsNotAValidIdIsMadeAgain) {
  const std::string cases[] = {
      "none12345678\xE1"
      "2345678",
      "ab\ncd", "", std::string(200, 'a'), "id with space"};
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Main::deviceIdFrom(Main::deviceIdBytes(bad)), std::nullopt);
    ASSERT_TRUE(
        storage->writeBytes(folder / "storage" / std::string(Main::DEVICE_FILE), Main::deviceIdBytes(bad)));
    rt::DeviceSettings settings;
    settings.serviceDeviceId = "service-id";
    start(settings);
    advance(0.05);
    deliver();
    EXPECT_EQ(Main::DEVICE_ID, "service-id");
    EXPECT_EQ(deviceFile(), Main::deviceIdBytes("service-id"));
    stop();
  }
  // A device service answering garbage gets a "none" id instead.
  rt::DeviceSettings garbage;
  garbage.serviceDeviceId = "\xFF\xFE";
  std::filesystem::remove(folder / "storage" / std::string(Main::DEVICE_FILE));
  start(garbage);
  advance(0.05);
  deliver();
  EXPECT_TRUE(std::regex_match(Main::DEVICE_ID, std::regex("none[0-9]{16}"))) << Main::DEVICE_ID;
}

TEST_F(MainTest, AFailedWriteOfTheDeviceIdIsTriedAgainLater) {
  rt::DeviceSettings settings;
  settings.serviceDeviceId = "android-7";
  storage->setFailBeforeRenameForTesting(true);
  start(settings);
  advance(0.05);
  deliver();
  EXPECT_EQ(Main::DEVICE_ID, "android-7");
  EXPECT_TRUE(deviceFile().empty());
  storage->setFailBeforeRenameForTesting(false);
  advance(Main::DEVICE_FILE_RETRY + 0.1);
  EXPECT_EQ(deviceFile(), Main::deviceIdBytes("android-7"));
}

TEST_F(MainTest, ADebugBuildUsesTheTestIdsAndLeavesTheFileAlone) {
  Main::debug = true;
  start();
  advance(0.12);
  EXPECT_EQ(Main::DEVICE_ID, "test111111");
  EXPECT_EQ(Main::AD_ID, "test_adid");
  EXPECT_EQ(ads.preLoads, 0);
  EXPECT_TRUE(main->getGame());
  EXPECT_TRUE(deviceFile().empty());
}

TEST_F(MainTest, TheBackKeyTogglesTheExitDialogOnceTheRootExistsAndNeverQuits) {
  start();
  own->backKey();
  own->deactivate();
  deliver();  // before the GPU stage: nothing hears them
  EXPECT_EQ(exits.toggles, 0);
  EXPECT_TRUE(offerwalls.calls.empty());
  own->activate();
  deliver();
  advance(0.2);
  ASSERT_TRUE(main->getGame());
  for (int press = 1; press <= 3; ++press) {
    own->backKey();
    deliver();
    EXPECT_EQ(exits.toggles, press);
  }
  EXPECT_EQ(exits.exits, 0);
  EXPECT_FALSE(own->exitRequested());

  own->deactivate();
  deliver();
  EXPECT_EQ(SoundMgr::getInstance().volume(), 0);  // paused with the application
  EXPECT_FALSE(own->keepAwake());
  own->activate();
  deliver();
  EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
  EXPECT_TRUE(own->keepAwake());
  EXPECT_EQ(offerwalls.calls, (std::vector<std::string>{"igawEnd", "igawStart"}));
  EXPECT_EQ(ads.activations, 1);
}

}  // namespace
}  // namespace game::testing
