// The player's session while the game service misbehaves: a refused reply, a broken reply, no answer
// at all (the network gives up after --net-timeout) and the service going down mid-session. Whatever
// fails, the player gets the message the request promises, the spinner goes away, the screens after
// the failure still come, and the save read back afterwards holds exactly what was paid and bought.

#include <gtest/gtest.h>

#include <httplib.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "tests/e2e/SaveSeed.h"
#include "tests/e2e/Session.h"
#include "tests/support/game/GameHarness.h"

namespace e2e {
namespace {

using nlohmann::json;

/// A small picture of one colour, as `stbi_write_*_to_func` writes it.
std::string picture(bool jpeg) {
  const int w = 64, h = 56;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3, 180);
  std::string out;
  auto sink = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (jpeg)
    stbi_write_jpg_to_func(sink, &out, w, h, 3, pixels.data(), 90);
  else
    stbi_write_png_to_func(sink, &out, w, h, 3, pixels.data(), w * 3);
  return out;
}

// ---- the session, in stretches that start and end on the hub -------------------------------------

/// Play, and the first arrival's interstitial closed (no notices, no new games, rate prompt answered).
constexpr const char* TO_HUB = "wait 4.5\ntap 240 604\nwait 6\ntap 436 44\nwait 1\n";
/// After a screen change the random vote may open (8 %): with two entries of another player on the
/// service it shows them, and its X closes it; where it did not open, the point is free.
constexpr const char* VOTE_CLOSED = "wait 1.5\ntap 400 60\nwait 0.5\n";
/// Back on the hub, the random vote may also have failed (the service being down): OK first; on the
/// hub both points are free.
constexpr const char* HUB_AGAIN = "wait 1.5\ntap 233 465\nwait 1\ntap 400 60\nwait 1\n";
constexpr const char* OK = "tap 233 469\nwait 1\n";

/// How a request ends for the player in one run.
enum class Outcome { Ok, Refused, Failed };

struct FaultRun {
  std::string name;
  std::map<std::string, std::string> faults;  ///< action -> fault, as the service's --fault takes it
  /// What each request of the session gives; a request not named here succeeds.
  std::map<std::string, Outcome> outcomes;
  Outcome of(const std::string& action) const {
    auto it = outcomes.find(action);
    return it == outcomes.end() ? Outcome::Ok : it->second;
  }
  friend void PrintTo(const FaultRun& run, std::ostream* out) { *out << run.name; }
};

/// The session's script for `run`: it follows the outcome the run promises for each request (a
/// message to close, a screen that does or does not open). A shot opens each stretch; the trace
/// shows it, so each outcome can be found in the stretch of its request.
std::string sessionScript(const FaultRun& run, const fs::path& shots) {
  auto shot = [&](const std::string& name) {
    return "shot " + (shots / (run.name + "-" + name + ".png")).string() + "\n";
  };
  auto failed = [&](const char* action) { return run.of(action) == Outcome::Failed; };
  std::string s = TO_HUB;
  // The board: the newest entries, a like for the newest, back.
  s += shot("board") + "tap 336 656\nwait 3\n" + VOTE_CLOSED + shot("like") + "tap 356 460\nwait 1\n";
  if (run.of("vote") != Outcome::Refused) s += OK;  // "contest_vote_succ" or the network message
  // Liked again: a refused or failed like may be given again (its hearts do not fly twice).
  s += "tap 356 460\nwait 1\n";
  if (failed("vote")) s += OK;
  s += "tap 38 655\nwait 3\n" + std::string(HUB_AGAIN);
  // Eating: the ranking (open, closed), then the score entered from the upgrade popup.
  s += shot("eat") + "tap 143 660\nwait 2.5\n" + VOTE_CLOSED + "tap 446 110\nwait 2.5\n";
  s += failed("get_rank") ? OK : "tap 433 120\nwait 1\n";
  s += shot("reg_rank") + "tap 360 660\nwait 0.6\ntap 353 604\nwait 0.6\ntap 166 469\nwait 3\n" + OK;
  s += "tap 444 142\nwait 1\ntap 40 650\nwait 2\n" + std::string(HUB_AGAIN);  // the upgrade popup's X, out
  // Dress-up: in and out again (the look is saved on the way out).
  s += shot("zelu") + "tap 425 646\nwait 3\n" + VOTE_CLOSED + "tap 35 445\nwait 3\n" + HUB_AGAIN;
  // Decoration: the photo, entered in the contest; on success its Yes leads to the board.
  s += shot("deco") + "tap 240 655\nwait 3\n" + VOTE_CLOSED + "tap 430 665\nwait 2\ntap 80 605\nwait 1\n";
  if (run.of("upload") == Outcome::Ok)
    s += "tap 166 465\nwait 3\n" + std::string(VOTE_CLOSED) + "tap 38 655\nwait 3\n";
  else
    s += OK + std::string("tap 420 90\nwait 1\ntap 50 665\nwait 3\n");
  s += HUB_AGAIN;
  // The kitchen ranking and a visit to the first kitchen in it.
  s += shot("houserank") + "tap 435 112\nwait 2\n";
  if (failed("get_house_rank"))
    s += OK;
  else
    s += "tap 176 289\nwait 2\ntap 38 655\nwait 3\n" + std::string(HUB_AGAIN);
  // A random kitchen.
  s += shot("friend") + "tap 37 113\nwait 2\n";
  if (failed("get_rand_friend"))
    s += OK;
  else if (run.of("get_rand_friend") == Outcome::Ok)
    s += "tap 38 655\nwait 3\n" + std::string(HUB_AGAIN);
  // (a reply without kitchens: no visit, nothing to close)
  s += "wait 6\n" + shot("end");  // every heart picked up and credited
  return s;
}

class FaultSessionTest : public game::testing::GameHarness, public Headless {
 protected:
  FaultSessionTest() {
    settings.versionPatch["full_banner_prob"] = 0;
    settings.versionPatch["full_banner_prob2"] = 0;
    settings.notices = json::array();
    settings.series = json::array();
    shots = fs::path(ZELU_EXECUTABLE).parent_path() / "e2e" / "fault";
    fs::create_directories(shots);
  }

  /// The other player's contest entry and kitchen, put on the service as the game puts them.
  void seedWorld() {
    service = std::make_unique<gameservice::GameService>(settings);
    service->start();
    httplib::Client client("127.0.0.1", service->port());
    httplib::MultipartFormDataItems entry{{"id", "other-device", "", ""},
                                          {"gcode", "M0184", "", ""},
                                          {"fcode", "C0021", "", ""},
                                          {"nick", "Other", "", ""},
                                          {"img", picture(true), "img", "image/jpeg"}};
    for (int i = 0; i < 2; ++i) {
      auto r = client.Post("/android/vz/contest_upload.php?nocashe=1", entry);
      ASSERT_TRUE(r);
      ASSERT_NE(r->body.find("\"TRUE\""), std::string::npos) << r->body;
    }
    httplib::MultipartFormDataItems look{{"flag", "save", "", ""},
                                         {"id", "other-device", "", ""},
                                         {"fcode", "C0021", "", ""},
                                         {"nick", "Other", "", ""},
                                         {"sdata", R"({"char":[],"house":[]})", "", ""},
                                         {"pdata", R"({"char":[],"house":[]})", "", ""},
                                         {"img", picture(false), "img", "image/png"}};
    auto r = client.Post("/android/vz/zelu_upload.php?nocashe=1", look);
    ASSERT_TRUE(r);
    ASSERT_NE(r->body.find("\"TRUE\""), std::string::npos) << r->body;
    stopService();
  }

  /// A player who has made the chocolate cake, with gold and 25 foods eaten since the last entry.
  void seedPlayer() {
    writeAmfFile(stored("com.tez.vz.data1"), {{"id", "fault-device"}});
    writeAmfFile(stored("com.tez.mozelu.data2"),
                 {{"nick", "Faulty"},
                  {"gold", 1000},
                  {"exp", 0},
                  {"food", {{"makeFoodArr", {1}}, {"totalFood", 25}, {"isNewRecord", 1}}}});
    rateAnswered();
  }

  /// Reads the player state the runs saved, with the game's own loader.
  void loadSaved() {
    fs::create_directories(GameHarness::folder / "storage");
    for (const auto& file : fs::directory_iterator(stored("")))
      fs::copy(file.path(), GameHarness::folder / "storage" / file.path().filename(),
               fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    game::DataMgr::getInstance().loadLocal();
  }

  int playWith(const FaultRun& run, const std::string& script, const std::string& extra = "--net-timeout 1") {
    settings.faults = gameservice::FaultPlan();
    for (const auto& [action, fault] : run.faults) settings.faults.add(action + "=" + fault);
    stopService();
    Player player;
    player.extra = extra;
    return play(script, player);
  }

  /// The spinner is off at the end, and was off whenever a network message opened.
  void expectSpinnerGone(const std::string& what) const {
    const std::size_t on = trace.rfind("[spinner] on\n"), off = trace.rfind("[spinner] off\n");
    EXPECT_TRUE(on == std::string::npos || (off != std::string::npos && off > on))
        << what << ": the spinner stayed\n"
        << trace;
    for (std::size_t m = trace.find("[message] network_err"); m != std::string::npos;
         m = trace.find("[message] network_err", m + 1)) {
      const std::size_t lastOn = trace.rfind("[spinner] on\n", m),
                        lastOff = trace.rfind("[spinner] off\n", m);
      EXPECT_TRUE(lastOn == std::string::npos || (lastOff != std::string::npos && lastOff > lastOn))
          << what << ": a network message under the spinner at " << m << "\n"
          << trace;
    }
  }

  fs::path shots;
};

// ---- the start: the version check, the new-user check and the game info ---------------------------

struct StartCase {
  const char* fault;    ///< action=kind
  const char* message;  ///< what the player gets; null: nothing, the player arrives in the hub
  bool quits;           ///< its OK ends the game
};

TEST_F(FaultSessionTest, AFailedStartTellsThePlayerAndEitherQuitsOrLetsPlayBeTriedAgain) {
  const StartCase cases[] = {
      {"verchk=hang", "network_err_exit", true},
      {"verchk=down", "network_err_exit", true},
      {"chk_new=notjson", "network_err_exit", true},
      {"game_info=errcode:FAIL", "network_err_continue", false},
      {"game_info=close", "network_err_continue", false},
      {"game_info=drop:notice", nullptr, false},  // a member missing: the rest is used
  };
  seedPlayer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::string rule = c.fault;
    FaultRun run{rule, {{rule.substr(0, rule.find('=')), rule.substr(rule.find('=') + 1)}}, {}};
    // Play; the message's OK; Play again (once more the message and its OK).
    const std::string script = "wait 4.5\ntap 240 604\nwait 3\nshot " + (shots / (rule + ".png")).string() +
                               "\n" + OK + "tap 240 604\nwait 3\n" + OK + "wait 1\n";
    if (!c.message) {
      ASSERT_EQ(playWith(run, std::string(TO_HUB) + "wait 1\n"), 0) << trace;
      EXPECT_TRUE(traced("[screen] introToGame")) << trace;
      EXPECT_FALSE(traced("[message] network_err_continue")) << trace;
      expectSpinnerGone(c.fault);
      continue;
    }
    ASSERT_EQ(playWith(run, script), 0) << trace;
    const std::size_t message = at(std::string("[message] ") + c.message);
    ASSERT_NE(message, std::string::npos) << trace;
    expectSpinnerGone(c.fault);
    EXPECT_FALSE(traced("[screen] introToGame")) << trace;
    if (c.quits) {
      EXPECT_NE(trace.find("[exit] quit", message), std::string::npos) << trace;
    } else {
      // The title took Play again: a second request, a second message.
      EXPECT_NE(trace.find(std::string("[message] ") + c.message, message + 1), std::string::npos) << trace;
      EXPECT_FALSE(traced("[exit] quit")) << trace;
    }
  }
  // Nothing of the player's was touched by the starts.
  loadSaved();
  EXPECT_EQ(game::DataMgr::getInstance().getGold(), 1000);
  EXPECT_EQ(game::FoodMgr::getInstance().getTotalFood(), 25);
}

// ---- the session under one kind of fault at a time ---------------------------------------------

/// Each request of the session, the stretch of the session it belongs to (from the shot that opens
/// the stretch to the one that opens the next), the line its success gives and its refusal message.
struct Request {
  const char* action;
  const char* stretch;  ///< the shot before its tap
  const char* next;     ///< the shot after its outcome
  const char* ok;       ///< a line its success gives ("" when it shows nothing)
  const char* refused;  ///< a line its refusal gives ("" when it shows nothing)
  bool silent;          ///< a failure shows nothing
};

const Request REQUESTS[] = {
    {"save_lv", "title", "board", "", "", true},
    {"list_cook", "board", "like", "[board] list 2 page 1: 2 of 2", "", false},
    {"vote", "like", "eat", "[message] contest_vote_succ", "", false},
    {"get_rank", "eat", "reg_rank", "[rank] open with", "", false},
    {"reg_rank", "reg_rank", "zelu", "[message] reg_rank_succ", "[message] reg_rank_err", false},
    {"save", "zelu", "deco", "", "", true},
    {"upload", "deco", "houserank", "[message] contest_upload_succ", "[message] contest_upload_fail", false},
    {"get_house_rank", "houserank", "friend", "[houserank] visit place 1", "", false},
    {"get_rand_friend", "friend", "end", "[screen] gameToFriend", "", false},
};

class SessionUnderFaults : public FaultSessionTest, public ::testing::WithParamInterface<FaultRun> {};

TEST_P(SessionUnderFaults, EveryRequestEndsInItsMessageAndNothingIsLostOrPaidTwice) {
  const FaultRun& run = GetParam();
  seedWorld();
  seedPlayer();
  ASSERT_EQ(playWith(run, sessionScript(run, shots)), 0) << trace;

  // Each request: the player got what it promises, in its own stretch of the session.
  auto shotLine = [&](const std::string& name) {
    return trace.find("[shot] " + (shots / (run.name + "-" + name + ".png")).string() + "\n");
  };
  for (const Request& r : REQUESTS) {
    SCOPED_TRACE(run.name + ", request " + r.action);
    const std::size_t start = std::string(r.stretch) == "title" ? 0 : shotLine(r.stretch);
    const std::size_t end = shotLine(r.next);
    if (start == std::string::npos || end == std::string::npos) {
      ADD_FAILURE() << "the session never reached " << r.stretch << " or " << r.next << "\n" << trace;
      continue;
    }
    const std::string stretch = trace.substr(start, end - start);
    auto has = [&](const char* line) { return *line && stretch.find(line) != std::string::npos; };
    const bool networkMessage = stretch.find("[message] network_err_continue") != std::string::npos;
    switch (run.of(r.action)) {
      case Outcome::Ok:
        EXPECT_TRUE(!*r.ok || has(r.ok)) << stretch;
        EXPECT_FALSE(has(r.refused)) << stretch;
        EXPECT_FALSE(networkMessage) << stretch;
        break;
      case Outcome::Refused:
        EXPECT_FALSE(has(r.ok)) << stretch;
        EXPECT_TRUE(!*r.refused || has(r.refused)) << stretch;
        EXPECT_FALSE(networkMessage) << stretch;
        break;
      case Outcome::Failed:
        EXPECT_FALSE(has(r.ok)) << stretch;
        EXPECT_FALSE(has(r.refused)) << stretch;
        EXPECT_EQ(networkMessage, !r.silent) << stretch;
        break;
    }
  }
  expectSpinnerGone(run.name);
  // No screen froze: every screen of the session came, the decoration screen's way out too.
  for (const char* screen :
       {"gameToBoard", "gameToEat", "eatToGame", "gameToZelu", "zeluToGame", "gameToDeco"})
    EXPECT_TRUE(traced(std::string("[screen] ") + screen)) << screen << "\n" << trace;
  EXPECT_TRUE(traced(run.of("upload") == Outcome::Ok ? "[screen] boardToGame" : "[screen] decoToGame"))
      << trace;
  EXPECT_FALSE(traced("[exit] quit")) << trace;

  // The player starts again with the service back: the hub comes, and the save read back afterwards
  // holds what the session left.
  const std::string session = trace;
  settings.faults = gameservice::FaultPlan();
  stopService();
  ASSERT_EQ(
      play(std::string(TO_HUB) + "wait 1\nshot " + (shots / (run.name + "-restarted.png")).string() + "\n"),
      0)
      << trace;
  EXPECT_TRUE(traced("[screen] introToGame")) << trace;
  EXPECT_FALSE(traced("[message] network_err_continue")) << trace;
  trace = session;

  // The save, read back. Gold: nothing was bought, and only the eating screen pays some. The eaten
  // count: taken back to 0 by an accepted ranking entry only. Hearts: those of the like, and of the
  // upload and the ranking entry only when the server accepted them; each reward may come half as
  // many again by the reward's random draw, never twice.
  loadSaved();
  auto& data = game::DataMgr::getInstance();
  auto& food = game::FoodMgr::getInstance();
  const std::size_t left = trace.find("[screen] eatToGame");
  ASSERT_NE(left, std::string::npos) << trace;
  EXPECT_GE(data.getGold(), 1000);
  EXPECT_LT(data.getGold(), 1100);
  const std::size_t entered = trace.rfind("[message] reg_rank_succ", left);
  const std::size_t counted = trace.rfind(" (count ", left);
  int eaten = 25;
  if (entered != std::string::npos && (counted == std::string::npos || counted < entered))
    eaten = 0;
  else if (counted != std::string::npos)
    eaten = std::atoi(trace.c_str() + counted + 8);
  EXPECT_EQ(food.getTotalFood(), eaten);
  EXPECT_EQ(entered != std::string::npos, run.of("reg_rank") == Outcome::Ok);
  std::vector<int> rewards{game::HeartMgr::BOARD_VOTE_EXP};
  if (run.of("upload") == Outcome::Ok) rewards.push_back(game::HeartMgr::CONTEST_UPLOAD);
  if (run.of("reg_rank") == Outcome::Ok) rewards.push_back(game::HeartMgr::REG_RANK_HEART);
  std::set<int> allowed{0};
  for (int reward : rewards) {
    std::set<int> next;
    for (int sum : allowed) next.insert({sum + reward, sum + (reward * 3 + 1) / 2});
    allowed = next;
  }
  EXPECT_TRUE(allowed.count(data.getExp())) << "hearts " << data.getExp();
  EXPECT_EQ(food.getMakeFoodArr(), std::vector<int>{1});
}

const FaultRun RUNS[] = {
    // Refused replies: the requests that test for success tell it their own way; the others use the
    // reply as it comes.
    {"refused",
     {{"vote", "errcode:FAIL"},
      {"reg_rank", "errcode:FAIL"},
      {"upload", "errcode:LIMIT"},
      {"get_rank", "errcode:FAIL"},
      {"get_rand_friend", "errcode:FAIL"},
      {"save", "errcode:FAIL"},
      {"save_lv", "errcode:FAIL"}},
     {{"vote", Outcome::Refused}, {"reg_rank", Outcome::Refused}, {"upload", Outcome::Refused}}},
    // Broken replies: not JSON, or a member missing.
    {"broken",
     {{"vote", "notjson"},
      {"get_rank", "drop:rank"},
      {"get_house_rank", "notjson"},
      {"get_rand_friend", "drop:list"},
      {"save", "notjson"},
      {"save_lv", "notjson"},
      {"upload", "notjson"}},
     {{"vote", Outcome::Failed},
      {"get_house_rank", Outcome::Failed},
      {"get_rand_friend", Outcome::Refused},
      {"save", Outcome::Failed},
      {"save_lv", Outcome::Failed},
      {"upload", Outcome::Failed}}},
    // No answer: the network gives up after a second.
    {"noanswer",
     {{"save_lv", "hang"},
      {"vote", "hang"},
      {"get_rank", "hang"},
      {"reg_rank", "hang"},
      {"get_house_rank", "hang"},
      {"get_rand_friend", "hang"},
      {"save", "hang"},
      {"upload", "hang"}},
     {{"save_lv", Outcome::Failed},
      {"vote", Outcome::Failed},
      {"get_rank", Outcome::Failed},
      {"reg_rank", Outcome::Failed},
      {"get_house_rank", Outcome::Failed},
      {"get_rand_friend", Outcome::Failed},
      {"save", Outcome::Failed},
      {"upload", Outcome::Failed}}},
    // The service goes down at the contest upload: everything after it is refused a connection.
    {"down",
     {{"upload", "down"}},
     {{"upload", Outcome::Failed},
      {"get_house_rank", Outcome::Failed},
      {"get_rand_friend", Outcome::Failed}}},
};

INSTANTIATE_TEST_SUITE_P(Faults, SessionUnderFaults, ::testing::ValuesIn(RUNS),
                         [](const auto& named) { return named.param.name; });

}  // namespace
}  // namespace e2e
