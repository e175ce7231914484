// What each request puts on the wire, answered by scripted replies.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/manager/FoodMgr.h"
#include "tests/gameclient/ClientFixture.h"

namespace game::testing {
namespace {

using nlohmann::json;
using rt::ScriptedHttpBackend;

// Calls the client's request methods one by one and reads back what the scripted web recorded.
// Ordinary actions go out as a form POST whose single variable holds a JSON object, while pictures
// go out as multipart fields with the file last. Tables pair each call with the address and
// content it must produce. Each address ends in a random fraction, so fractionAfter() checks the
// fixed part and parses the rest. The record is cleared before each case of a table, so what is
// read afterwards belongs to that case.
const std::string ACT = "http://contest.test/android/vz/contest_action_v1.13.php?ran=";

/// The random fraction after `prefix`, or -1 when the address does not start with it.
double fractionAfter(const std::string& url, const std::string& prefix) {
  // Searching backwards from position 0 can only match at the very start, which makes this a plain
  // prefix test.
  if (url.rfind(prefix, 0) != 0) return -1;
  char* end = nullptr;
  // Kept in a named string because `end` points into its buffer and is read after the conversion.
  std::string rest = url.substr(prefix.size());
  double value = std::strtod(rest.c_str(), &end);
  // The whole tail has to be a number: "0.25" gives 0.25, "0.25x" gives -1. An empty tail needs
  // its own test, since strtod would return 0 for it with `end` on the terminator, and 0 is a
  // valid fraction.
  return !rest.empty() && *end == '\0' ? value : -1;
}

class RequestFormTest : public ClientFixture {};

TEST_F(RequestFormTest, FormPostsCarryOneMyObjectWithTheActionsMembers) {
  // These 23 come back as my_rank_cnt in the eating ranking case.
  FoodMgr::getInstance().incTotalFood(23);
  // Read from the game instead of written as a number, so the level save case holds whatever level
  // a new player starts at.
  int level = DataMgr::getInstance().getLevel();
  struct Case {
    std::string name;
    std::function<void()> send;
    std::string address;
    json object;
  };
  // Braces holding only pairs that begin with a string become a JSON object, so the nested lists
  // below are objects within objects. The cases run in order on one client, without a reset
  // between them.
  const std::vector<Case> cases{
      {"version check",
       [] { client().chkVersion(); },
       "http://portal.test/minigame/game_action8.php?ran=",
       {{"info", {{"gid", "M0184"}, {"flag", "verchk"}, {"pub", "TEZ"}, {"platform", "android"}}},
        {"value",
         {{"fcode", "C0021"},
          {"adid", ""},
          {"lang", "en"},
          {"country", "KR"},
          {"ver", 1.0},
          {"iswifi", ""},
          {"pelvon", "true"}}}}},
      {"new user",
       [] { client().chkNewUser(); },
       ACT,
       {{"flag", "chk_new"}, {"id", "dev-1"}, {"fcode", "C0021"}, {"platform", "android"}}},
      {"game info",
       [] { client().getGameInfo(); },
       ACT,
       {{"flag", "game_info"}, {"id", "dev-1"}, {"fcode", "C0021"}, {"platform", "android"}}},
      {"list",
       [] { client().getListData(2, 30); },
       ACT,
       {{"flag", "list_cook"}, {"lType", 2}, {"id", "dev-1"}, {"sidx", 30}}},
      {"vote", [] { client().voteData(7, nullptr); }, ACT, {{"flag", "vote"}, {"idx", 7}}},
      {"random vote",
       [] { client().voteData(8, nullptr, "rand_vote"); },
       ACT,
       {{"flag", "rand_vote"}, {"idx", 8}}},
      {"random pair",
       [] { client().getRandSelectData(nullptr); },
       ACT,
       {{"flag", "select_rand"}, {"id", "dev-1"}}},
      {"removal", [] { client().removeData(9); }, ACT, {{"flag", "remove"}, {"idx", 9}, {"id", "dev-1"}}},
      {"eating ranking",
       [] { client().getRank(); },
       ACT,
       {{"flag", "get_rank"}, {"id", "dev-1"}, {"fcode", "C0021"}, {"max_cnt", 50}, {"my_rank_cnt", 23}}},
      {"random kitchens",
       [] { client().getRandFriend(); },
       ACT,
       {{"flag", "get_rand_friend"}, {"id", "dev-1"}, {"fcode", "C0021"}}},
      {"like and wash",
       [] { client().saveFriLike(4, 3, 1); },
       ACT,
       {{"flag", "save_fri_like_wash"},
        {"id", "dev-1"},
        {"fcode", "C0021"},
        {"idx", 4},
        {"wash", 3},
        {"like", 1}}},
      {"kitchen ranking",
       [] { client().getHouseRank(); },
       ACT,
       {{"flag", "get_house_rank"},
        {"id", "dev-1"},
        {"fcode", "C0021"},
        {"max_cnt", 50},
        {"my_like_cnt", 0}}},
      {"level save",
       [] { client().saveLvData(); },
       ACT,
       {{"flag", "save_lv"}, {"id", "dev-1"}, {"fcode", "C0021"}, {"nick", "Cook"}, {"lv", level}}},
      {"server rewards",
       [] { client().getUpHeart(); },
       ACT,
       {{"flag", "upheart"}, {"id", "dev-1"}, {"fcode", "C0021"}}},
      {"winner's reward",
       [] { client().getDayKingReward(); },
       ACT,
       {{"flag", "dayking_reward"}, {"id", "dev-1"}}},
      {"video reward",
       [] { client().getVideoAdReward("unity", "unlock", {}); },
       ACT,
       {{"flag", "video_ad_reward"},
        {"id", "dev-1"},
        {"fcode", "C0021"},
        {"platform", "android"},
        {"video_type", "unity"},
        {"call_type", "unlock"}}},
      {"ad log",
       [] { client().connAdTez("adtez_view", "com.other", 1, 1); },
       "http://portal.test/minigame/adtez_action.php?ran=",
       {{"info",
         {{"flag", "adtez_view"},
          {"uid", "dev-1"},
          {"appid", "com.tez.mozelu"},
          {"adid", ""},
          {"gcode", "M0184"},
          {"fcode", "C0021"},
          {"reward_type", 1},
          {"reward_code", 1},
          {"reward_app", "com.other"},
          {"version", 2.3}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    web->clearSent();
    c.send();
    advance(0.05);  // a request waiting for the shared object goes out once the one before ends
    // Stops the test here if nothing went out, because back() of an empty record is undefined. The
    // same goes for the size check before variables[0].
    ASSERT_FALSE(web->sent().empty());
    const rt::UrlRequest& sent = web->sent().back().request;
    EXPECT_EQ(sent.effectiveMethod(), rt::HttpMethod::Post);
    // A wrong address gives -1 and fails the lower bound, and the message then shows the address
    // that was sent.
    double fraction = fractionAfter(sent.url, c.address);
    EXPECT_GE(fraction, 0) << sent.url;
    EXPECT_LT(fraction, 1);
    ASSERT_EQ(sent.variables.size(), 1u);
    EXPECT_EQ(sent.variables[0].first, "myObject");
    // Compared after parsing, so the order of members does not matter, but a member too many, one
    // missing or one of another value fails the case.
    EXPECT_EQ(json::parse(sent.variables[0].second), c.object);
  }
}

TEST_F(RequestFormTest, UploadsSendTheirFieldsInOrderThenTheImgFile) {
  // The ranking entry sends this count as text, "21", since multipart fields are strings.
  FoodMgr::getInstance().incTotalFood(21);
  struct Case {
    std::string name;
    std::function<void()> send;
    std::string address;
    std::vector<std::pair<std::string, std::string>> fields;  // "*": any value
    std::string contentType;
  };
  // Not a real image. The bytes only have to arrive unchanged, so the client must pass them on
  // without decoding them.
  const std::vector<std::uint8_t> picture{1, 2, 3};
  const std::vector<Case> cases{
      {"contest photo",
       [&] { client().uploadData(picture); },
       "http://contest.test/android/vz/contest_upload.php?nocashe=",
       {{"id", "dev-1"}, {"gcode", "M0184"}, {"fcode", "C0021"}, {"nick", "Cook"}},
       "image/jpeg"},
      {"ranking entry",
       [&] { client().regRank(picture); },
       "http://contest.test/android/vz/rank_upload.php?nocashe=",
       {{"flag", "reg_rank"}, {"id", "dev-1"}, {"fcode", "C0021"}, {"nick", "Cook"}, {"my_rank_cnt", "21"}},
       "image/png"},
      {"look save",
       [&] { client().saveData(picture); },
       "http://contest.test/android/vz/zelu_upload.php?nocashe=",
       {{"flag", "save"},
        {"id", "dev-1"},
        {"fcode", "C0021"},
        {"nick", "Cook"},
        {"sdata", "*"},
        {"pdata", "*"}},
       "image/png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    web->clearSent();
    c.send();
    // No time passes between the cases, so each upload has to go out at once, even with the one
    // before it still unfinished. The form posts above differ: they may wait their turn.
    ASSERT_EQ(web->sent().size(), 1u);
    const rt::UrlRequest& sent = web->sent().back().request;
    EXPECT_GE(fractionAfter(sent.url, c.address), 0) << sent.url;
    // One part more than the fields, for the file. The count is asserted first so that the indexes
    // in the loop stay in range.
    ASSERT_EQ(sent.parts.size(), c.fields.size() + 1);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(sent.parts[i].name, c.fields[i].first);
      // The star skips only the value; the name and the place of the field are still checked.
      if (c.fields[i].second != "*") {
        EXPECT_EQ(sent.parts[i].text, c.fields[i].second) << c.fields[i].first;
      }
      EXPECT_FALSE(sent.parts[i].isFile);
    }
    // The file has to come after all the text fields, whatever their number.
    const rt::MultipartPart& file = sent.parts.back();
    EXPECT_TRUE(file.isFile);
    EXPECT_EQ(file.name, "img");
    EXPECT_EQ(file.fileName, "img");
    EXPECT_EQ(file.contentType, c.contentType);
    EXPECT_EQ(file.bytes, picture);
  }
}

TEST_F(RequestFormTest, LookSaveSendsTheLookAndEveryOwnedFlag) {
  // An empty picture does not hold this upload back, unlike the ranking entry, which is not sent
  // without one.
  client().saveData({});
  const rt::UrlRequest& sent = web->sent().back().request;
  // Parts 4 and 5 are sdata and pdata, after flag, id, fcode and nick.
  json sdata = json::parse(sent.parts[4].text);
  json pdata = json::parse(sent.parts[5].text);
  EXPECT_EQ(sdata["char"].size(), 7u);
  EXPECT_EQ(sdata["house"].size(), 4u);
  // One length for each of the seven character rows, in the order they are sent. A row that grows
  // or shrinks needs its number here changed with it.
  const std::vector<std::size_t> lengths{15, 26, 27, 14, 19, 16, 17};
  ASSERT_EQ(pdata["char"].size(), lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_EQ(pdata["char"][i].size(), lengths[i]);
  ASSERT_EQ(pdata["house"].size(), 4u);
  for (const json& row : pdata["house"]) EXPECT_EQ(row.size(), 16u);
}

TEST_F(RequestFormTest, IosVersionCheckGoesToItsOwnPathWithoutWifiOrPelvon) {
  // Has to be set before the call, because the platform picks both the address and the members of
  // the object.
  Main::PLATFORM = "ios";
  // A value is supplied so that the empty iswifi below shows iOS leaving it out, and not merely
  // having none to send.
  maker.wifi = "wifi";
  client().chkVersion();
  const rt::UrlRequest& sent = web->sent().back().request;
  EXPECT_GE(fractionAfter(sent.url, "http://portal.test/minigame/game_action_ios2.php?ran="), 0);
  json object = json::parse(sent.variables[0].second);
  EXPECT_EQ(object["info"]["platform"], "ios");
  EXPECT_EQ(object["value"]["iswifi"], "");
  // The member must be absent altogether; an empty value would fail.
  EXPECT_FALSE(object["value"].contains("pelvon"));
}

TEST_F(RequestFormTest, AndroidVersionCheckCarriesPelvonWhenTheAdsAskForIt) {
  maker.wifi = "wifi";
  client().chkVersion();
  json object = json::parse(web->sent().back().request.variables[0].second);
  // The string "true", not a JSON boolean.
  EXPECT_EQ(object["value"]["pelvon"], "true");
  // The same setting as in the iOS test, but here it reaches the request.
  EXPECT_EQ(object["value"]["iswifi"], "wifi");
}

}  // namespace
}  // namespace game::testing
