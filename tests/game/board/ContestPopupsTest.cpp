// The random vote, the contest winner and the kitchen ranking, opened by key through the root.

#include <gtest/gtest.h>

#include <string>

#include "game/Assets.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/objects/NumObj.h"
#include "game/ui/PopHouseRank.h"
#include "game/ui/PopHouseRankObj.h"
#include "game/ui/PopKing.h"
#include "game/ui/PopRandVote.h"
#include "game/util/LoadImage.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "tests/game/board/BoardFixture.h"

namespace game::testing {
namespace {

// ---- the random vote ------------------------------------------------------------------------------

class RandVote : public BoardFixture {
 protected:
  // Casting to a reference makes a popup of another class throw std::bad_cast here, so no test
  // goes on with a null pointer.
  PopRandVote& vote() { return dynamic_cast<PopRandVote&>(*game->getPopup("PopRandVote")); }
  // The entries keep idx 7 and 8 in this order, so position 0 in the popup is 7 and position 1 is
  // 8. Only their like counts vary.
  void answerPair(int vote0, int vote1) {
    json a = row(7, "x", vote0), b = row(8, "y", vote1);
    answer("select_rand", "TRUE", {{"cnt", 2}, {"select", {a, b}}});
  }
  // The 0.4 s on the test clock let the scripted reply be handled and the popup reach its open
  // state, which the tests need before they press its buttons.
  void open() {
    game->showCustomPopup("randvote");
    advance(0.4);
  }
};

// Likes entry 1 with four different counts and follows the popup through the reply, the waiting
// time and the closing. The loop reuses the popup, so each round must end with it hidden.
TEST_F(RandVote, AnAcceptedLikeShowsBothCountsAndClosesThreeSecondsLater) {
  struct Row {
    int before, shown, plate;
  };
  // The shown count is the old one plus the new like. The plate follows its digits: 10 has two and
  // gives frame 2, 999 gives 3, and the five digits of 10001 still give 4.
  for (const Row& r : {Row{9, 10, 2}, Row{0, 1, 1}, Row{998, 999, 3}, Row{10000, 10001, 4}}) {
    SCOPED_TRACE(r.before);
    answerPair(5, r.before);
    answer("rand_vote", "TRUE", {{"idx", 8}});
    open();
    ASSERT_TRUE(vote().isOpen());
    EXPECT_EQ(sent("select_rand").back()["id"], "my-device");
    EXPECT_EQ(vote().nick(1)->text(), "nick8");
    EXPECT_TRUE(vote().likeBtn(1)->visible);
    EXPECT_FALSE(vote().count(1)->visible);
    // The entry's own photo has replaced the default picture by now.
    EXPECT_EQ(vote().photo(1)->texture() == Assets::getPopup()->getTexture("imgDefaultBg0000"), false);
    // Sounds add up over the rounds of the loop, so only the difference from this number says what
    // the press did.
    const int hearts = played("SOUND_HEART");
    press(*vote().likeBtn(1));
    EXPECT_EQ(played("SOUND_HEART"), hearts + 1);
    EXPECT_EQ(sent("rand_vote").back()["idx"], 8);
    advance(0.1);
    EXPECT_EQ(vote().liked(), 1);
    EXPECT_TRUE(vote().likeShownDone(1));
    EXPECT_FALSE(vote().likeShownDone(0));
    EXPECT_EQ(vote().count(1)->num(), r.shown);
    // The accepted like uncovers both counts, but only the liked entry's goes up; the other keeps
    // the 5 from the list.
    EXPECT_EQ(vote().count(0)->num(), 5);
    EXPECT_EQ(vote().plate(1)->currentFrame(), r.plate);
    EXPECT_EQ(vote().plate(0)->currentFrame(), 1);
    // After an accepted like neither the like buttons nor the close button answer, so no second
    // like can go out and the popup closes by its own timer.
    EXPECT_FALSE(vote().likesAnswer());
    EXPECT_FALSE(vote().closeAnswers());
    // With the 0.1 s above this makes 2.9 s after the press, just before the limit.
    advance(2.8);
    EXPECT_TRUE(vote().isOpen());
    advance(0.2);  // 3 s after the reply: closing
    EXPECT_FALSE(vote().isOpen());
    // isOpen turns false when the closing starts, while visible stays true until its motion has
    // ended.
    advance(0.35);
    EXPECT_FALSE(vote().visible);
  }
  EXPECT_EQ(BoardMgr::getInstance().getVoteNum(), 0);  // random likes are not the board's
}

TEST_F(RandVote, ARefusedOrFailedLikeLeavesBothEntriesVotable) {
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    answerPair(5, 6);
    // The first round gets a readable reply with another errcode, the second no usable reply at
    // all. Only the second puts up a message, as checked below.
    k == 0 ? answer("rand_vote", "NO_ENTRY") : answerFailure("rand_vote");
    open();
    const int hearts = played("SOUND_HEART");
    press(*vote().likeBtn(0));
    advance(0.1);
    EXPECT_EQ(played("SOUND_HEART"), hearts + 1);
    EXPECT_EQ(vote().liked(), -1);
    EXPECT_FALSE(vote().likeShownDone(0));
    EXPECT_FALSE(vote().count(0)->visible);
    EXPECT_TRUE(vote().likesAnswer());
    EXPECT_TRUE(vote().closeAnswers());
    EXPECT_EQ(shownMessage(), k == 0 ? "" : "network_err_continue");
    if (PopMsg::getInstance().isShown()) press(PopMsg::getInstance().okBtn());
    // Longer than the 3 s after which an accepted like closes the popup, so a timer started by
    // mistake would show here.
    advance(4);
    EXPECT_TRUE(vote().isOpen());  // no closing of its own
    // Scripts a new reply for the same entry, to prove that the failed attempt did not use up its
    // like.
    answer("rand_vote", "TRUE", {{"idx", 7}});
    const int flown = played("SOUND_HEART");
    press(*vote().likeBtn(0));
    EXPECT_EQ(played("SOUND_HEART"), flown);  // the like's hearts came with the first touch only
    advance(0.1);
    EXPECT_EQ(vote().count(0)->num(), 6);
    // 3.6 s after the press in all, enough for the 3 s of waiting and the closing motion that
    // follows.
    advance(3.5);
    EXPECT_FALSE(vote().visible);
  }
}

// Three replies that give no pair to vote on. The popup still opens, with a message over it, and
// can be left only by its close button.
TEST_F(RandVote, TooFewEntriesOrABadReplyLeaveOnlyTheCloseButton) {
  struct Row {
    const char* what;
    std::function<void()> server;
    const char* message;
  };
  const Row table[] = {
      {"one entry",
       [this] {
         answer("select_rand", "TRUE", {{"cnt", 1}, {"select", {row(7, "x")}}});
       },
       "select_no_data"},
      {"pair of non-objects",
       [this] {
         // The count says 2 but the elements are plain numbers, so a check of cnt alone would let
         // this pair through.
         answer("select_rand", "TRUE", {{"cnt", 2}, {"select", {1, 2}}});
       },
       "select_no_data"},
      {"not json", [this] { answerNotJson("select_rand"); }, "network_err_continue"},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.what);
    // The reply has to be scripted before the popup opens, because opening it is what sends
    // select_rand.
    r.server();
    open();
    EXPECT_EQ(shownMessage(), r.message);
    press(PopMsg::getInstance().okBtn());
    EXPECT_TRUE(vote().isOpen());
    EXPECT_FALSE(vote().likeBtn(0)->visible);
    EXPECT_FALSE(vote().nick(0)->visible);
    EXPECT_FALSE(vote().likesAnswer());
    EXPECT_TRUE(vote().closeAnswers());
    const int closes = played("SOUND_POP_CLOSE");
    press(*vote().closeBtn());
    EXPECT_EQ(played("SOUND_POP_CLOSE"), closes + 1);
    advance(0.4);
    EXPECT_FALSE(vote().visible);
  }
}

// ---- the contest winner ---------------------------------------------------------------------------

class King : public BoardFixture {
 protected:
  PopKing& king() { return dynamic_cast<PopKing&>(*game->getPopup("PopKing")); }
  // Only the nickname and the picture's file name matter to these tests, so the other fields are
  // fixed.
  static BoardData winner(const std::string& nick, const std::string& file = "vz_9.jpg") {
    return BoardData(9, "w", nick, file, 40, "2026-12-26");
  }
  // Reads the latest play of the track. The music must have been started before, since back() on
  // an empty list is undefined.
  double musicVolume() const { return sounds->playsOf("music0").back().volume; }
  int kingFiles() const { return static_cast<int>(PhotoFolder::list(PhotoFolder::KING).size()); }
};

TEST_F(King, OpensWithTheNicknameLowersTheMusicAndSavesAFileAtEachCameraTapOnceThePhotoArrived) {
  // Started first so that there is a playing track whose volume the popup can lower and later
  // restore.
  SoundMgr::getInstance().playMusic(SoundMgr::BGM0);
  game->showCustomPopup("king", winner("Champion"));
  ASSERT_TRUE(king().visible);
  EXPECT_EQ(king().nick()->text(), "Champion");  // at once
  EXPECT_FALSE(king().photoArrived());
  EXPECT_DOUBLE_EQ(musicVolume(), PopKing::LOWERED_MUSIC);
  EXPECT_EQ(played("SOUND_WIN0"), 1);
  EXPECT_EQ(played("SOUND_WIN1"), 1);
  press(*king().cameraBtn());  // before the photo: nothing
  EXPECT_EQ(kingFiles(), 0);
  EXPECT_EQ(played("SOUND_CAMERA"), 0);
  advance(0.1);
  ASSERT_TRUE(king().photoArrived());
  // Sampled after the photo arrived; the larger angle half a second later shows that the light
  // keeps turning.
  const float turned = king().light()->rotation;
  advance(0.5);
  EXPECT_GT(king().light()->rotation, turned);
  // Counting after each tap would reveal a second picture that overwrote the first: the count
  // would stay at 1.
  for (int tap = 1; tap <= 2; ++tap) {
    press(*king().cameraBtn());
    advance(0.01);
    EXPECT_EQ(kingFiles(), tap);
  }
  EXPECT_EQ(played("SOUND_CAMERA"), 2);
  press(*king().closeBtn());
  // The volume is back at the press itself, before the closing motion has run.
  EXPECT_DOUBLE_EQ(musicVolume(), 1);
  advance(0.35);
  EXPECT_FALSE(king().visible);
  EXPECT_EQ(king().numChildren(), 0);  // everything released
}

// The first winner's photo arrives before the second opening, so a nickname, picture or arrived
// flag carried over from it would show in the checks below.
TEST_F(King, EveryOpeningBuildsItsContentAnewAndABadPhotoNameLeavesTheDefault) {
  game->showCustomPopup("king", winner("First"));
  advance(0.1);
  ASSERT_TRUE(king().photoArrived());
  press(*king().closeBtn());
  advance(0.35);
  // A name with path parts must not become a request: the count of photo downloads below stays at
  // the one made for the first winner.
  game->showCustomPopup("king", winner("Second", "../../etc/passwd"));
  advance(0.1);
  EXPECT_EQ(king().nick()->text(), "Second");
  EXPECT_FALSE(king().photoArrived());
  EXPECT_EQ(king().picture()->texture(), Assets::getPopup()->getTexture("popInBg0000"));
  EXPECT_EQ(web->sentTo(PHOTOS).size(), 1u);
  // No photo arrived for this winner, so the camera button saves nothing, just as before an
  // arrival.
  press(*king().cameraBtn());
  EXPECT_EQ(kingFiles(), 0);
  // A key without a winner's record opens nothing.
  press(*king().closeBtn());
  // The closing motion has to end first, or the popup would still be visible from the previous
  // opening.
  advance(0.35);
  game->showCustomPopup("king");
  EXPECT_FALSE(king().visible);
}

// ---- the kitchen ranking --------------------------------------------------------------------------

class HouseRank : public BoardFixture {
 protected:
  static constexpr const char* THUMBS = "http://contest.test/fileupload/android/vz/thumb/";
  // Every thumbnail address starts with this prefix, so one scripted answer serves the picture for
  // all rows.
  HouseRank() { web->answerPrefix(THUMBS, rt::ScriptedHttpBackend::Answer::reply(png)); }
  PopHouseRank& rank() { return dynamic_cast<PopHouseRank&>(*game->getPopup("PopHouseRank")); }
  // Row 0 is the player's own; the ranked kitchens start at row 1, so here the index equals the
  // place.
  PopHouseRankObj& rowAt(int i) { return *rank().rows()[i]; }
  // Kitchen i has the id "k" plus i and 100 - i likes, so the first has 99; the third has 0, to
  // try the display of no likes. The player's place 12 and 4 likes come apart from the list and do
  // not depend on n.
  void answerRanking(int n) {
    json rows = json::array();
    for (int i = 1; i <= n; ++i)
      rows.push_back({{"id", "k" + std::to_string(i)},
                      {"nick", "kitchen" + std::to_string(i)},
                      {"sdata", ""},
                      {"like_cnt", i == 3 ? 0 : 100 - i}});
    answer("get_house_rank", "TRUE", {{"rank", rows}, {"my_rank", 12}, {"my_like", 4}});
  }
  void open() {
    game->showCustomPopup("houserank");
    advance(0.4);
  }
};

TEST_F(HouseRank, FilledOnceFromTheRankingAndOpenedAgainWithoutNewDownloads) {
  // The request asks for at most 50 rows but this reply holds 70, so the popup itself has to cut
  // the list.
  answerRanking(70);
  open();
  ASSERT_TRUE(rank().isOpen());
  EXPECT_EQ(sent("get_house_rank").size(), 1u);
  EXPECT_EQ(sent("get_house_rank")[0]["max_cnt"], 50);
  EXPECT_TRUE(rowAt(0).own());
  EXPECT_EQ(rowAt(0).place(), 12);
  EXPECT_EQ(rowAt(0).likes(), 4);
  for (int i = 1; i <= PopHouseRank::RANK_MAX; ++i) {
    EXPECT_TRUE(rowAt(i).visible) << i;
    EXPECT_EQ(rowAt(i).place(), i);
  }
  EXPECT_EQ(rowAt(3).likeNum()->num(), 0);
  EXPECT_TRUE(rowAt(3).likeNum()->place(0)->visible);  // 0 likes shows the digit 0
  // The own row takes the first height, so ranked row 7 lies exactly seven heights down.
  EXPECT_EQ(rowAt(7).y, 7 * PopHouseRankObj::rowHeight());
  const std::size_t thumbs = web->sentTo(THUMBS).size();
  // Fifty ranked kitchens and the player's own row make 51 downloads.
  EXPECT_EQ(thumbs, 51u);
  EXPECT_EQ(web->sentTo(std::string(THUMBS) + "C0021/C0021k7.img").size(), 1u);
  press(*rank().closeBtn());
  advance(0.4);
  EXPECT_FALSE(rank().visible);
  open();
  EXPECT_TRUE(rank().isOpen());
  // Neither the thumbnails nor the ranking are asked for again: both counts are the same as before
  // the popup was closed.
  EXPECT_EQ(web->sentTo(THUMBS).size(), thumbs);
  EXPECT_EQ(sent("get_house_rank").size(), 1u);
}

TEST_F(HouseRank, ATapOnAThumbnailVisitsThatKitchenAndADragVisitsNothing) {
  answerRanking(3);
  open();
  // The reply had three kitchens, so the row objects after the third stay hidden.
  EXPECT_FALSE(rowAt(4).visible);
  // A drag of 5 px that starts on a thumbnail scrolls and visits nothing, as does the own row's tap.
  touchCentre(*rowAt(2).tapArea(), 0, 5);
  touchCentre(*rowAt(0).tapArea());
  // As long as the wait after the real visit below, so a change of screen started by either touch
  // would have ended by now.
  advance(0.6);
  EXPECT_TRUE(rank().isOpen());
  EXPECT_NE(game->getNowScreen(), "Friend");
  // One pixel less than the drag above and still a tap. The list scrolls vertically, so the
  // movement along y decides.
  touchCentre(*rowAt(2).tapArea(), 0, 4);
  EXPECT_FALSE(rank().visible);  // gone at once
  advance(0.6);
  EXPECT_EQ(game->getNowScreen(), "Friend");
  // Stops the test here if no friend was set, because the next line dereferences it.
  ASSERT_TRUE(kitchen().friendData());
  EXPECT_EQ(kitchen().friendData()->id(), "k2");
  EXPECT_TRUE(kitchen().fromRanking());
}

TEST_F(HouseRank, AFailedRankingShowsTheOwnRowAlone) {
  // The text cannot be parsed as JSON, so there are no rows to fill in. The network message comes
  // up instead, and after its OK the ranking is not visible.
  answerNotJson("get_house_rank");
  game->showCustomPopup("houserank");
  advance(0.1);
  EXPECT_EQ(shownMessage(), "network_err_continue");
  press(PopMsg::getInstance().okBtn());
  EXPECT_FALSE(rank().visible);
}

}  // namespace
}  // namespace game::testing
