// Players beyond the contest: the eating ranking with its thumbnails, kitchens liked and washed by
// visitors and their ranking, saved looks and levels, and the grants the server holds for a player.
#include "tests/gameservice/ServiceFixture.h"

namespace gameservice::test {
namespace {

// Several replies hand something out once, such as new likes, washes and grants, so the order and
// number of calls in a test are part of what it checks.
class PlayersTest : public ServiceFixture {
 protected:
  // `count` is a text, as form fields are, which lets a test send figures such as "many" or "-3".
  json registerRank(const std::string& id, const std::string& nick, const std::string& count,
                    const std::string& img) {
    return upload("/android/vz/rank_upload.php",
                  {{"flag", "reg_rank", "", ""},
                   {"id", id, "", ""},
                   {"fcode", "C0021", "", ""},
                   {"nick", nick, "", ""},
                   {"my_rank_cnt", count, "", ""}},
                  img);
  }
  // `sdata` and `pdata` go out as raw text and are not parsed here, so broken JSON reaches the
  // service as written.
  json saveLook(const std::string& id, const std::string& sdata, const std::string& pdata,
                const std::string& img) {
    return upload("/android/vz/zelu_upload.php",
                  {{"flag", "save", "", ""},
                   {"id", id, "", ""},
                   {"fcode", "C0021", "", ""},
                   {"nick", "N" + id, "", ""},
                   {"sdata", sdata, "", ""},
                   {"pdata", pdata, "", ""}},
                  img);
  }
  json gameInfo(const std::string& id) {
    return act({{"flag", "game_info"}, {"id", id}, {"fcode", "C0021"}, {"platform", "android"}})["result"];
  }
  // A kitchen's index is taken from the random list, so the draw is repeated up to 20 times until
  // the owner is in it. The result is -1 when that does not happen, and a caller must check for it
  // before posting the index.
  std::int64_t kitchenIdx(const std::string& visitor, const std::string& owner) {
    for (int tries = 0; tries < 20; ++tries) {
      // Held in a variable because the loop below refers into it; a range built on the temporary
      // reply would outlive it.
      auto reply = act({{"flag", "get_rand_friend"}, {"id", visitor}, {"fcode", "C0021"}});
      for (const auto& row : reply["result"]["list"])
        if (row["id"] == owner) return row["idx"];
    }
    return -1;
  }
};

TEST_F(PlayersTest, EatingRankingOrdersByTheRegisteredCountWithThumbnails) {
  const std::string thumb = png("heroine of dev2");
  EXPECT_EQ(errcode(registerRank("dev1", "Ann", "25", png("a"))), "TRUE");
  auto second = registerRank("dev2", "Bo", "40", thumb);
  EXPECT_EQ(errcode(second), "TRUE");
  EXPECT_EQ(second["result"]["my_rank"], 1);
  EXPECT_EQ(registerRank("dev3", "Cy", "30", png("c"))["result"]["my_rank"], 2);

  // With 40, 30 and 25 registered, a limit of 2 lists dev2 and dev3. dev1 falls outside the list
  // but still gets its place, 3, and its registered 25 rather than the 3 it sends as
  // `my_rank_cnt`.
  auto r = act({{"flag", "get_rank"},
                {"id", "dev1"},
                {"fcode", "C0021"},
                {"max_cnt", 2},
                {"my_rank_cnt", 3}})["result"];
  ASSERT_EQ(r["rank"].size(), 2u);
  EXPECT_EQ(r["rank"][0]["nick"], "Bo");
  EXPECT_EQ(r["rank"][0]["rank_cnt"], 40);
  EXPECT_EQ(r["rank"][1]["id"], "dev3");
  EXPECT_EQ(r["my_rank"], 3);
  EXPECT_EQ(r["my_cnt"], 25);
  // The thumbnail lies where the ranking rows look for it.
  EXPECT_EQ(get("/fileupload/android/vz/thumb/C0021/C0021dev2.img"), thumb);
  EXPECT_EQ(gameInfo("dev2")["rank_cnt"], 40);
}

TEST_F(PlayersTest, RankingEntryRefusesWhatItCannotKeep) {
  struct Case {
    std::string id, count, img, errcode;
  };
  // Each row has one bad value among good ones, so its error code can be traced to that value. The
  // id ends up in the thumbnail's file name, so one that holds a path must be refused.
  const std::vector<Case> cases = {
      {"", "25", png("a"), "NO_ID"},           {"dev1", "many", png("a"), "BAD_MEMBER"},
      {"dev1", "-3", png("a"), "BAD_MEMBER"},  {"dev1", "25", jpeg("not a png"), "BAD_IMAGE"},
      {"../../etc", "25", png("a"), "BAD_ID"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errcode(registerRank(c.id, "Ann", c.count, c.img)), c.errcode) << c.id << c.count;
  EXPECT_EQ(act({{"flag", "get_rank"}, {"id", "dev1"}, {"max_cnt", 50}})["result"]["rank"].size(), 0u);
}

TEST_F(PlayersTest, VisitorsLikesAndWashesReachTheOwnerOnceAndRankTheKitchens) {
  const std::string sdata = R"({"char":[0,0,-1,-1,-1,-1,-1],"house":[1,2,0,3]})";
  ASSERT_EQ(errcode(saveLook("owner", sdata, R"({"char":[],"house":[]})", png("o"))), "TRUE");
  // Makes `other` known to the service, so that the ranking further down has a second kitchen.
  act({{"flag", "chk_new"}, {"id", "other"}, {"fcode", "C0021"}});
  auto idx = kitchenIdx("visitor", "owner");
  ASSERT_GE(idx, 0);
  for (const char* v : {"visitor", "visitor2"})
    act({{"flag", "save_fri_like_wash"},
         {"id", v},
         {"fcode", "C0021"},
         {"idx", idx},
         {"wash", 3},
         {"like", 1}});
  // Out-of-range figures count as the most a visit can give; one's own kitchen takes nothing.
  act({{"flag", "save_fri_like_wash"}, {"id", "visitor"}, {"idx", idx}, {"wash", 500}, {"like", 9}});
  act({{"flag", "save_fri_like_wash"}, {"id", "owner"}, {"idx", idx}, {"wash", 5}, {"like", 1}});

  // Washes add up to 3 + 3 + 5 = 11, the 500 counting as 5, and likes to 1 + 1 + 1 = 3, the 9
  // counting as 1. The owner's own 5 and 1 are in neither sum. This read also clears `like_new`
  // and `wash_cnt`, while `like_cnt` is a running total.
  auto info = gameInfo("owner");
  EXPECT_EQ(info["like_new"], 3);
  EXPECT_EQ(info["wash_cnt"], 11);
  EXPECT_EQ(info["like_cnt"], 3);
  EXPECT_EQ(info["sdata"], sdata);
  auto again = gameInfo("owner");
  EXPECT_EQ(again["like_new"], 0);
  EXPECT_EQ(again["wash_cnt"], 0);
  EXPECT_EQ(again["like_cnt"], 3);

  auto rank =
      act({{"flag", "get_house_rank"}, {"id", "other"}, {"max_cnt", 50}, {"my_like_cnt", 0}})["result"];
  ASSERT_GE(rank["rank"].size(), 2u);
  EXPECT_EQ(rank["rank"][0]["id"], "owner");
  EXPECT_EQ(rank["rank"][0]["like_cnt"], 3);
  EXPECT_EQ(rank["rank"][0]["sdata"], sdata);
  EXPECT_EQ(rank["my_like"], 0);
  EXPECT_EQ(rank["my_rank"], 2);
}

TEST_F(PlayersTest, RandomKitchensLeaveOutTheVisitor) {
  for (const char* id : {"a", "b", "c"}) act({{"flag", "chk_new"}, {"id", id}, {"fcode", "C0021"}});
  auto list = act({{"flag", "get_rand_friend"}, {"id", "a"}, {"fcode", "C0021"}})["result"]["list"];
  // Three players are known and the visitor is one of them, which leaves two.
  EXPECT_EQ(list.size(), 2u);
  for (const auto& row : list) {
    EXPECT_NE(row["id"], "a");
    EXPECT_TRUE(row["idx"].is_number());
    EXPECT_TRUE(row["like_cnt"].is_number());
    EXPECT_TRUE(row["sdata"].is_string());
  }
}

TEST_F(PlayersTest, LookSaveKeepsOnlyJsonObjectsAndGivesOwnedItemsBack) {
  const std::string pdata = R"({"char":[[1,0],[1]],"house":[[1],[0],[0],[0]]})";
  EXPECT_EQ(errcode(saveLook("dev1", "{}", pdata, png("t"))), "TRUE");
  EXPECT_EQ(errcode(saveLook("dev1", "not json", "{}", png("t"))), "BAD_DATA");
  EXPECT_EQ(errcode(saveLook("dev1", "{}", "[1,2]", png("t"))), "BAD_DATA");
  // The text of the first save comes back unchanged, so neither refused save replaced it.
  EXPECT_EQ(gameInfo("dev1")["pdata"], pdata);
}

TEST_F(PlayersTest, LevelIsKeptWithinTheLevelRange) {
  act({{"flag", "save_lv"}, {"id", "dev1"}, {"fcode", "C0021"}, {"nick", "Ann"}, {"lv", 9}});
  // The 9 sent is kept as 5, the top of the range.
  EXPECT_EQ(gameInfo("dev1")["lv_list"][0], json({{"fcode", "C0021"}, {"lv", 5}}));
  auto other = gameInfo("dev2");
  for (const auto& row : other["lv_list"]) EXPECT_NE(row["fcode"], "C0021") << "never saved a level";
}

TEST_F(PlayersTest, GrantsArePaidOnceWhetherByGameInfoOrByTheShop) {
  // The three figures are gold, hearts and the ad-free mark, as the replies below show. The
  // restart brings the service up with them.
  settings.grants = {{"dev1", {500, 20, 0}}, {"dev2", {0, 7, 1}}};
  restart();
  auto info = gameInfo("dev1");
  EXPECT_EQ(info["upgold"], 500);
  EXPECT_EQ(info["upheart"], 20);
  EXPECT_EQ(info["remad"], 0);
  auto shop = act({{"flag", "upheart"}, {"id", "dev1"}, {"fcode", "C0021"}})["result"];
  EXPECT_EQ(shop["upgold"], 0);
  EXPECT_EQ(shop["upheart"], 0);

  // dev2 asks the shop first, where dev1 asked for the game info first, so both orders are
  // covered: the first to ask takes the hearts and the second gets 0.
  auto first = act({{"flag", "upheart"}, {"id", "dev2"}, {"fcode", "C0021"}})["result"];
  EXPECT_EQ(first["upheart"], 7);
  EXPECT_EQ(first["remad"], 1);
  auto later = gameInfo("dev2");
  EXPECT_EQ(later["upheart"], 0);
  EXPECT_EQ(later["remad"], 1) << "ad-free stays";
}

TEST_F(PlayersTest, VideoRewardEchoesTheCallTypeAndPaysHeartsOnlyForRandomHearts) {
  settings.videoReward = 150;
  restart();
  for (const char* type : {"rand_heart", "unlock", "char", "other"}) {
    auto r = act({{"flag", "video_ad_reward"},
                  {"id", "dev1"},
                  {"fcode", "C0021"},
                  {"platform", "android"},
                  {"video_type", "admob"},
                  {"call_type", type}});
    EXPECT_EQ(errcode(r), "TRUE");
    EXPECT_EQ(r["result"]["call_type"], type);
    // The member must be there for `rand_heart` and absent for the other three. The std::string
    // makes this a comparison of text, since a `const char*` against a literal would compare
    // addresses.
    EXPECT_EQ(r["result"].contains("reward"), std::string(type) == "rand_heart") << type;
  }
  EXPECT_EQ(act({{"flag", "video_ad_reward"}, {"id", "d"}, {"call_type", "rand_heart"}})["result"]["reward"],
            150);
}

}  // namespace
}  // namespace gameservice::test
