// The contest board as a small real world: uploads listed and downloaded, votes counted and ranked,
// ten uploads a day, the winner of each finished day, and all of it kept across a restart.
#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

// The helpers wrap action posts: page() and gameInfo() return only `result`, while vote() returns
// the whole reply so that a test can read its `errcode`. Tests move the service's clock by setting
// `now`.
class ContestTest : public ServiceFixture {
 protected:
  // `order` picks the list: 0 is the entries of player `id`, 2 the newest first, 3 the most liked
  // first and 4 the winners of finished days. `sidx` is the offset of the first row, not a page
  // number, so the second page starts at 10.
  json page(int order, std::int64_t sidx = 0, const std::string& id = "dev1") {
    return act({{"flag", "list_cook"}, {"lType", order}, {"id", id}, {"sidx", sidx}})["result"];
  }
  // Uploads a photo that must be accepted and returns its index. The check is EXPECT because
  // ASSERT needs a function that returns void, so after a failure the caller goes on, with -1 if
  // the result object has no `idx`.
  std::int64_t entry(const std::string& id, const std::string& nick, const std::string& tag) {
    auto r = uploadPhoto(id, nick, jpeg(tag));
    EXPECT_EQ(errcode(r), "TRUE") << r.dump();
    return r["result"].value("idx", std::int64_t{-1});
  }
  json vote(std::int64_t idx, const char* flag = "vote") { return act({{"flag", flag}, {"idx", idx}}); }
  // Not a plain read: asking uses up the new likes in `heart_cnt`, so a second call for the same
  // player finds 0.
  json gameInfo(const std::string& id) {
    return act({{"flag", "game_info"}, {"id", id}, {"fcode", "C0021"}, {"platform", "android"}})["result"];
  }
};

TEST_F(ContestTest, AnUploadIsListedAndItsPhotoDownloadsUnchanged) {
  // The length 26 is given because a constructor without it would stop at the zero byte, after 11
  // characters, and the bytes behind it would go untested.
  const std::string photo = jpeg(std::string("dish photo \0 with bytes \xFF\x01", 26));
  auto r = uploadPhoto("dev1", "Ann", photo);
  ASSERT_EQ(errcode(r), "TRUE") << r.dump();

  for (int order : {0, 2, 3}) {
    auto p = page(order);
    ASSERT_EQ(p["cnt"], 1) << order;
    const auto& row = p["rank"][0];
    EXPECT_EQ(row["id"], "dev1");
    EXPECT_EQ(row["nick"], "Ann");
    EXPECT_EQ(row["vote"], 0);
    int status = 0;
    EXPECT_EQ(get("/fileupload/android/vz/" + row["filename"].get<std::string>(), &status), photo);
    EXPECT_EQ(status, 200);
  }
  EXPECT_EQ(page(0, 0, "dev2")["cnt"], 0) << "another player's own entries";
}

TEST_F(ContestTest, PagesHoldTenRowsNewestFirst) {
  std::vector<std::int64_t> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(entry("dev" + std::to_string(i), "p", "x"));
  ids.push_back(entry("dev1", "p", "x"));  // 11 entries: a second page of one
  // The offset 10 skips the ten rows of the first page and leaves one. `cnt` is the size of the
  // whole list, 11, whatever part of it the page holds.
  auto first = page(2, 0), second = page(2, 10);
  EXPECT_EQ(first["cnt"], 11);
  ASSERT_EQ(first["rank"].size(), 10u);
  ASSERT_EQ(second["rank"].size(), 1u);
  EXPECT_EQ(first["rank"][0]["idx"], ids.back());
  EXPECT_EQ(second["rank"][0]["idx"], ids.front());
}

TEST_F(ContestTest, VotesAreCountedAndRankTheMostLikedOrder) {
  auto a = entry("dev1", "Ann", "a"), b = entry("dev2", "Bo", "b"), c = entry("dev3", "Cy", "c");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(errcode(vote(b)), "TRUE");
  EXPECT_EQ(errcode(vote(c, "rand_vote")), "TRUE");
  // The fourth vote for b, after the three of the loop. c has one from `rand_vote`, which adds to
  // the same count, and a has none, so the order must be b, c, a.
  auto reply = vote(b);
  EXPECT_EQ(reply["info"]["flag"], "vote");
  EXPECT_EQ(reply["result"]["idx"], b);

  auto liked = page(3)["rank"];
  ASSERT_EQ(liked.size(), 3u);
  EXPECT_EQ(liked[0]["idx"], b);
  EXPECT_EQ(liked[0]["vote"], 4);
  EXPECT_EQ(liked[1]["idx"], c);
  EXPECT_EQ(liked[1]["vote"], 1);
  EXPECT_EQ(liked[2]["idx"], a);

  EXPECT_EQ(errcode(vote(9999)), "NO_ENTRY");
  // The owner learns of the likes once, at the next game info.
  EXPECT_EQ(gameInfo("dev2")["heart_cnt"], 4);
  EXPECT_EQ(gameInfo("dev2")["heart_cnt"], 0);
}

TEST_F(ContestTest, RandomPairNeverShowsThePlayersOwnEntries) {
  entry("dev1", "Ann", "a");
  auto mine = act({{"flag", "select_rand"}, {"id", "dev1"}})["result"];
  EXPECT_EQ(mine["cnt"], 0);
  entry("dev2", "Bo", "b");
  entry("dev3", "Cy", "c");
  // The draw is random, so it is repeated. With one entry of Ann's and two of others, each draw
  // must return exactly those two, and not one of them twice.
  for (int i = 0; i < 5; ++i) {
    auto pair = act({{"flag", "select_rand"}, {"id", "dev1"}})["result"];
    ASSERT_EQ(pair["cnt"], 2);
    EXPECT_NE(pair["select"][0]["idx"], pair["select"][1]["idx"]);
    for (const auto& row : pair["select"]) EXPECT_NE(row["nick"], "Ann");
  }
}

TEST_F(ContestTest, OnlyTheOwnerRemovesAnEntryAndItsPhoto) {
  auto idx = entry("dev1", "Ann", "a");
  // Taken before the removal, since afterwards no row is left to name the file.
  std::string file = page(2)["rank"][0]["filename"];
  auto refused = act({{"flag", "remove"}, {"idx", idx}, {"id", "dev2"}});
  EXPECT_EQ(errcode(refused), "NOT_OWNER");
  EXPECT_EQ(page(2)["cnt"], 1);

  auto removed = act({{"flag", "remove"}, {"idx", idx}, {"id", "dev1"}});
  EXPECT_EQ(errcode(removed), "TRUE");
  EXPECT_EQ(removed["result"]["idx"], idx);
  EXPECT_EQ(page(2)["cnt"], 0);
  int status = 0;
  get("/fileupload/android/vz/" + file, &status);
  EXPECT_EQ(status, 404);
}

TEST_F(ContestTest, TenUploadsADayThenRefusedUntilTheDayClosesAtOne) {
  for (int i = 0; i < 10; ++i) entry("dev1", "Ann", std::to_string(i));
  auto refused = uploadPhoto("dev1", "Ann", jpeg("11"));
  EXPECT_EQ(errcode(refused), "LIMIT");
  EXPECT_EQ(gameInfo("dev1")["cnt"], 10);
  EXPECT_EQ(page(0)["cnt"], 10) << "the refused photo is not stored";
  // A removal does not give an upload back.
  act({{"flag", "remove"}, {"idx", page(0)["rank"][0]["idx"]}, {"id", "dev1"}});
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("12"))), "LIMIT");
  EXPECT_EQ(errcode(uploadPhoto("dev2", "Bo", jpeg("b"))), "TRUE") << "the limit is per player";

  // Cuts the start back to midnight and adds a day: a start of 200000 is 27200 seconds into its
  // day, so it gives 172800 + 86400 = 259200. The contest day ends an hour after that, so second
  // 3599 still refuses and second 3600 accepts.
  const std::int64_t nextDay = kStart - kStart % 86400 + 86400;  // midnight: still the same contest day
  now = nextDay + 3599;
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("13"))), "LIMIT");
  now = nextDay + 3600;
  EXPECT_EQ(gameInfo("dev1")["cnt"], 0);
  EXPECT_EQ(errcode(uploadPhoto("dev1", "Ann", jpeg("14"))), "TRUE");
}

TEST_F(ContestTest, TheMostLikedEntryOfAFinishedDayWinsAndIsPaidOnce) {
  entry("dev1", "Ann", "a");
  auto b = entry("dev2", "Bo", "b");
  vote(b);
  EXPECT_TRUE(gameInfo("dev2")["king"].is_null()) << "the day is not over";

  // A whole day further is in the next contest day whatever the hour of the start, so the day of
  // the vote is closed and b wins with one like against none.
  now = now + 86400;
  auto info = gameInfo("dev2");
  ASSERT_TRUE(info["king"].is_object());
  EXPECT_EQ(info["king"]["idx"], b);
  EXPECT_EQ(info["king"]["nick"], "Bo");
  EXPECT_EQ(info["king_reward"], 1);
  EXPECT_EQ(gameInfo("dev1")["king_reward"], 0);
  auto winners = page(4)["rank"];
  ASSERT_EQ(winners.size(), 1u);
  EXPECT_EQ(winners[0]["idx"], b);

  // The game info above reported the reward without using it up; this action pays it, and the next
  // game info shows 0.
  EXPECT_EQ(act({{"flag", "dayking_reward"}, {"id", "dev2"}})["result"]["paid"], 1);
  EXPECT_EQ(gameInfo("dev2")["king_reward"], 0);
  // The winner stays a winner, with its photo, even when its owner removes the entry.
  std::string file = winners[0]["filename"];
  act({{"flag", "remove"}, {"idx", b}, {"id", "dev2"}});
  EXPECT_EQ(page(4)["cnt"], 1);
  int status = 0;
  get("/fileupload/android/vz/" + file, &status);
  EXPECT_EQ(status, 200);
}

TEST_F(ContestTest, TheWorldSurvivesARestart) {
  const std::string photo = jpeg("kept");
  auto r = uploadPhoto("dev1", "Ann", photo);
  auto idx = r["result"]["idx"].get<std::int64_t>();
  vote(idx);
  vote(idx);
  act({{"flag", "save_lv"}, {"id", "dev1"}, {"fcode", "C0021"}, {"nick", "Ann"}, {"lv", 4}});
  act({{"flag", "get_rand_friend"}, {"id", "dev2"}});

  restart();

  auto p = page(2);
  ASSERT_EQ(p["cnt"], 1);
  EXPECT_EQ(p["rank"][0]["vote"], 2);
  EXPECT_EQ(get("/fileupload/android/vz/" + p["rank"][0]["filename"].get<std::string>()), photo);
  auto info = gameInfo("dev1");
  EXPECT_EQ(info["cnt"], 1);
  EXPECT_EQ(info["lv_list"][0], json({{"fcode", "C0021"}, {"lv", 4}}));
  EXPECT_EQ(act({{"flag", "chk_new"}, {"id", "dev1"}, {"fcode", "C0021"}})["result"]["new_user"], "N");
}

}  // namespace
}  // namespace gameservice::test
