// The contest board through the root: pages and their buttons, the five orders, likes that count
// only once the server accepted them, removal of the player's own entries without a new download,
// the device's own photos, the interstitial chance, and what a bad reply leaves.

#include <gtest/gtest.h>

#include <string>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/objects/board/BoardObj.h"
#include "game/objects/board/PagingObj.h"
#include "game/util/Instances.h"
#include "game/util/LoadImage.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "tests/game/board/BoardFixture.h"

namespace game::testing {
namespace {

class Board : public BoardFixture {
 protected:
  // The board may hold more page buttons than it shows, so the visible ones are counted; each true
  // adds 1.
  int shownPages() {
    int n = 0;
    for (const auto& p : board().pages()) n += p->visible;
    return n;
  }
  // An entry counts only when it is visible and also holds data, so neither a hidden cell nor an
  // empty one is taken for a listed dish.
  int shownEntries() {
    int n = 0;
    for (const auto& e : board().entries()) n += e->visible && e->getData() != nullptr;
    return n;
  }
  BoardObj& entry(int i) { return *board().entries()[i]; }
  /// Opens the drop-down and picks order `n`.
  void choose(int n) {
    // The list for the new order arrives within the 0.1 s. Picking the order already shown sends
    // nothing, so callers that wait for a request must pick another one.
    press(*board().orderMainBtn());
    press(*board().orderBtns()[n]);
    advance(0.1);
  }
};

TEST_F(Board, PageButtonsFollowTheTotalUpTo99) {
  struct Row {
    int total, rows, buttons;
  };
  // A page holds ten entries: 10 fit on one, 11 need two, and 981 need 99. 991 would need 100 but
  // stops at 99, and an empty list still has its one page.
  for (const Row& r : {Row{0, 0, 1}, Row{10, 10, 1}, Row{11, 10, 2}, Row{981, 10, 99}, Row{991, 10, 99}}) {
    SCOPED_TRACE(r.total);
    answerList(page(1, r.rows), r.total);
    enterBoard();
    EXPECT_EQ(board().getNowType(), BoardMgr::ORDER_TIME);
    EXPECT_EQ(shownPages(), r.buttons);
    // Pages are counted from 0, so the last one is one less than the number of buttons.
    EXPECT_EQ(board().lastPage(), r.buttons - 1);
    EXPECT_TRUE(board().pages()[0]->isActive());
    EXPECT_EQ(shownEntries(), r.rows);
    // With no rows the index would be -1, so the position is checked only when there is a last
    // entry.
    if (r.rows > 0) {
      EXPECT_EQ(entry(r.rows - 1).y, InBoard::ENTRY_STEP * (r.rows - 1));
    }
    // Leaving makes the next round a fresh visit with its own download, which is why five rows end
    // in five list requests.
    go("boardToGame");
  }
  EXPECT_EQ(sent("list_cook").size(), 5u);
  EXPECT_EQ(sent("list_cook")[0]["lType"], BoardMgr::ORDER_TIME);
  EXPECT_EQ(sent("list_cook")[0]["sidx"], 0);
  EXPECT_EQ(sent("list_cook")[0]["id"], "my-device");
}

TEST_F(Board, LikeAndRemoveButtonsByOrderAndOwner) {
  // Entry 1 is the player's own, 2 another player's, 3 another's liked earlier in this run.
  const json rows = json::array({row(1, "my-device"), row(2, "other"), row(3, "other")});
  answerList(rows, 3);
  enterBoard();
  // Records the like directly in the manager, with no button pressed; the lists fetched from here
  // on must show entry 3 as liked.
  BoardMgr::getInstance().inputVote(3);
  struct Row {
    int order;
    std::array<int, 3> votes;
    bool removable, winMark;
  };
  const int N = BoardMgr::VOTE_NONE, R = BoardMgr::VOTE_READY, D = BoardMgr::VOTE_DONE;
  // ORDER_TIME stands last because the board opens in that order: chosen first, it would send no
  // request and nothing would be redrawn.
  const Row table[] = {
      {BoardMgr::ORDER_MY_DB, {N, N, N}, true, false},
      {BoardMgr::ORDER_VOTE, {N, R, D}, false, false},
      {BoardMgr::ORDER_WIN, {N, N, N}, false, true},
      {BoardMgr::ORDER_TIME, {N, R, D}, false, false},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.order);
    choose(r.order);
    ASSERT_EQ(board().getNowType(), r.order);
    EXPECT_EQ(sent("list_cook").back()["lType"], r.order);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(entry(i).voteState(), r.votes[i]) << i;
      // The like button is hidden only where voting is not offered; an entry already liked keeps
      // it visible.
      EXPECT_EQ(entry(i).likeBtn()->visible, r.votes[i] != N) << i;
      EXPECT_EQ(entry(i).remBtn()->visible, r.removable) << i;
      EXPECT_EQ(entry(i).winMark()->visible, r.winMark) << i;
    }
  }
  // These texts belong to the last order of the table. Position 1 is the entry with idx 2, hence
  // its nickname.
  EXPECT_EQ(entry(1).countText()->text(), "LIKE: 3");
  EXPECT_EQ(entry(1).nickText()->text(), "NICK: nick2");
  EXPECT_EQ(entry(1).dateText()->text(), "2026-12-27");
}

// Runs four outcomes of a vote on four different entries. Only the accepted one may change the
// state and the count; after the others the player must be able to like the same entry again.
TEST_F(Board, ALikeCountsOnlyWhenTheServerAcceptedIt) {
  struct Row {
    const char* what;
    std::function<void(int idx)> server;
    bool counted;
    const char* message;
  };
  const Row table[] = {
      {"accepted",
       [this](int idx) {
         answer("vote", "TRUE", {{"idx", idx}});
       },
       true, "contest_vote_succ"},
      {"refused",
       [this](int idx) {
         answer("vote", "NO_ENTRY", {{"idx", idx}});
       },
       false, ""},
      {"failed", [this](int) { answerFailure("vote"); }, false, "network_err_continue"},
      {"not json", [this](int) { answerNotJson("vote"); }, false, "network_err_continue"},
  };
  // Raised before use, so the rounds take 21 to 24. Accepted likes are remembered by idx for the
  // whole run, so a reused one would already show as liked.
  int idx = 20;
  for (const Row& r : table) {
    SCOPED_TRACE(r.what);
    ++idx;
    answerList(json::array({row(idx, "other")}), 1);
    enterBoard();
    r.server(idx);
    const int hearts = played("SOUND_HEART");
    press(*entry(0).likeBtn());
    EXPECT_EQ(played("SOUND_HEART"), hearts + 1);  // the hearts fly at the touch, whatever follows
    EXPECT_EQ(sent("vote").back()["idx"], idx);
    advance(0.1);
    // A refused or failed vote goes back to ready, not to done, and the count stays at the 3 of
    // the list.
    EXPECT_EQ(entry(0).voteState(), r.counted ? BoardMgr::VOTE_DONE : BoardMgr::VOTE_READY);
    EXPECT_EQ(entry(0).countText()->text(), r.counted ? "LIKE: 4" : "LIKE: 3");
    EXPECT_EQ(shownMessage(), r.message);
    // The spinner has to go after every outcome, failures included.
    EXPECT_FALSE(game->spinnerShown());
    if (PopMsg::getInstance().isShown()) press(PopMsg::getInstance().okBtn());
    if (!r.counted) {
      // Liked again: the vote goes out again, but the like's hearts came with the first touch.
      const std::size_t votes = sent("vote").size();
      const int flown = played("SOUND_HEART");
      // Scripts the same outcome again, so the second attempt is also turned down and the entry
      // stays votable.
      r.server(idx);
      press(*entry(0).likeBtn());
      EXPECT_EQ(sent("vote").size(), votes + 1);
      EXPECT_EQ(played("SOUND_HEART"), flown);
      advance(0.1);
      if (PopMsg::getInstance().isShown()) press(PopMsg::getInstance().okBtn());
    }
    // The next list shows the like as the run remembers it.
    go("boardToGame");
    // The server's list has not changed, so the done state after this new visit can only come from
    // what the manager remembers.
    enterBoard();
    EXPECT_EQ(entry(0).voteState(), r.counted ? BoardMgr::VOTE_DONE : BoardMgr::VOTE_READY);
    go("boardToGame");
  }
  // Three of the entries were voted on twice without success; only the accepted vote is in the
  // number.
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 1);
}

TEST_F(Board, RemovingAnOwnEntryRedrawsThePageWithoutDownloadingIt) {
  struct Row {
    const char* errcode;
    int left;
  };
  // The refusal comes first and must leave both entries in place; the accepted removal then leaves
  // one.
  for (const Row& r : {Row{"NOT_OWNER", 2}, Row{"TRUE", 1}}) {
    SCOPED_TRACE(r.errcode);
    answerList(json::array({row(5, "my-device"), row(6, "my-device")}), 2);
    enterBoard();
    choose(BoardMgr::ORDER_MY_DB);
    advance(1);  // the root's own chance after the change has passed
    // Taken once the screen has settled, so any later difference comes from the removal alone.
    const std::size_t lists = sent("list_cook").size(), banners = ads.fullBanners.size();
    answer("remove", r.errcode, {{"idx", 5}});
    // The button only raises a question; the player has to confirm it with the yes button before
    // the entry is given up.
    press(*entry(0).remBtn());
    EXPECT_EQ(shownMessage(), "contest_remove");
    press(PopMsg::getInstance().yesBtn());
    advance(0.1);
    EXPECT_EQ(sent("remove").back()["idx"], 5);
    EXPECT_EQ(sent("remove").back()["id"], "my-device");
    EXPECT_EQ(shownEntries(), r.left);
    // The page is redrawn from the list already in memory, so no further list request may go out.
    EXPECT_EQ(sent("list_cook").size(), lists);
    // A redrawn page is not the first list of the visit: the interstitial gets its chance.
    EXPECT_EQ(ads.fullBanners.size(), banners + (r.left == 1 ? 1 : 0));
    if (r.left == 1) {
      // The second entry moves up into the place of the removed one.
      EXPECT_EQ(entry(0).getData()->idx(), 6);
    }
    go("boardToGame");
  }
}

TEST_F(Board, PagesAreTurnedByATapAndEveryListAfterTheFirstGivesAnInterstitialAChance) {
  answerList(page(1), 25);
  enterBoard();
  EXPECT_TRUE(ads.fullBanners.empty());  // the first list of the visit gives none
  advance(1);                            // the root's chance after the change
  const std::size_t banners = ads.fullBanners.size();
  // 25 entries at ten a page give three buttons.
  ASSERT_EQ(shownPages(), 3);
  const int clicks = played("SOUND_BTN_CLICK");

  touchCentre(*board().pages()[0]);  // the current page
  EXPECT_EQ(sent("list_cook").size(), 1u);
  EXPECT_EQ(played("SOUND_BTN_CLICK"), clicks);
  touchCentre(*board().pages()[2], 6, 0);  // moved along the row: a drag
  EXPECT_EQ(sent("list_cook").size(), 1u);
  // In a straight line this is 5 px, since 4 across and 3 down make 5, so a limit on the whole
  // distance would take it for a drag.
  touchCentre(*board().pages()[2], 4, 3);  // less than 5 px along the row: a tap
  advance(0.1);
  ASSERT_EQ(sent("list_cook").size(), 2u);
  // Page 2, counted from 0, starts after two pages of ten entries, so its offset is 20.
  EXPECT_EQ(sent("list_cook")[1]["sidx"], 20);
  EXPECT_EQ(played("SOUND_BTN_CLICK"), clicks + 1);
  EXPECT_EQ(board().currentPage(), 2);
  EXPECT_TRUE(board().pages()[2]->isActive());
  EXPECT_FALSE(board().pages()[0]->isActive());
  EXPECT_EQ(ads.fullBanners.size(), banners + 1);
}

TEST_F(Board, TheDropDownSendsOnlyForAnotherOrderAndTheOrderChangesWhenItsListArrives) {
  answerList(page(1), 10);
  enterBoard();
  press(*board().orderMainBtn());
  ASSERT_TRUE(board().dropDownOpen());
  auto atlas = Assets::getBoard();
  // Button 2 stands for the order on show and has the picture for the selected state; the others
  // have the plain one.
  EXPECT_EQ(board().orderBtns()[2]->upState(), atlas->getTexture(InBoard::orderPicture(2, true)));
  EXPECT_EQ(board().orderBtns()[3]->upState(), atlas->getTexture(InBoard::orderPicture(3, false)));
  // Picking the order already shown closes the drop-down and sends nothing, so the request count
  // stays at 1.
  press(*board().orderBtns()[2]);
  EXPECT_FALSE(board().dropDownOpen());
  EXPECT_EQ(sent("list_cook").size(), 1u);

  press(*board().orderMainBtn());
  press(*board().orderBtns()[3]);
  EXPECT_EQ(sent("list_cook").back()["lType"], 3);
  EXPECT_EQ(board().getNowType(), BoardMgr::ORDER_TIME);  // until the list arrives
  // The scripted reply is delivered only as the clock moves on, which is what lets the line above
  // see the state in between.
  advance(0.1);
  EXPECT_EQ(board().getNowType(), 3);
  EXPECT_EQ(board().orderMainBtn()->upState(), atlas->getTexture(InBoard::mainOrderPicture(3)));
}

TEST_F(Board, TheDevicesOwnDishPhotosShowNewestFirstWithoutButtons) {
  // Two of the four must be left out, one for its KING prefix and one for its png ending. Both
  // carry 200, so if listed they would stand between 300 and 100 and break the order.
  for (const char* name : {"FOOD_100.jpg", "FOOD_300.jpg", "KING_200.jpg", "FOOD_200.png"}) {
    auto file = storage->sdcardFile(std::string(PhotoFolder::PATH) + name);
    ASSERT_TRUE(file);
    ASSERT_TRUE(storage->makeDirs(file->parent_path()));
    ASSERT_TRUE(storage->writeBytes(*file, png));
  }
  // The photo files carry no nickname, so the entries show the player's own.
  data().setNick("Zelu");
  answerList(page(1), 10);
  enterBoard();
  choose(BoardMgr::ORDER_MY_LOCAL);
  EXPECT_EQ(sent("list_cook").size(), 1u);  // read from the device, not asked of the server
  ASSERT_EQ(shownEntries(), 2);
  EXPECT_NE(entry(0).pictureUrl().find("FOOD_300.jpg"), std::string::npos);
  // rfind with position 0 looks only at the start of the string, so this tests the prefix.
  EXPECT_EQ(entry(0).pictureUrl().rfind("file://", 0), 0u);
  EXPECT_NE(entry(1).pictureUrl().find("FOOD_100.jpg"), std::string::npos);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(entry(i).dateText()->text(), "");
    EXPECT_EQ(entry(i).nickText()->text(), "NICK: Zelu");
    EXPECT_EQ(entry(i).countText()->text(), "LIKE: 0");
    EXPECT_FALSE(entry(i).likeBtn()->visible);
    EXPECT_FALSE(entry(i).remBtn()->visible);
  }
}

TEST_F(Board, PhotosComeFromTheContestServerAndANameThatIsNoPlainFileNameIsNeverAsked) {
  json rows = json::array({row(1, "a"), row(2, "b")});
  // The name climbs out of the photo folder. The entry must then have an empty address and keep
  // the default picture, and the request count shows that only the first photo was asked for.
  rows[1]["filename"] = "../../android/vz/secret.jpg";
  answerList(rows, 2);
  enterBoard();
  EXPECT_EQ(entry(0).pictureUrl(), std::string(PHOTOS) + "vz_1.jpg");
  EXPECT_EQ(entry(1).pictureUrl(), "");
  EXPECT_EQ(web->sentTo(PHOTOS).size(), 1u);
  EXPECT_EQ(entry(1).picture()->texture(), Assets::getBoard()->getTexture("defaultImg0000"));
  EXPECT_NE(entry(0).picture()->texture(), Assets::getBoard()->getTexture("defaultImg0000"));  // arrived
}

TEST_F(Board, AListThatFailsOrIsNotJsonLeavesTheBoardEmptyAndTheGameGoesOn) {
  // A failed request and an unreadable reply must end alike. The second round also proves that the
  // board can be entered again after the first failure.
  for (bool notJson : {false, true}) {
    SCOPED_TRACE(notJson);
    notJson ? answerNotJson("list_cook") : answerFailure("list_cook");
    enterBoard();
    EXPECT_EQ(shownMessage(), "network_err_continue");
    EXPECT_FALSE(game->spinnerShown());
    EXPECT_EQ(shownEntries(), 0);
    press(PopMsg::getInstance().okBtn());
    press(*board().backBtn());
    // Gives the way back enough time to finish before the screen's name is read.
    advance(2);
    EXPECT_EQ(game->getNowScreen(), "Game");
  }
}

TEST_F(Board, LeavingReleasesTheContentAndTheNextEntryShowsTheNewest) {
  answerList(page(1), 10);
  enterBoard();
  EXPECT_EQ(board().deadline()->text(), data().getRankLimitTime());
  // Another order than the first one is chosen, so that the return to ORDER_TIME at the next visit
  // is a real change.
  choose(BoardMgr::ORDER_VOTE);
  ASSERT_EQ(board().getNowType(), BoardMgr::ORDER_VOTE);
  press(*board().backBtn());
  EXPECT_EQ(played("SOUND_BTN_CLICK") > 0, true);
  advance(0.5);
  EXPECT_EQ(game->getNowScreen(), "Game");
  // Leaving the board drops its children and its texture atlas as well, so the next entry has to
  // build everything again.
  EXPECT_FALSE(board().built());
  EXPECT_EQ(board().numChildren(), 0);
  EXPECT_FALSE(Assets::isBuilt("getBoard"));
  enterBoard();
  EXPECT_EQ(board().getNowType(), BoardMgr::ORDER_TIME);
  EXPECT_EQ(sent("list_cook").back()["lType"], BoardMgr::ORDER_TIME);
  // Building the content a second time must not have logged any trouble with the assets.
  EXPECT_TRUE(log.of("asset").empty());
}

TEST(BoardTexts, TheDeadlineHasAKoreanPrefixOnly) {
  // The language is a global shared with other tests. It is put back at the end, and since EXPECT
  // does not leave the function on a failure, that line is reached.
  const std::string saved = Main::LANG;
  for (const auto& [lang, text] : {std::pair<std::string, std::string>{"ko", "요리왕 마감\n3시간 남음"},
                                   {"en", "3시간 남음"},
                                   {"ja", "3시간 남음"}}) {
    Main::LANG = lang;
    // For "ko" the remaining time goes on a second line below the prefix; for the other two
    // languages the text comes back unchanged.
    EXPECT_EQ(InBoard::deadlineText("3시간 남음"), text) << lang;
  }
  Main::LANG = saved;
}

}  // namespace
}  // namespace game::testing
