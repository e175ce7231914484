// The whole game as a player starts it: the local game service on a free loopback port and `zelu`
// headless against it, read from its session trace and the service's request log.

#include "tests/e2e/Session.h"

namespace e2e {
namespace {

using StartUpTest = Session;

// The OK button of the message box, in stage pixels.
constexpr const char* TAP_OK = "tap 233 469\n";

TEST_F(StartUpTest, SplashVersionCheckNewUserCheckThenTheTitle) {
  const fs::path splash = folder / "splash.png", title = folder / "title.png";
  ASSERT_EQ(play("wait 0.2\nshot " + splash.string() + "\nwait 3.3\nshot " + title.string() + "\n"), 0)
      << trace;
  EXPECT_TRUE(fs::exists(splash) && fs::exists(title));
  EXPECT_TRUE(requested("verchk")) << requests;
  EXPECT_TRUE(requested("chk_new")) << requests;
  EXPECT_LT(requests.find(" verchk "), requests.find(" chk_new "));
  EXPECT_NE(at("[main] start"), std::string::npos) << trace;
  EXPECT_LT(at("[main] start"), trace.find("/minigame/game_action8.php"));
  EXPECT_LT(trace.find("/android/vz/contest_action_v1.13.php"), at("[title] open")) << trace;
  EXPECT_EQ(trace.find("[message]"), std::string::npos) << trace;  // nothing went wrong
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;    // every picture asked for is there
}

TEST_F(StartUpTest, PlayOnTheTitleFetchesTheGameInfoAndArrivesInTheHub) {
  const fs::path hub = folder / "hub.png";
  ASSERT_EQ(play("wait 4.5\ntap 240 604\nwait 6\nshot " + hub.string() + "\n"), 0) << trace;
  EXPECT_TRUE(requested("game_info")) << requests;
  EXPECT_LT(at("[title] live"), at("[title] play")) << trace;
  EXPECT_NE(at("[screen] introToGame"), std::string::npos) << trace;
  EXPECT_LT(at("[title] play"), at("[screen] introToGame")) << trace;
  EXPECT_LT(at("[screen] introToGame"), at("[popup] topInter")) << trace;  // the hub shows the bar
  EXPECT_EQ(trace.find("[message] network_err"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("[asset]"), std::string::npos) << trace;
  EXPECT_TRUE(fs::exists(hub));
}

TEST_F(StartUpTest, ARefusedVersionCheckEndsTheGameThroughItsMessage) {
  settings.faults.add("verchk=close");
  const fs::path after = folder / "after.png";
  EXPECT_EQ(play("wait 2\n" + std::string(TAP_OK) + "wait 30\nshot " + after.string() + "\n"), 0) << trace;
  EXPECT_TRUE(traced("[message] network_err_exit")) << trace;
  EXPECT_FALSE(requested("chk_new")) << requests;  // no new-user check after a failed version check
  EXPECT_FALSE(fs::exists(after)) << "the game went on after OK";
}

TEST_F(StartUpTest, ANewerVersionAsksForTheUpdateAndStillChecksTheNewUser) {
  settings.versionPatch["version"] = "1.10";  // newer than the package's 1.0, and than 1.9
  ASSERT_EQ(play("wait 2\n"), 0) << trace;
  EXPECT_TRUE(traced("[message] ver_err")) << trace;
  EXPECT_TRUE(requested("chk_new")) << requests;
}

}  // namespace
}  // namespace e2e
