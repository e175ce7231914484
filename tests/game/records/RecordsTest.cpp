// Records made from reply rows: realistic rows, and members that are missing or of another type.

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "game/manager/FriendData.h"
#include "game/manager/NoticeData.h"
#include "game/manager/RankData.h"
#include "game/manager/ReplyRow.h"
#include "game/objects/board/BoardData.h"

namespace game {
namespace {

using json = nlohmann::json;

// The numbers arrive as text and the date carries a time; the record holds plain ints and the day
// alone.
TEST(BoardDataTest, ContestRowWithTextNumbersAndATimedDate) {
  json row = json::parse(R"({"idx":"31","id":"dev-7","nick":"젤루","filename":"c_31.jpg",
                             "vote":"12","regdt":"2026-12-27 10:11:12"})");
  BoardData entry = BoardData::fromRow(row);
  EXPECT_EQ(entry.idx(), 31);
  EXPECT_EQ(entry.id(), "dev-7");
  EXPECT_EQ(entry.nick(), "젤루");
  EXPECT_EQ(entry.filename(), "c_31.jpg");
  EXPECT_EQ(entry.vote(), 12);
  EXPECT_EQ(entry.regdt(), "2026-12-27");
}

// The limit counts characters, not bytes. The Korean text has 13 characters of three UTF-8 bytes
// each, so the cut after the tenth falls at byte 30; a cut at byte 10 would break the fourth
// character.
TEST(BoardDataTest, DateKeepsAtMostTenCharacters) {
  struct Case {
    const char* regdt;
    const char* date;
  } cases[] = {
      {"2026-12-27 10:11:12", "2026-12-27"},
      {"2026-12", "2026-12"},
      {"2026-12-27", "2026-12-27"},
      {"", ""},
      {"이천이십육년십이월이십칠일", "이천이십육년십이월이"},  // never splits a character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoardData(1, "", "", "", 0, c.regdt).regdt(), c.date) << c.regdt;
  }
  // A row without a date gives an empty text, the same as an empty date does.
  EXPECT_EQ(BoardData::fromRow(json{{"idx", 1}}).regdt(), "");
}

TEST(BoardDataTest, OnlyTheLikeCountChanges) {
  BoardData entry(5, "id", "nick", "f.jpg", 3, "2026-01-01");
  entry.setVote(entry.vote() + 1);
  EXPECT_EQ(entry.vote(), 4);
  EXPECT_EQ(entry.idx(), 5);
  EXPECT_EQ(entry.filename(), "f.jpg");
}

// Text counts as a number only if all of it is one, apart from spaces around it: " 7 " gives 7 but
// "12abc" gives 0. Fractions are cut toward zero, so -3.9 gives -3, and values beyond int stop at
// its ends instead of wrapping. Infinity, NaN and hexadecimal texts are refused, as are booleans,
// arrays and objects.
TEST(ReplyRowTest, WholeNumberFields) {
  struct Case {
    const char* member;  // JSON text of the member, nullptr when missing
    int value;
  } cases[] = {
      {"12", 12},
      {R"("12")", 12},
      {R"(" 7 ")", 7},
      {"3.9", 3},
      {"-3.9", -3},
      {R"("3.9")", 3},
      {R"("abc")", 0},
      {R"("12abc")", 0},
      {R"("")", 0},
      {R"("inf")", 0},
      {R"("nan")", 0},
      {R"("0x1A")", 0},
      {"null", 0},
      {"true", 0},
      {"[1]", 0},
      {R"({"a":1})", 0},
      {"1e12", INT_MAX},
      {"-5e10", INT_MIN},
      {"9999999999", INT_MAX},
      {nullptr, 0},
  };
  // A nullptr member leaves the row an empty object, so the missing field runs through the same
  // check as the others.
  for (const auto& c : cases) {
    json row = json::object();
    if (c.member) row["vote"] = json::parse(c.member);
    EXPECT_EQ(ReplyRow::intOf(row, "vote"), c.value) << (c.member ? c.member : "missing");
  }
  // The row itself may be something other than an object; the reader then gives 0 and does not
  // throw.
  EXPECT_EQ(ReplyRow::intOf(json::array({1}), "vote"), 0);
  EXPECT_EQ(ReplyRow::intOf(json("12"), "vote"), 0);
}

// Both readers see the same member. Text comes out as it is and other values as their JSON text,
// except that 3.0 loses its fraction and null is empty. A number in text, such as "2.3", is
// readable both ways, while true has a text but counts as 0.
TEST(ReplyRowTest, TextFieldsAndRealFields) {
  struct Case {
    const char* member;
    const char* text;
    double real;
  } cases[] = {
      {R"("zelu")", "zelu", 0}, {"12", "12", 12},
      {"2.5", "2.5", 2.5},      {"3.0", "3", 3},
      {R"("2.3")", "2.3", 2.3}, {"true", "true", 0},
      {"null", "", 0},          {R"({"char":[1,2],"house":[3]})", R"({"char":[1,2],"house":[3]})", 0},
      {nullptr, "", 0},
  };
  for (const auto& c : cases) {
    json row = json::object();
    if (c.member) row["m"] = json::parse(c.member);
    const char* label = c.member ? c.member : "missing";
    EXPECT_EQ(ReplyRow::textOf(row, "m"), c.text) << label;
    EXPECT_DOUBLE_EQ(ReplyRow::realOf(row, "m"), c.real) << label;
  }
}

// Two outcomes must stay apart: a readable number outside the range is moved to the nearer end, so
// -0.3 gives 0.0, while an unreadable or missing one gives no value. A caller can then tell a
// chance of zero from no chance given.
TEST(ReplyRowTest, ChanceFieldsAreHeldToZeroToOneOrTellTheyHoldNone) {
  struct Case {
    const char* member;  // JSON text of the member, nullptr when missing
    std::optional<double> chance;
  } cases[] = {
      {"0.25", 0.25},
      {R"(" 0.25")", 0.25},
      {"1", 1.0},
      {"1.7", 1.0},
      {"-0.3", 0.0},
      {R"("5")", 1.0},
      {R"("abc")", std::nullopt},
      {R"("0.3x")", std::nullopt},
      {R"("inf")", std::nullopt},
      {"null", std::nullopt},
      {"true", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    json row = json::object();
    if (c.member) row["p"] = json::parse(c.member);
    EXPECT_EQ(ReplyRow::chanceOf(row, "p"), c.chance) << (c.member ? c.member : "missing");
  }
}

// Only an array under an object "result" counts as the list. Any of these other shapes gives an
// empty list, so callers can loop over the result without checking the reply first.
TEST(ReplyRowTest, ResultListOfAnyReplyShape) {
  const char* replies[] = {"null",
                           "[]",
                           "12",
                           R"({"info":{}})",
                           R"({"result":null})",
                           R"({"result":[1]})",
                           R"({"result":{"list":{"idx":1}}})",
                           R"({"result":{"list":"x"}})"};
  for (const char* reply : replies) {
    EXPECT_TRUE(ReplyRow::resultList(json::parse(reply), "list").empty()) << reply;
  }
  // The elements are not filtered: plain numbers stay in the list, so whatever reads the rows has
  // to cope with rows that are not objects.
  EXPECT_EQ(ReplyRow::resultList(json::parse(R"({"result":{"list":[1,2]}})"), "list").size(), 2u);
}

// One row is read in two ways, as a kitchen to visit and as a ranking entry, which differ in where
// idx comes from.
TEST(FriendDataTest, RandomKitchenAndRankingRows) {
  json row = json::parse(R"({"idx":"88","id":"dev-9","nick":"mimi",
                             "sdata":"{\"char\":[0,1,2,3,4,5,6],\"house\":[1,2,3,4]}","like_cnt":"41"})");
  FriendData visit = FriendData::fromRow(row);
  EXPECT_EQ(visit.idx(), 88);
  EXPECT_EQ(visit.id(), "dev-9");
  EXPECT_EQ(visit.nick(), "mimi");
  // The kitchen's data is JSON inside a JSON string. The record keeps it as text, so it takes a
  // second parse to reach the "house" array.
  EXPECT_EQ(json::parse(visit.sdata())["house"], json({1, 2, 3, 4}));
  EXPECT_EQ(visit.like(), 41);
  EXPECT_EQ(visit.thumb(), "");

  FriendData ranked = FriendData::fromRankRow(row, 3);
  EXPECT_EQ(ranked.idx(), 3);  // the place, not the row's idx
  EXPECT_EQ(ranked.like(), 41);

  // A row that is a bare number gives a record of zeros and empty texts instead of an exception.
  FriendData bare = FriendData::fromRow(json(7));
  EXPECT_EQ(bare.idx(), 0);
  EXPECT_EQ(bare.sdata(), "");  // the friend screen shows the default kitchen
}

// The rank is the second argument, not a member of the row; num() comes from "rank_cnt".
TEST(RankDataTest, EatingRankingRow) {
  RankData row =
      RankData::fromRow(json::parse(R"({"id":"d1","nick":"a","rank_cnt":"205","thumb":"t.png"})"), 2);
  EXPECT_EQ(row.rank(), 2);
  EXPECT_EQ(row.id(), "d1");
  EXPECT_EQ(row.nick(), "a");
  EXPECT_EQ(row.num(), 205);
  EXPECT_EQ(row.thumb(), "t.png");
}

// The start date and lower version are text while the end date and upper version are numbers; both
// forms have to give the same kind of value.
TEST(NoticeDataTest, NoticeRowAndMissingVersionBounds) {
  NoticeData notice = NoticeData::fromRow(json::parse(
      R"({"type":"notice_img","sdate":"20261201","edate":20261231,"desc_k":"n_k.png","desc_e":"n_e.png",
          "data":"shop","ver_min":"1.0","ver_max":2.3})"));
  EXPECT_EQ(notice.type(), "notice_img");
  EXPECT_EQ(notice.sdate(), 20261201);
  EXPECT_EQ(notice.edate(), 20261231);
  EXPECT_EQ(notice.desc_k(), "n_k.png");
  EXPECT_EQ(notice.desc_e(), "n_e.png");
  EXPECT_EQ(notice.data(), "shop");
  EXPECT_DOUBLE_EQ(notice.ver_min(), 1.0);
  EXPECT_DOUBLE_EQ(notice.ver_max(), 2.3);

  NoticeData bare = NoticeData::fromRow(json::parse(R"({"type":"notice_new","desc_k":"안녕"})"));
  EXPECT_EQ(bare.data(), "");           // an OK button alone
  EXPECT_DOUBLE_EQ(bare.ver_max(), 0);  // below every version: never shown
}

}  // namespace
}  // namespace game
