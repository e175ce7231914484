// The contest board's state: pages of the five orders, the device's own photos, removal, the daily
// uploads, the likes of the run with the bonus upload of every fifth, and the notices.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/manager/DataMgr.h"
#include "game/util/Instances.h"
#include "tests/game/records/RecordsFixture.h"

namespace game::testing {
namespace {

using json = nlohmann::json;

// Builds a server reply whose rows count up from firstIdx, with the index as a string and the vote
// equal to the row number. The total is separate from the number of rows, so a page can belong to
// a longer list, such as 10 rows out of 37.
json listReply(int count, int total, int firstIdx = 100) {
  json rows = json::array();
  for (int i = 0; i < count; ++i) {
    rows.push_back({{"idx", std::to_string(firstIdx + i)},
                    {"id", "dev"},
                    {"nick", "n"},
                    {"filename", "f.jpg"},
                    {"vote", i},
                    {"regdt", "2026-12-27 01:02:03"}});
  }
  return {{"info", {{"errcode", "TRUE"}, {"flag", "list_cook"}}},
          {"result", {{"rank", rows}, {"cnt", total}}}};
}

using BoardMgrTest = RecordsFixture;

TEST_F(BoardMgrTest, SecondInstanceIsRefused) {
  // Creates the one instance first, so that the constructor call below is the second and must
  // throw.
  boards();
  try {
    BoardMgr second;
    FAIL() << "constructed a second board manager";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
  }
}

TEST_F(BoardMgrTest, ServerOrdersAskTheServerAndTheReplyIsDrawnWhileShown) {
  boards().getMoreList(BoardMgr::ORDER_TIME, 30);
  boards().getMoreList(BoardMgr::ORDER_WIN, 0);
  advance(0.1);  // the shared request object carries one at a time: the first fails unanswered
  // Both requests went out, each recorded as order and starting position: order 2 from 30, then
  // order 4 from 0.
  EXPECT_EQ(listRequests(), (std::vector<std::pair<int, int>>{{2, 30}, {4, 0}}));

  // The reply names no board order of its own; it is drawn under the order asked for last,
  // ORDER_WIN.
  boards().setMoreList(listReply(10, 37));
  ASSERT_EQ(board.drawn.size(), 1u);
  EXPECT_EQ(board.drawn[0].order, BoardMgr::ORDER_WIN);
  EXPECT_EQ(board.drawn[0].total, 37);
  ASSERT_EQ(board.drawn[0].page.size(), 10u);
  // Row 3 counts from zero, so its index is 100 + 3; its date has lost the time of day that the
  // reply carried.
  EXPECT_EQ(board.drawn[0].page[3]->idx(), 103);
  EXPECT_EQ(board.drawn[0].page[3]->regdt(), "2026-12-27");

  board.shown = false;
  boards().setMoreList(listReply(4, 4));
  EXPECT_EQ(board.drawn.size(), 1u);  // kept, not drawn
  EXPECT_EQ(boards().getPage().size(), 4u);
  EXPECT_EQ(boards().getTotal(), 4);
}

TEST_F(BoardMgrTest, RepliesOfAnotherShapeGiveAnOrderlyPage) {
  struct Case {
    const char* reply;
    std::size_t entries;
    int total;
  } cases[] = {
      {"null", 0, 0},
      {R"({"info":{"errcode":"FALSE"}})", 0, 0},
      {R"({"result":{"rank":null,"cnt":"5"}})", 0, 5},
      {R"({"result":{"rank":[{"idx":1},7,"x",null,{"idx":"2"}],"cnt":-3}})", 2, 0},
  };
  for (const auto& c : cases) {
    boards().setMoreList(json::parse(c.reply));
    EXPECT_EQ(boards().getPage().size(), c.entries) << c.reply;
    EXPECT_EQ(boards().getTotal(), c.total) << c.reply;
  }
  boards().setMoreList(listReply(14, 40));  // the board has ten cells
  EXPECT_EQ(boards().getPage().size(), 10u);
}

TEST_F(BoardMgrTest, RemovalDropsTheFirstMatchAndAlwaysRedraws) {
  boards().setMoreList(listReply(3, 3));
  // This is the entry with index 102. Once 101 is removed it moves up to position 1, where its
  // vote of 9 must still be found.
  boards().getPage()[2]->setVote(9);  // a like given in the entry cell
  boards().removeOneList(101);
  ASSERT_EQ(board.drawn.size(), 2u);
  ASSERT_EQ(board.drawn[1].page.size(), 2u);
  EXPECT_EQ(board.drawn[1].total, 2);
  EXPECT_EQ(board.drawn[1].page[1]->vote(), 9);  // the page shares the cell's record

  // No entry has this index: page and total stay as they were, yet the board is drawn a third
  // time.
  boards().removeOneList(555);
  ASSERT_EQ(board.drawn.size(), 3u);
  EXPECT_EQ(board.drawn[2].page.size(), 2u);
  EXPECT_EQ(board.drawn[2].total, 2);
}

class LocalPhotosTest : public RecordsFixture {
 protected:
  std::filesystem::path photos() { return folder / "sdcard" / "VOPA_ZELU"; }
  // Creates the folder on demand, so a test that has not called it yet runs without any folder.
  // The temporary stream closes at the end of its statement, which puts the file on disk before
  // the board lists it.
  void touch(const std::string& name) {
    std::filesystem::create_directories(photos());
    std::ofstream(photos() / name) << "jpeg";
  }
};

TEST_F(LocalPhotosTest, DishPhotosArePagedNewestFirst) {
  DataMgr::getInstance().setNick("zelu");
  // The names end in 10 to 21, so the first page must start at 21 and the second must end with 10.
  for (int i = 0; i < 12; ++i) touch("FOOD_17000000000" + std::to_string(10 + i) + ".jpg");
  // These carry higher numbers than the dishes and would lead the list if the prefix were not
  // checked; FOOD_notes.txt has the right prefix but the wrong ending. The total of 12 leaves out
  // all five strays.
  for (int i = 0; i < 3; ++i) touch("COOK_18000000000" + std::to_string(i) + ".jpg");
  touch("KING_1.jpg");
  touch("FOOD_notes.txt");

  boards().getMoreList(BoardMgr::ORDER_MY_LOCAL, 0);
  EXPECT_TRUE(listRequests().empty());
  ASSERT_EQ(board.drawn.size(), 1u);
  EXPECT_EQ(board.drawn[0].total, 12);
  ASSERT_EQ(board.drawn[0].page.size(), 10u);
  const BoardData& newest = *board.drawn[0].page[0];
  EXPECT_EQ(newest.filename(), "file://" + (photos() / "FOOD_1700000000021.jpg").generic_string());
  EXPECT_EQ(newest.idx(), 0);
  EXPECT_EQ(newest.id(), "");
  EXPECT_EQ(newest.nick(), "zelu");
  EXPECT_EQ(newest.vote(), 0);
  EXPECT_EQ(newest.regdt(), "");

  // Starts at the eleventh photo, which leaves two for this page, while the total still counts all
  // 12.
  boards().getMoreList(BoardMgr::ORDER_MY_LOCAL, 10);
  ASSERT_EQ(board.drawn[1].page.size(), 2u);
  EXPECT_EQ(board.drawn[1].total, 12);
  EXPECT_NE(board.drawn[1].page[1]->filename().find("FOOD_1700000000010.jpg"), std::string::npos);
}

TEST_F(LocalPhotosTest, NoDishPhotoOrNoFolderGivesAnEmptyPage) {
  boards().getMoreList(BoardMgr::ORDER_MY_LOCAL, 0);  // no folder
  touch("COOK_1.jpg");
  boards().getMoreList(BoardMgr::ORDER_MY_LOCAL, 0);
  ASSERT_EQ(board.drawn.size(), 2u);
  for (const auto& d : board.drawn) {
    EXPECT_TRUE(d.page.empty());
    EXPECT_EQ(d.total, 0);
  }
}

TEST_F(BoardMgrTest, DailyUploads) {
  struct Case {
    int cnt, left;
  } cases[] = {{12, 0}, {10, 0}, {3, 7}, {0, 10}, {-2, 10}};
  for (const auto& c : cases) {
    boards().setDayUploadNum(c.cnt);
    EXPECT_EQ(boards().leftUploadNum(), c.left) << c.cnt;
  }
  boards().setDayUploadNum(9);
  // Two uploads on top of 9 make 11, one past the limit, and the rest must stop at 0 instead of
  // turning negative.
  boards().setMyUploadNum(boards().myUploadNum() + 1);
  boards().setMyUploadNum(boards().myUploadNum() + 1);
  EXPECT_EQ(boards().leftUploadNum(), 0);

  boards().setDayUploadNum(1);
  // Gives one upload back and returns the new used count, here 1 down to 0. With nothing left to
  // give back it returns -1 and the count stays at 0.
  EXPECT_EQ(boards().incUploadNum(), 0);
  EXPECT_EQ(boards().incUploadNum(), -1);
  EXPECT_EQ(boards().myUploadNum(), 0);
}

TEST_F(BoardMgrTest, EveryFifthLikeGivesAnUploadBack) {
  struct Case {
    int likesBefore, usedBefore;
    bool bonus;
    int usedAfter;
  } cases[] = {{4, 4, true, 3}, {4, 0, false, 0}, {5, 4, false, 4}, {9, 2, true, 1}, {9, 0, false, 0}};
  for (const auto& c : cases) {
    Instances::resetAll();
    for (int i = 0; i < c.likesBefore; ++i) boards().inputVote(i);
    boards().setDayUploadNum(c.usedBefore);
    EXPECT_EQ(boards().afterBoardVote(77), c.bonus) << c.likesBefore;
    EXPECT_EQ(boards().myUploadNum(), c.usedAfter) << c.likesBefore;
    EXPECT_EQ(boards().getVoteNum(), c.likesBefore + 1);
    // findVote returns the position in the order of voting, counted from zero, so the newest like
    // sits at the number of likes before it; -1 means the entry was not voted for.
    EXPECT_EQ(boards().findVote(77), c.likesBefore);
  }
  EXPECT_EQ(boards().findVote(12345), -1);
}

TEST_F(BoardMgrTest, OrderTypeReachesTheBoard) {
  boards().setOrderType(BoardMgr::ORDER_TIME);
  EXPECT_EQ(board.nowType, BoardMgr::ORDER_TIME);
}

TEST_F(BoardMgrTest, NoticesByTypeAreHandedOutOnce) {
  boards().setNoticeData(json::parse(R"([
      {"type":"notice_img","desc_k":"a.png","desc_e":"a_e.png","ver_min":1,"ver_max":9},
      {"type":"notice_new","desc_k":"공지","desc_e":"news","data":"shop","ver_min":1,"ver_max":9},
      "broken",
      {"type":"notice_img","desc_k":"b.png","desc_e":"b_e.png","ver_min":1,"ver_max":1.5}])"));
  // Passing true takes the notices of this type out as they are returned, so the same call below
  // finds none. The string among the entries is skipped without losing the picture after it.
  auto pictures = boards().getNoticeData("notice_img", true);
  ASSERT_TRUE(pictures);
  ASSERT_EQ(pictures->size(), 2u);
  EXPECT_EQ((*pictures)[0].desc_k(), "a.png");
  EXPECT_EQ((*pictures)[1].desc_k(), "b.png");
  EXPECT_FALSE(boards().getNoticeData("notice_img", true));

  EXPECT_TRUE(boards().getNoticeData("notice_new"));
  EXPECT_TRUE(boards().getNoticeData("notice_new"));  // without remove it stays

  // Data that is no list still replaces what was held: notice_new was there a moment ago and is
  // gone now.
  boards().setNoticeData(json("not a list"));
  EXPECT_FALSE(boards().getNoticeData("notice_new"));
}

}  // namespace
}  // namespace game::testing
