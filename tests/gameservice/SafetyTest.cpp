// What outside input cannot do: leave the data folder, overflow the body limit, crash the service with a
// malformed object, or reach it on an address it was not given. And the faults it plays on purpose.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

// Sends bad requests over HTTP to a live service and checks the status, the errcode or the absence
// of a reply. The fixture starts a service on a fresh temporary data folder for each test, so what
// one test stores is not there for the next. Tests that need other limits or faults change
// `settings` and then call restart(), because the service is built from `settings` at that point.
// A lost connection becomes a null reply and then "<no reply>", so a crash shows up as a failed
// comparison.
class SafetyTest : public ServiceFixture {};

TEST_F(SafetyTest, PathsOutsideThePictureFoldersAreRefused) {
  // Something worth stealing next to the pictures, and a link from a picture folder to it.
  std::filesystem::create_directories(dataDir / "outside");
  { std::ofstream(dataDir / "outside" / "secret.png") << "secret"; }
  // The link's own name is harmless and it lies inside a picture folder, so only following it to
  // its target shows that it leads out. The notice folder already exists because SetUp has started
  // the service.
  std::filesystem::create_symlink(dataDir / "outside" / "secret.png",
                                  dataDir / "files" / "upload" / "notice" / "link.png");
  // The same climb is tried with plain dots, encoded slashes and encoded dots, since a check made
  // before decoding would miss the last two.
  const std::vector<std::string> paths = {
      "/upload/notice/../../world.sqlite",
      "/upload/notice/..%2F..%2Fworld.sqlite",
      "/upload/notice/%2e%2e/%2e%2e/world.sqlite",
      "/upload/notice/..",
      "/upload/notice/notice_shop_k.png%00.txt",
      "/upload/notice/sub%2Fnotice_shop_k.png",
      "/upload/notice/link.png",
      "/world.sqlite",
      "/files/upload/notice/notice_shop_k.png",
      "/upload/notice/",
      "/upload/notice/missing.png",
      "/fileupload/android/vz/thumb/C0021/../../../../../world.sqlite",
  };
  for (const auto& p : paths) {
    int status = 0;
    auto body = get(p, &status);
    // get() sets the status to -1 when no answer comes, so a crashed service fails here too.
    EXPECT_EQ(status, 404) << p;
    // Only the linked file holds this word, so this matters most for link.png; for the database
    // paths the status is the real check.
    EXPECT_EQ(body.find("secret"), std::string::npos) << p;
  }
  // Without this request, a service that answered 404 to everything would pass the loop above.
  int status = 0;
  get("/upload/notice/notice_shop_k.png", &status);
  EXPECT_EQ(status, 200) << "the folder itself still serves";
}

TEST_F(SafetyTest, UploadsNeverNameTheirOwnFile) {
  // The player id is part of a thumbnail's name: one that would climb out is refused, not cleaned.
  for (const std::string& id : std::vector<std::string>{"../x", "a/b", std::string("a\0b", 3), ".."}) {
    // The picture is a proper PNG, which leaves the id as the thing to refuse. The NUL case is
    // built with an explicit length of 3; as a plain C string it would end after "a" and be an
    // ordinary id.
    auto r = upload(
        "/android/vz/zelu_upload.php",
        {{"flag", "save", "", ""}, {"id", id, "", ""}, {"sdata", "{}", "", ""}, {"pdata", "{}", "", ""}},
        png("t"));
    EXPECT_EQ(errcode(r), "BAD_ID") << id;
  }
  // The same kind of id is accepted here, because it does not become part of the file name.
  auto photo = uploadPhoto("../../evil", "x", jpeg("p"));
  // Has to stop the test on failure, as the next line reads the file name out of the result.
  ASSERT_EQ(errcode(photo), "TRUE") << "a contest photo gets a name of the service's own";
  EXPECT_TRUE(PictureStore::isSafeName(photo["result"]["filename"].get<std::string>()));
  // From a folder two levels down, such as files/upload, "../../evil" would land directly in the
  // data folder, which is the one level this loop lists.
  for (const auto& e : std::filesystem::directory_iterator(dataDir)) EXPECT_NE(e.path().filename(), "evil");
}

TEST_F(SafetyTest, UploadsOfTheWrongKindAreRefused) {
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", png("not a jpeg"))), "BAD_IMAGE");
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", "")), "BAD_IMAGE");
  EXPECT_EQ(errcode(uploadPhoto("", "Ann", jpeg("a"))), "NO_ID");
  // postRaw sends an ordinary form, so the upload address gets a body with no parts at all.
  auto form = postRaw("/android/vz/contest_upload.php", "{}");
  EXPECT_EQ(errcode(parse(form)), "NOT_MULTIPART");
  // The flag "save" belongs to zelu_upload.php in the test above; each upload address has its own
  // idea of a valid flag.
  auto wrongFlag =
      upload("/android/vz/rank_upload.php", {{"flag", "save", "", ""}, {"id", "d", "", ""}}, png("t"));
  EXPECT_EQ(errcode(wrongFlag), "BAD_FLAG");
}

TEST_F(SafetyTest, BodiesOverTheLimitGetAClearRefusal) {
  // 64 * 1024 is 65536, the number looked for in the message below. The picture alone is 102400
  // bytes plus a 4-byte signature, well over it.
  settings.maxBodyBytes = 64 * 1024;
  restart();
  auto res =
      client->Post("/android/vz/contest_upload.php",
                   httplib::MultipartFormDataItems{{"id", "dev1", "", ""},
                                                   {"img", jpeg(std::string(100 * 1024, 'x')), "img", ""}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  // Even with status 413 the body is the usual JSON reply, so the game can read an errcode from
  // it.
  auto reply = parse(res);
  EXPECT_EQ(errcode(reply), "TOO_LARGE");
  EXPECT_NE(reply["result"]["message"].get<std::string>().find("65536"), std::string::npos);
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("small"))), "TRUE") << "smaller bodies still pass";
}

TEST_F(SafetyTest, MalformedObjectsGetAnErrcodeAndTheServiceGoesOn) {
  struct Case {
    std::string myObject, errcode;
  };
  // The cases go from text that does not parse, through JSON that is not an object, to objects
  // with a missing or wrong member. A flag of the wrong type counts as unknown, not as missing,
  // while an id that is an object counts as missing. 1e300 is a valid JSON number but far beyond
  // any 64-bit index.
  const std::vector<Case> cases = {
      {"", "BAD_JSON"},
      {"{\"flag\":", "BAD_JSON"},
      {"[1,2,3]", "BAD_JSON"},
      {"\"game_info\"", "BAD_JSON"},
      {"{}", "NO_FLAG"},
      {R"({"flag":7})", "UNKNOWN_FLAG"},
      {R"({"flag":"drop_tables"})", "UNKNOWN_FLAG"},
      {R"({"flag":"game_info"})", "NO_ID"},
      {R"({"flag":"game_info","id":{"nested":true}})", "NO_ID"},
      {R"({"flag":"vote","idx":"abc"})", "BAD_MEMBER"},
      {R"({"flag":"vote","idx":null})", "BAD_MEMBER"},
      {R"({"flag":"list_cook","id":"d","lType":[2]})", "BAD_MEMBER"},
      {R"({"flag":"remove","id":"d","idx":1e300})", "BAD_MEMBER"},
      {R"({"flag":"save_lv","id":"d'; DROP TABLE players; --"})", "BAD_MEMBER"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errcode(parse(postRaw("/android/vz/contest_action_v1.13.php", c.myObject))), c.errcode)
        << c.myObject;
  // A form without the myObject field differs from one where it is empty, which gives BAD_JSON
  // above.
  EXPECT_EQ(errcode(parse(client->Post("/android/vz/contest_action_v1.13.php?ran=1", httplib::Params{}))),
            "NO_OBJECT");
  // This address takes its flag from inside "info", and a missing one is reported as UNKNOWN_FLAG,
  // not NO_FLAG.
  EXPECT_EQ(errcode(post("/minigame/game_action8.php", {{"value", json::object()}})), "UNKNOWN_FLAG");
  // Texts that look like SQL are only texts.
  auto odd = act({{"flag", "chk_new"}, {"id", "d'); DELETE FROM players; --"}, {"fcode", "C0021"}});
  // The first call stores the id letter for letter, so the second finds it and answers "N". Had
  // the text run as SQL and emptied the table, the second answer would be "Y" again.
  EXPECT_EQ(odd["result"]["new_user"], "Y");
  EXPECT_EQ(act({{"flag", "chk_new"}, {"id", "d'); DELETE FROM players; --"}})["result"]["new_user"], "N");
}

TEST_F(SafetyTest, NumbersSentAsTextsAreRead) {
  // The reply carries idx as a number; the vote sends it back as text.
  auto idx = uploadPhoto("dev1", "Ann", jpeg("a"))["result"]["idx"].get<std::int64_t>();
  EXPECT_EQ(errcode(act({{"flag", "vote"}, {"idx", std::to_string(idx)}})), "TRUE");
  auto p = act({{"flag", "list_cook"}, {"lType", "2"}, {"id", "dev1"}, {"sidx", "0"}})["result"];
  // The photo is the only entry in a fresh data folder, so a count of 1 shows that the text idx
  // reached the right row.
  EXPECT_EQ(p["rank"][0]["vote"], 1);
}

TEST_F(SafetyTest, ListensOnlyOnTheAddressItWasGiven) {
  // 127.0.0.2 is loopback too, but not the address the service was given.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // The port is the service's real one, so only the address can make the connection fail.
  addr.sin_port = htons(static_cast<uint16_t>(service->port()));
  inet_pton(AF_INET, "127.0.0.2", &addr.sin_addr);
  // A service bound to all addresses would accept this connection, because Linux routes the whole
  // 127.x.x.x range to loopback.
  EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
}

// One fault rule, the request that should trigger it and a check on the raw result. The check gets
// the raw result because some faults leave no JSON, or no reply, to parse.
struct FaultCase {
  std::string rule;
  json object;
  std::function<void(const httplib::Result&)> check;
};

TEST_F(SafetyTest, EachFaultSwitchMisbehavesAsAsked) {
  const json gameInfo = {{"flag", "game_info"}, {"id", "dev1"}, {"fcode", "C0021"}, {"platform", "android"}};
  const json rank = {{"flag", "get_rank"}, {"id", "dev1"}, {"max_cnt", 50}};
  const json house = {{"flag", "get_house_rank"}, {"id", "dev1"}, {"max_cnt", 50}};
  const json friends = {{"flag", "get_rand_friend"}, {"id", "dev1"}};
  const std::vector<FaultCase> cases = {
      {"game_info=errcode:true", gameInfo,
       [](const httplib::Result& r) {
         auto j = parse(r);
         // Lower-case "true" differs from the normal "TRUE", so this also shows that the rule's
         // text is passed on with its case kept.
         EXPECT_EQ(errcode(j), "true");
         EXPECT_TRUE(j["result"].contains("svrtime")) << "only the errcode changes";
       }},
      {"get_rank=drop:my_rank", rank,
       [](const httplib::Result& r) {
         auto j = parse(r);
         EXPECT_EQ(errcode(j), "TRUE");
         EXPECT_FALSE(j["result"].contains("my_rank"));
         EXPECT_TRUE(j["result"].contains("rank"));
       }},
      {"get_house_rank=notjson", house,
       [](const httplib::Result& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->status, 200);
         // The fixture's parse() gives null both for a missing reply and for a body that is not
         // JSON, so the body is examined directly.
         EXPECT_TRUE(json::parse(r->body, nullptr, false).is_discarded()) << r->body;
       }},
      {"get_rand_friend=close", friends, [](const httplib::Result& r) { EXPECT_FALSE(r) << r->body; }},
  };
  // All rules are active together after one restart. Each names a different flag, so they do not
  // disturb one another.
  for (const auto& c : cases) settings.faults.add(c.rule);
  restart();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    c.check(postRaw("/android/vz/contest_action_v1.13.php", c.object.dump()));
  }
  // Other actions are untouched, and the uploads and the portal take faults by their own names.
  EXPECT_EQ(errcode(act({{"flag", "upheart"}, {"id", "dev1"}})), "TRUE");
}

TEST_F(SafetyTest, UploadsAndPortalTakeFaultsByTheirNames) {
  // Uploads share the name "upload", while the portal's rules go by the flag inside "info".
  settings.faults.add("upload=errcode:FALSE");
  settings.faults.add("verchk=drop:version");
  settings.faults.add("install_click=close");
  restart();
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("a"))), "FALSE");
  auto v = post("/minigame/game_action8.php", {{"info", {{"flag", "verchk"}}}, {"value", json::object()}});
  EXPECT_FALSE(v["result"].contains("version"));
  // A closed connection leaves a Result without a response, which tests as false.
  EXPECT_FALSE(postRaw("/minigame/adtez_action.php", json({{"info", {{"flag", "install_click"}}}}).dump()));
  // The same address with another flag still answers, so the fault hangs on the flag and not on
  // the path.
  EXPECT_EQ(errcode(post("/minigame/adtez_action.php", {{"info", {{"flag", "adtez_view"}}}})), "TRUE");
}

}  // namespace
}  // namespace gameservice::test
