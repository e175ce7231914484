// Texts that are not UTF-8: a JSON reply cannot carry them, and one stored text would be in every
// reply that lists it. Uploads that carry one are refused; rows stored before are mended when read.
#include "tests/gameservice/ServiceFixture.h"
#include "tools/gameservice/Database.h"
#include "tools/gameservice/Utf8.h"

namespace gameservice::test {
namespace {

// The UTF-8 bytes of U+FFFD, the replacement character; the expected texts below hold one for each
// ill-formed part.
const std::string kFffd = "\xEF\xBF\xBD";

// One table drives both functions: a row whose two texts are equal must be valid and come back
// unchanged, and a row whose texts differ must be reported invalid. A new row needs no separate
// flag.
TEST(Utf8Test, IllFormedPartsAreFoundAndEachReplacedOnce) {
  struct Case {
    std::string text, repaired;
  };
  // A part is the longest run of bytes that could still begin a character. E3 81 can begin a
  // three-byte one, so the cut pair gives one mark; A0 cannot follow ED, so ED A0 80 falls apart
  // into three. The text with FF between a and b is written in two pieces because b is a hex digit
  // and would be read into the escape.
  const std::vector<Case> cases = {
      {"", ""},
      {"Ann 안나 アン 😀", "Ann 안나 アン 😀"},
      {"a\xFF"
       "b",
       "a" + kFffd + "b"},
      {"\xC0\xAF", kFffd + kFffd},                          // overlong '/'
      {"\xE0\x80\xAF", kFffd + kFffd + kFffd},              // overlong, three bytes
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},              // a surrogate
      {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // above U+10FFFF
      {"\xE3\x81", kFffd},                                  // cut at the end
      {"\xE3\x81x", kFffd + "x"},                           // cut before a letter
      {"\xF0\x9F\x98", kFffd},                              // a cut emoji
      {"\x80\x80", kFffd + kFffd},                          // stray continuation bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::valid(c.text), c.text == c.repaired) << c.text;
    EXPECT_EQ(Utf8::repaired(c.text), c.repaired) << c.text;
  }
}

class TextEncodingTest : public ServiceFixture {
 protected:
  /// Every reply that lists other players' nicks, by what it is.
  std::vector<std::pair<std::string, json>> listings() {
    // The requests are sent anew on each call, so the replies show what is stored at that moment.
    return {
        {"newest", act({{"flag", "list_cook"}, {"lType", 2}, {"id", "me"}, {"sidx", 0}})},
        {"most liked", act({{"flag", "list_cook"}, {"lType", 3}, {"id", "me"}, {"sidx", 0}})},
        {"random vote", act({{"flag", "select_rand"}, {"id", "me"}})},
        {"eating ranking", act({{"flag", "get_rank"}, {"id", "me"}, {"max_cnt", 50}})},
        {"kitchen ranking", act({{"flag", "get_house_rank"}, {"id", "me"}, {"max_cnt", 50}})},
        {"random kitchens", act({{"flag", "get_rand_friend"}, {"id", "me"}})},
    };
  }
  void expectListingsAnswer() {
    for (const auto& [what, reply] : listings()) EXPECT_EQ(errcode(reply), "TRUE") << what;
  }
};

TEST_F(TextEncodingTest, AnUploadWithTextThatIsNotUtf8IsRefusedAndTheListingsStillAnswer) {
  // A good entry first, so that the listings have something to show and the count of 1 below has a
  // known owner.
  ASSERT_EQ(errcode(uploadPhoto("ann", "Ann", jpeg("a"))), "TRUE");
  // FF and FE occur nowhere in UTF-8.
  const std::string bad = "Bea\xFF\xFE";
  EXPECT_EQ(errcode(uploadPhoto("bea", bad, jpeg("b"))), "BAD_DATA");
  // Only the nick is bad here, three bytes that would encode a surrogate; the id is plain, so the
  // nick alone must cause the refusal.
  EXPECT_EQ(errcode(upload("/android/vz/rank_upload.php",
                           {{"flag", "reg_rank", "", ""},
                            {"id", "bea", "", ""},
                            {"nick", "\xED\xA0\x80", "", ""},
                            {"my_rank_cnt", "30", "", ""}},
                           png("t"))),
            "BAD_DATA");
  // The other way round: a good nick with an ill-formed id.
  EXPECT_EQ(errcode(upload("/android/vz/zelu_upload.php",
                           {{"flag", "save", "", ""},
                            {"id", "bea\xC0\xAF", "", ""},
                            {"nick", "Bea", "", ""},
                            {"sdata", "{}", "", ""},
                            {"pdata", "{}", "", ""}},
                           png("t"))),
            "BAD_DATA");
  // The check also covers a plain GET, where the bad byte arrives percent-encoded in the query.
  EXPECT_EQ(errcode(parse(client->Get("/minigame/house_icon_log.php?gid=%FF&c_type=1"))), "BAD_DATA");

  expectListingsAnswer();
  auto newest = act({{"flag", "list_cook"}, {"lType", 2}, {"id", "me"}, {"sidx", 0}})["result"];
  EXPECT_EQ(newest["cnt"], 1) << "the refused entry was not kept";
  EXPECT_EQ(errcode(act({{"flag", "get_rank"}, {"id", "bea"}})), "TRUE");
  // The refused ranking upload carried 30; a count of 0 shows that nothing of it was stored.
  EXPECT_EQ(act({{"flag", "get_rank"}, {"id", "bea"}})["result"]["my_cnt"], 0);
}

TEST_F(TextEncodingTest, TextsStoredBeforeTheCheckAreMendedWhenRead) {
  ASSERT_EQ(errcode(uploadPhoto("ann", "Ann", jpeg("a"))), "TRUE");
  // Stops the service before the test opens its database file directly. The block below closes
  // that connection again before the service restarts.
  service.reset();
  {
    // What an earlier service kept of a phone that sent a broken nick.
    Database world(dataDir / "world.sqlite");
    const std::string bad = "Bea\xFF";
    // Bound as a parameter, so the broken bytes reach the table as they are, past the check on
    // uploads.
    world.run("INSERT INTO players (id, nick, rank_cnt, like_total, sdata) VALUES ('bea', ?1, 40, 3, '{}')",
              {bad});
    world.run(
        "INSERT INTO entries (id, nick, filename, vote, regdt, day) VALUES ('bea', ?1, 'x.jpg', 9, "
        "'2027-01-14 10:00:00', 0)",
        {bad});
  }
  startService();
  expectListingsAnswer();
  auto mostLiked = act({{"flag", "list_cook"}, {"lType", 3}, {"id", "me"}, {"sidx", 0}})["result"]["rank"];
  ASSERT_FALSE(mostLiked.empty());
  // With 9 votes the old entry comes before ann's fresh one, so the mended nick is expected at
  // index 0.
  EXPECT_EQ(mostLiked[0]["nick"], "Bea" + kFffd);
  auto info = act({{"flag", "game_info"}, {"id", "me"}, {"fcode", "C0021"}, {"platform", "android"}});
  ASSERT_EQ(errcode(info), "TRUE") << "the old entry has become a winner";
  // The winner's nick takes another way out of the database than the lists do, and must be mended
  // there too.
  EXPECT_EQ(info["result"]["king"]["nick"], "Bea" + kFffd);
  auto ranking = act({{"flag", "get_rank"}, {"id", "me"}, {"max_cnt", 50}})["result"]["rank"];
  ASSERT_FALSE(ranking.empty());
  EXPECT_EQ(ranking[0]["nick"], "Bea" + kFffd);
}

}  // namespace
}  // namespace gameservice::test
