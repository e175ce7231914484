// Starting the service: its switches and settings file, and the executable as scripts/play runs it.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

using Args = std::vector<std::string>;

// Checks the start-up settings at three depths: parsed from switches alone, read from
// settings.json and seen in a live service's replies, and given to the real executable in a child
// process. fromCommandLine reads the file from the data folder, so a test must write it before
// that call and then hand the result to `settings` and restart(). Bad input surfaces there as
// std::invalid_argument, before a service is built.
TEST(ServiceSettingsTest, SwitchesAreReadOrRefusedWithTheReason) {
  auto s = ServiceSettings::fromCommandLine({"--listen", "[::1]:8080", "--data", "/tmp/d", "--grant",
                                             "dev1:100:5", "--prob", "0.25", "--prob2", "0.1", "--version",
                                             "1.13", "--fault", "vote=close"});
  // The brackets keep the address's own colons apart from the one before the port, and are
  // stripped: "[::1]:8080" gives "::1" and 8080.
  EXPECT_EQ(s.host, "::1");
  EXPECT_EQ(s.port, 8080);
  ASSERT_EQ(s.grants.size(), 1u);
  EXPECT_EQ(s.grants[0].second.upgold, 100);
  // The chances are stored as numbers but the version stays text, so "1.13" reaches the game as
  // written.
  EXPECT_EQ(s.versionPatch["full_banner_prob"], 0.25);
  EXPECT_EQ(s.versionPatch["full_banner_prob2"], 0.1);
  EXPECT_EQ(s.versionPatch["version"], "1.13");
  EXPECT_TRUE(s.faults.find("vote"));

  // Each row breaks one thing. 70000 is above the highest port, 65535, and "vote=errcode:" has a
  // fault name but no text after the colon.
  const std::vector<Args> refused = {
      {"--listen", "127.0.0.1:0"},                    // no data folder
      {"--data", "/tmp/d", "--listen", "127.0.0.1"},  // no port
      {"--data", "/tmp/d", "--listen", "127.0.0.1:70000"},
      {"--data", "/tmp/d", "--grant", "dev1:lots:5"},
      {"--data", "/tmp/d", "--fault", "vote"},
      {"--data", "/tmp/d", "--fault", "vote=explode"},
      {"--data", "/tmp/d", "--fault", "vote=errcode:"},
      {"--data", "/tmp/d", "--fault", "vote=hang:5"},
      {"--data", "/tmp/d", "--fault", "vote=down:now"},
      {"--data", "/tmp/d", "--prob", "half"},
      {"--data", "/tmp/d", "--bogus", "1"},
      {"--data"},
  };
  for (const auto& args : refused)
    EXPECT_THROW(ServiceSettings::fromCommandLine(args), std::invalid_argument) << args.back();
}

// SetUp has already started a service with default settings when a test body begins, so a file
// written there has no effect until it is parsed.
class SettingsFileTest : public ServiceFixture {};

TEST_F(SettingsFileTest, TheSettingsFileShapesTheRepliesAndTheFaults) {
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // it is read.
  std::ofstream(dataDir / "settings.json") << R"({
    "version": "9.9", "full_banner_prob": 1, "version_reply": {"adwim": "true"},
    "series": [{"fcode": "C0021", "app_id": "own", "imgYN": "N", "thumb": "/upload/series/own.png", "lv": 3},
               {"fcode": "C0099", "app_id": "x", "imgYN": "Y", "img_k": "new_k.png", "thumb": "/upload/series/x.png", "lv": 1}],
    "notice": [], "video_reward": 77, "faults": {"select_rand": "errcode:NO"}
  })";
  // Port 0 lets the system choose a free port; startService then asks the service which one it
  // got.
  auto file = ServiceSettings::fromCommandLine({"--data", dataDir.string(), "--listen", "127.0.0.1:0"});
  // The assignment below replaces everything SetUp put in `settings`, so the test's clock must be
  // carried over first.
  file.clock = settings.clock;
  settings = file;
  restart();
  auto v = post("/minigame/game_action8.php",
                {{"info", {{"flag", "verchk"}}}, {"value", json::object()}})["result"];
  EXPECT_EQ(v["version"], "9.9");
  EXPECT_EQ(v["full_banner_prob"], 1);
  EXPECT_EQ(v["adwim"], "true");
  EXPECT_EQ(v["full_banner_prob2"], Catalogue::kCookingStepChance)
      << "what the file leaves alone keeps its built-in value";
  auto info = act({{"flag", "game_info"}, {"id", "d"}, {"fcode", "C0021"}, {"platform", "ios"}})["result"];
  ASSERT_EQ(info["new_list"].size(), 2u);
  EXPECT_FALSE(info["new_list"][0].contains("lv"));
  // C0021 is the asking game itself. Its level 3 from the file is left out because player "d" has
  // saved none, so only C0099 remains.
  EXPECT_EQ(info["lv_list"], json::array({{{"fcode", "C0099"}, {"lv", 1}}})) << "own level only once saved";
  EXPECT_EQ(info["notice"], json::array());
  // The test never creates new_k.png; the name appears only in the settings file.
  int status = 0;
  get("/minigame/mozelu/new_k.png", &status);
  EXPECT_EQ(status, 200) << "a placeholder for every picture the file names";
  EXPECT_EQ(errcode(act({{"flag", "select_rand"}, {"id", "d"}})), "NO");
}

TEST_F(SettingsFileTest, TheBuiltInAdvertChancesShowAboutOneInterstitialACake) {
  // A cake gives the game up to ten draws with the second chance (after each step that leaves two
  // more) and one with the first (the screen change back to the hub).
  constexpr double kStepDraws = 10, kScreenDraws = 1;
  auto v = post("/minigame/game_action8.php",
                {{"info", {{"flag", "verchk"}}}, {"value", json::object()}})["result"];
  // Converting a JSON value that is not a number to double would throw, so the types are checked
  // first.
  ASSERT_TRUE(v["full_banner_prob"].is_number() && v["full_banner_prob2"].is_number()) << v.dump();
  const double screen = v["full_banner_prob"], step = v["full_banner_prob2"];
  // Chances of zero would meet the upper bound below by showing no adverts at all.
  EXPECT_GT(screen, 0);
  EXPECT_GT(step, 0);
  // The expected number of adverts is the sum of the chances over all draws. For example, a step
  // chance of 0.05 and a screen chance of 0.3 would give 10 * 0.05 + 0.3 = 0.8.
  EXPECT_LE(kStepDraws * step + kScreenDraws * screen, 1.0) << screen << " " << step;
}

TEST_F(SettingsFileTest, ASettingsFileThatIsNotJsonIsRefused) {
  std::ofstream(dataDir / "settings.json") << "{ not json";
  EXPECT_THROW(ServiceSettings::fromCommandLine({"--data", dataDir.string()}), std::invalid_argument);
  // Opening the file again empties it first. This text is valid JSON, but its grant names no
  // player.
  std::ofstream(dataDir / "settings.json") << R"({"grants": [{"upgold": 5}]})";
  EXPECT_THROW(ServiceSettings::fromCommandLine({"--data", dataDir.string()}), std::invalid_argument);
}

// The executable as scripts/play starts it: the first line names the port, a stop signal ends it.
TEST(GameServiceExecutableTest, PrintsItsAddressServesAndStopsOnSigterm) {
  const std::string exe = GAMESERVICE_EXECUTABLE;
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "not built: " << exe;
  char tmpl[] = "/tmp/gameservice_exe_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child only redirects its output and becomes the service. If execl fails, _exit leaves at
  // once without running the test program's own exit handlers.
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(exe.c_str(), exe.c_str(), "--listen", "127.0.0.1:0", "--data", tmpl, static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent held a write end, read() would never report the end of the pipe if the child
  // died early.
  close(out[1]);
  // Bounded wait for the start-up line only.
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  // The line may arrive in pieces, so reading goes on until a newline, the end of the pipe or 20
  // seconds without output.
  while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
    char buf[256];
    auto n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  const std::string prefix = "gameservice listening on 127.0.0.1:";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  // stoi stops at the first character that is not a digit, so the newline and anything after it do
  // no harm.
  int port = std::stoi(line.substr(prefix.size()));
  httplib::Client c("127.0.0.1", port);
  auto res = c.Post("/android/vz/contest_action_v1.13.php?ran=0.5",
                    httplib::Params{{"myObject", R"({"flag":"chk_new","id":"dev1"})"}});
  ASSERT_TRUE(res);
  EXPECT_NE(res->body.find("\"errcode\":\"TRUE\""), std::string::npos);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A process killed by the signal itself would not count as exited, so this holds only if the
  // service handles SIGTERM and ends normally with 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The read end stays open until the child is gone, since writing to a pipe without a reader
  // would kill it with SIGPIPE.
  close(out[0]);
  std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace gameservice::test
