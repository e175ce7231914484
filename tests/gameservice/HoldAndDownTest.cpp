// The two faults that leave the client without any reply: a request held unanswered until the client
// gives up (or the service stops), and the service going down in the middle of a session.
#include <future>
#include <thread>

#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

class HoldAndDownTest : public ServiceFixture {
 protected:
  json gameInfo() {
    return act({{"flag", "game_info"}, {"id", "dev1"}, {"fcode", "C0021"}, {"platform", "android"}});
  }
  json newest() { return act({{"flag", "list_cook"}, {"lType", 2}, {"id", "dev1"}, {"sidx", 0}}); }
  /// A client of its own that gives up after `ms` milliseconds without a byte of reply.
  std::unique_ptr<httplib::Client> impatient(int ms) const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    c->set_read_timeout(0, ms * 1000);
    return c;
  }
  httplib::Result postWith(httplib::Client& c, const json& object) {
    return c.Post("/android/vz/contest_action_v1.13.php?ran=0.5",
                  httplib::Params{{"myObject", object.dump()}});
  }
};

TEST_F(HoldAndDownTest, AHeldRequestGetsNoByteButItsWorkIsDone) {
  const std::int64_t idx = uploadPhoto("dev2", "Bea", jpeg("b"))["result"].value("idx", std::int64_t{-1});
  settings.faults.add("vote=hang");
  restart();
  auto c = impatient(300);
  auto r = postWith(*c, {{"flag", "vote"}, {"idx", idx}});
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error(), httplib::Error::Read) << "the client gave up waiting, nothing was sent";
  // The vote counted: only its reply was lost.
  EXPECT_EQ(newest()["result"]["rank"][0]["vote"], 1);
}

TEST_F(HoldAndDownTest, AClientThatGivesUpFreesItsHold) {
  settings.faults.add("save_lv=hang");
  restart();
  // More held requests than the service has threads: each one must end when its client gives up,
  // or the later ones (and the plain request after them) would never be served.
  const int holds = static_cast<int>(std::max(8u, std::thread::hardware_concurrency())) + 4;
  for (int i = 0; i < holds; ++i) {
    auto c = impatient(100);
    EXPECT_FALSE(postWith(*c, {{"flag", "save_lv"}, {"id", "dev1"}, {"lv", 2}})) << i;
  }
  EXPECT_EQ(errcode(gameInfo()), "TRUE");
}

TEST_F(HoldAndDownTest, StoppingTheServiceEndsAHeldRequest) {
  settings.faults.add("get_rank=hang");
  restart();
  auto c = impatient(60 * 1000);
  auto pending = std::async(std::launch::async, [&] {
    return postWith(*c, {{"flag", "get_rank"}, {"id", "d"}});
  });
  // Wait until the service has the request (it is in the log only when it ends), then stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  service->stop();
  // Ended by the stop, long before the client's patience runs out, and without a reply.
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_FALSE(pending.get());
}

TEST_F(HoldAndDownTest, TheServiceGoesDownAtTheFirstRequestOfTheActionAndRefusesEverythingAfter) {
  const std::int64_t idx = uploadPhoto("dev2", "Bea", jpeg("b"))["result"].value("idx", std::int64_t{-1});
  settings.faults.add("vote=down");
  restart();
  EXPECT_EQ(errcode(gameInfo()), "TRUE") << "up until the vote";
  auto r = postWith(*client, {{"flag", "vote"}, {"idx", idx}});
  EXPECT_FALSE(r) << r->body;
  // Every later request, of any kind and on a fresh connection, is refused.
  for (int i = 0; i < 2; ++i) {
    httplib::Client fresh("127.0.0.1", service->port());
    fresh.set_connection_timeout(2);
    auto info = postWith(fresh, {{"flag", "game_info"}, {"id", "dev1"}});
    EXPECT_FALSE(info) << i;
    if (!info) {
      EXPECT_EQ(info.error(), httplib::Error::Connection) << i;
    }
    EXPECT_FALSE(fresh.Get("/fileupload/android/vz/thumb/C0021/C0021dev2.img")) << i;
  }
  // Started again over its data: nothing was lost, and the vote that took it down was not counted.
  settings.faults = FaultPlan();
  restart();
  auto page = newest()["result"];
  ASSERT_EQ(page["cnt"], 1);
  EXPECT_EQ(page["rank"][0]["vote"], 0);
}

TEST_F(HoldAndDownTest, UploadsTakeTheDownFaultByTheirName) {
  settings.faults.add("reg_rank=down");
  restart();
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("a"))), "TRUE");
  EXPECT_TRUE(upload("/android/vz/rank_upload.php",
                     {{"flag", "reg_rank", "", ""}, {"id", "dev1", "", ""}, {"my_rank_cnt", "5", "", ""}},
                     png("t"))
                  .is_null());
  EXPECT_TRUE(newest().is_null());
  service->stop();  // a stop after going down is quiet
}

}  // namespace
}  // namespace gameservice::test
