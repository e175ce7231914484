// Every action and portal post answers in the servers' form, with the members the game reads and in
// the types it reads them (texts where it compares texts, numbers where it reads numbers).
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

// The JSON types a member can be required to have. ObjectOrNull is for a member that is null until
// there is something to report, as `king` is before a contest day has a winner.
enum class Type { Text, Number, Array, Object, ObjectOrNull };

// One member a reply must hold. Members beyond the listed ones are not reported as errors.
struct Member {
  const char* name;
  Type type;
};

// One row of the table of actions: what to post and what its `result` must hold. With empty
// `members` the envelope is still checked: error code, echoed flag and a `result` that is an
// object.
struct ActionCase {
  const char* flag;
  json extra;  // members beyond `flag`, `id`, `fcode`
  std::vector<Member> members;
};

// Number takes integers and fractions alike. The switch names each enumerator and has no default,
// so a compiler can warn when a new one is left out; the return after it is reached only by a
// value outside the enumeration.
bool hasType(const json& v, Type t) {
  switch (t) {
    case Type::Text:
      return v.is_string();
    case Type::Number:
      return v.is_number();
    case Type::Array:
      return v.is_array();
    case Type::Object:
      return v.is_object();
    case Type::ObjectOrNull:
      return v.is_object() || v.is_null();
  }
  return false;
}

// Presence is asserted first, because reading a missing key of a const json object is undefined. A
// failed ASSERT leaves only this function: the remaining members go unchecked, but the calling
// test carries on with its next statement.
void expectMembers(const json& result, const std::vector<Member>& members, const std::string& what) {
  for (const auto& m : members) {
    ASSERT_TRUE(result.contains(m.name)) << what << " lacks " << m.name << ": " << result.dump();
    EXPECT_TRUE(hasType(result[m.name], m.type)) << what << "." << m.name << " = " << result[m.name].dump();
  }
}

class ReplyFormTest : public ServiceFixture {};

// The service writes a request's log line after it has sent the reply, on its own thread: wait for
// every line asked for, for a few seconds at most. Returns the log as it stands then.
std::string awaitLogLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string all;
  while (true) {
    // The file is opened and read anew on each round, as it may have grown or not exist yet; one
    // that cannot be opened reads as empty text.
    std::ifstream log(file);
    all.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    bool found = true;
    for (const auto& line : lines) found = found && all.find(line) != std::string::npos;
    // Tested after a read, so the log is read at least once. On a timeout the incomplete log is
    // returned without an error, and the caller has to look for its lines itself.
    if (found || std::chrono::steady_clock::now() > deadline) return all;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(ReplyFormTest, EveryActionPostAnswersWithItsMembersAndTypes) {
  // One entry on the board, so that votes and removals have something to act on.
  auto up = uploadPhoto("dev1", "Ann", jpeg("a"));
  ASSERT_EQ(errcode(up), "TRUE") << up.dump();
  const std::int64_t idx = up["result"]["idx"];

  // The rows share one service and run from top to bottom. `remove` stands last because the votes
  // need the entry it deletes, and it succeeds because dev1, whose id is posted, uploaded that
  // entry.
  const std::vector<ActionCase> cases = {
      {"chk_new", {{"platform", "android"}}, {}},
      {"game_info",
       {{"platform", "android"}},
       {{"svrtime", Type::Number},
        {"cnt", Type::Number},
        {"king", Type::ObjectOrNull},
        {"king_reward", Type::Number},
        {"new_list", Type::Array},
        {"lv_list", Type::Array},
        {"heart_cnt", Type::Number},
        {"upgold", Type::Number},
        {"upheart", Type::Number},
        {"remad", Type::Number},
        {"like_new", Type::Number},
        {"wash_cnt", Type::Number},
        {"like_cnt", Type::Number},
        {"rank_cnt", Type::Number},
        {"sdata", Type::Text},
        {"pdata", Type::Text},
        {"notice", Type::Array}}},
      {"list_cook", {{"lType", 2}, {"sidx", 0}}, {{"rank", Type::Array}, {"cnt", Type::Number}}},
      {"vote", {{"idx", idx}}, {{"idx", Type::Number}}},
      {"rand_vote", {{"idx", idx}}, {{"idx", Type::Number}}},
      {"select_rand", {}, {{"cnt", Type::Number}, {"select", Type::Array}}},
      {"get_rank",
       {{"max_cnt", 50}, {"my_rank_cnt", 0}},
       {{"rank", Type::Array}, {"my_rank", Type::Number}, {"my_cnt", Type::Number}}},
      {"get_rand_friend", {}, {{"list", Type::Array}}},
      {"save_fri_like_wash", {{"idx", 1}, {"wash", 2}, {"like", 1}}, {}},
      {"get_house_rank",
       {{"max_cnt", 50}, {"my_like_cnt", 0}},
       {{"rank", Type::Array}, {"my_rank", Type::Number}, {"my_like", Type::Number}}},
      {"save_lv", {{"nick", "Bo"}, {"lv", 3}}, {}},
      {"upheart", {}, {{"upgold", Type::Number}, {"upheart", Type::Number}, {"remad", Type::Number}}},
      {"dayking_reward", {}, {}},
      {"video_ad_reward",
       {{"platform", "android"}, {"video_type", "unity"}, {"call_type", "rand_heart"}},
       {{"call_type", Type::Text}, {"reward", Type::Number}}},
      {"remove", {{"idx", idx}}, {{"idx", Type::Number}}},
  };
  for (const auto& c : cases) {
    // A copy, because the table is const. Where `extra` is `{}` the value is null, and the first
    // assignment by key turns it into an object.
    json object = c.extra;
    object["flag"] = c.flag;
    object["id"] = "dev1";
    object["fcode"] = "C0021";
    // The two votes are posted without a player id, so they must be answered without one.
    if (std::string(c.flag) == "vote" || std::string(c.flag) == "rand_vote") object.erase("id");
    auto reply = act(object);
    ASSERT_TRUE(reply.is_object()) << c.flag;
    EXPECT_EQ(reply["info"]["errcode"], "TRUE") << c.flag << ": " << reply.dump();
    EXPECT_EQ(reply["info"]["flag"], c.flag);
    ASSERT_TRUE(reply["result"].is_object()) << c.flag;
    expectMembers(reply["result"], c.members, c.flag);
  }
}

TEST_F(ReplyFormTest, ContestRowsCarryNumbersAndTexts) {
  ASSERT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("a"))), "TRUE");
  auto page = act({{"flag", "list_cook"}, {"lType", 2}, {"id", "dev1"}, {"sidx", 0}});
  ASSERT_EQ(page["result"]["rank"].size(), 1u);
  expectMembers(page["result"]["rank"][0],
                {{"idx", Type::Number},
                 {"id", Type::Text},
                 {"nick", Type::Text},
                 {"filename", Type::Text},
                 {"vote", Type::Number},
                 {"regdt", Type::Text}},
                "contest row");
  // Asked as dev2, since the draw leaves out the player's own entries and dev1 would get none.
  // With one entry on the board the pair has a single row.
  auto pair = act({{"flag", "select_rand"}, {"id", "dev2"}});
  ASSERT_EQ(pair["result"]["select"].size(), 1u);
  expectMembers(
      pair["result"]["select"][0],
      {{"idx", Type::Number}, {"vote", Type::Number}, {"nick", Type::Text}, {"filename", Type::Text}},
      "pair row");
  // The upload date reads as the day it was made, time after it.
  EXPECT_EQ(page["result"]["rank"][0]["regdt"].get<std::string>().size(), 19u);
}

TEST_F(ReplyFormTest, VersionCheckOnBothPathsGivesEveryMemberTheClientReads) {
  const json envelope = {
      {"info", {{"gid", "M0184"}, {"flag", "verchk"}, {"pub", "TEZ"}, {"platform", "android"}}},
      {"value",
       {{"fcode", "C0021"},
        {"adid", "ad"},
        {"lang", "ko"},
        {"country", "KR"},
        {"ver", 1.13},
        {"iswifi", ""},
        {"pelvon", "true"}}}};
  for (const char* path : {"/minigame/game_action8.php", "/minigame/game_action_ios2.php"}) {
    auto reply = post(path, envelope);
    ASSERT_EQ(errcode(reply), "TRUE") << path;
    EXPECT_EQ(reply["info"]["flag"], "verchk");
    const auto& r = reply["result"];
    expectMembers(r,
                  {{"ios_url", Type::Text},
                   {"more_url", Type::Text},
                   {"housead_list", Type::Array},
                   {"housead_path", Type::Text},
                   {"housead_time", Type::Number},
                   {"housealert_prob", Type::Number},
                   {"full_banner_prob", Type::Number},
                   {"full_banner_prob2", Type::Number},
                   {"admob_exit_house", Type::Array},
                   {"install_applist", Type::Array},
                   {"install_rewardlist", Type::Array},
                   {"install_click", Type::Text},
                   {"video_value_unityads", Type::Number},
                   {"video_value_rew_admob", Type::Number},
                   {"adwim", Type::Text}},
                  path);
    // Either type will do, which no single Type expresses, so this member is checked apart from
    // the list.
    EXPECT_TRUE(r["version"].is_string() || r["version"].is_number());
  }
}

TEST_F(ReplyFormTest, EveryPictureTheRepliesNameIsServed) {
  // `value` is empty, so the picture lists must come even when no language or version is sent.
  auto version =
      post("/minigame/game_action8.php", {{"info", {{"flag", "verchk"}}}, {"value", json::object()}});
  auto info =
      act({{"flag", "game_info"}, {"id", "dev1"}, {"fcode", "C0021"}, {"platform", "android"}})["result"];
  const auto& v = version["result"];
  std::vector<std::string> paths;
  std::string houseBase = v["housead_path"];
  // rfind with position 0 looks at the start alone, so this asserts that the text begins with the
  // base URL. The cut below relies on it: with a base of 21 characters, the path handed to the
  // client starts at index 21.
  ASSERT_EQ(houseBase.rfind(service->baseUrl(), 0), 0u) << houseBase;
  for (const auto& row : v["housead_list"])
    paths.push_back(houseBase.substr(service->baseUrl().size()) + row["img"].get<std::string>());
  // These rows carry a complete path, as does `thumb` further down; the other lists give a file
  // name that has to be put behind its directory.
  for (const auto& row : v["admob_exit_house"]) paths.push_back(row["thumbnail"]);
  for (const auto& row : v["install_applist"])
    paths.push_back("/upload/ad_tez/" + row["img_vz"].get<std::string>());
  for (const auto& row : info["new_list"]) {
    paths.push_back(row["thumb"]);
    if (row["imgYN"] == "Y") paths.push_back("/minigame/mozelu/" + row["img_k"].get<std::string>());
  }
  // In a `notice_new` the same member holds words to show instead of a file name.
  for (const auto& row : info["notice"])
    if (row["type"] == "notice_img") paths.push_back("/upload/notice/" + row["desc_k"].get<std::string>());
  // Without this lower bound, empty lists would leave nothing to fetch and the loop below would
  // pass.
  ASSERT_GE(paths.size(), 10u);
  for (const auto& p : paths) {
    auto res = client->Get(p.c_str());
    // Ends the test before `res` is dereferenced, since a failed request has no response behind
    // it.
    ASSERT_TRUE(res) << p;
    EXPECT_EQ(res->status, 200) << p;
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png") << p;
  }
}

TEST_F(ReplyFormTest, PortalLogsAreAnsweredAndKept) {
  for (const char* flag : {"adtez_view", "install_click", "install_reward"}) {
    auto reply = post("/minigame/adtez_action.php", {{"info",
                                                      {{"flag", flag},
                                                       {"uid", "dev1"},
                                                       {"appid", "com.tez.mozelu"},
                                                       {"adid", "ad"},
                                                       {"gcode", "M0184"},
                                                       {"fcode", "C0021"},
                                                       {"reward_type", 1},
                                                       {"reward_code", 1},
                                                       {"reward_app", "com.tez.vz.garden"},
                                                       {"version", 2.3}}}});
    EXPECT_EQ(errcode(reply), "TRUE") << flag;
    EXPECT_EQ(reply["info"]["flag"], flag);
  }
  // This request has no `flag`; the log names its action after the script, `house_icon_log`.
  auto icon = parse(client->Get("/minigame/house_icon_log.php?gid=M0185&c_type=icon&ran=0.25"));
  EXPECT_EQ(errcode(icon), "TRUE");
  // The request log names each action.
  const std::string click = "POST /minigame/adtez_action.php install_click 200";
  const std::string iconLog = "GET /minigame/house_icon_log.php house_icon_log 200";
  std::string all = awaitLogLines(dataDir / "requests.log", {click, iconLog});
  EXPECT_NE(all.find(click), std::string::npos) << all;
  EXPECT_NE(all.find(iconLog), std::string::npos) << all;
}

}  // namespace
}  // namespace gameservice::test
