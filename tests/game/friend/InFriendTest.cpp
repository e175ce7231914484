// Visits of other players' kitchens through the root: what a visit shows, the like, the dishes, the
// gift box, and the one report of each visit to the server, however the visit ends.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/manager/FriendMgr.h"
#include "game/objects/NickObj.h"
#include "game/objects/NumObj.h"
#include "game/objects/WashDishAni.h"
#include "runtime/app/Random.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "tests/game/shop/ScreenFixture.h"

namespace game::testing {
namespace {

using json = nlohmann::json;

// Neighbouring values differ, so an item applied to the wrong category shows up as a wrong number
// in the checks.
constexpr const char* LOOK = R"({"char":[9,20,5,3,2,4,6],"house":[15,14,13,12]})";

// Visits go through the root and its screen transition rather than straight to the kitchen screen,
// so the tests also cover how one visit replaces another and when its report goes out.
class Kitchen : public ScreenFixture {
 protected:
  /// Visits `data` through the root, with the random draw set so that a random visit has `dishes`.
  void visit(const FriendData& data, bool fromRanking = false, int dishes = 0) {
    // The visit draws its dish count at random, so this looks for a seed whose first draw gives
    // the wanted count. The trial draw has used that number up, hence the second seeding before
    // the visit. The search ends only for a count that dishesFor can return, which is 0 to 5.
    for (std::uint64_t seed = 1;; ++seed) {
      rt::seedRandom(seed);
      if (InFriendVisit::dishesFor(rt::random()) == dishes) {
        rt::seedRandom(seed);
        break;
      }
    }
    game->visitFriend(data, fromRanking);
    // The screen change runs on the virtual clock; 0.6 s takes it past its end, so the checks
    // below see the new visit in place.
    advance(0.6);
    ASSERT_EQ(game->getNowScreen(), "Friend");
    // A visit from the ranking has no dishes, whatever was drawn. For other visits this also
    // proves that the seeded draw was the one the visit used.
    ASSERT_EQ(kitchen().visit().dishesLeft(), fromRanking ? 0 : dishes);
  }
  void leave() {
    press(*kitchen().backBtn());
    advance(0.6);
  }
  /// The visit reports sent so far, as (idx, wash, like).
  std::vector<InFriendVisit::Report> reports() const {
    // A member missing from the request reads as -1, which no expected report contains, so it
    // fails the comparison instead of passing as 0.
    std::vector<InFriendVisit::Report> out;
    for (const json& o : sentActions(*web, "save_fri_like_wash"))
      out.push_back({o.value("idx", -1), o.value("wash", -1), o.value("like", -1)});
    return out;
  }
  // The default of 41 likes makes a single accepted like read as 42.
  static FriendData kitchenOf(int idx, std::string sdata = LOOK, int likes = 41) {
    return FriendData(idx, "dev-" + std::to_string(idx), "cook" + std::to_string(idx), std::move(sdata),
                      likes);
  }
};

TEST_F(Kitchen, ShowsTheFriendsRoomLookNicknameAndLikesAndLeavingGivesTheOwnBack) {
  // The own look differs from both the default and the friend's, so the checks after leaving can
  // tell a true restore from a reset.
  const CharAni::Look own{2, 3, -1, -1, -1, -1, -1};
  FashionSet saved;
  saved.items = own;
  data().setZeluObj(saved);
  visit(kitchenOf(7));
  EXPECT_TRUE(kitchen().visible);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(heroine().shownFashion(c), (CharAni::Look{9, 20, 5, 3, 2, 4, 6}[c]));
  // Dressing the heroine as the friend changes only what is shown. The player's own look must stay
  // readable meanwhile, or the visit would overwrite it.
  EXPECT_EQ(heroine().returnWebObj(), own);
  EXPECT_EQ(heroine().parent(), &kitchen());
  // There is one heroine, moved into the kitchen for the visit. Her child index decides what is
  // drawn in front of her and what behind.
  EXPECT_EQ(kitchen().getChildIndex(&heroine()), 3);
  // A frame number equals the item index: the third house entry, 13, picks the table and the
  // fourth, 12, the carpet.
  EXPECT_EQ(room().tableA()->currentFrame(), 13);
  EXPECT_EQ(room().carpet()->currentFrame(), 12);
  EXPECT_EQ(kitchen().likeNum()->num(), 41);
  EXPECT_TRUE(kitchen().nextBtn()->visible);
  EXPECT_FALSE(kitchen().likeDone());
  EXPECT_FALSE(kitchen().popBox()->visible);
  EXPECT_EQ(ads.fullBanners.size(), 1u);

  leave();
  EXPECT_EQ(game->getNowScreen(), "Game");
  EXPECT_FALSE(kitchen().visible);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(heroine().shownFashion(c), own[c]);
  EXPECT_EQ(room().tableA()->currentFrame(), 3);
  EXPECT_EQ(room().carpet()->currentFrame(), 3);
  // Once the visit is left, the dish animation must no longer be driven by the clock.
  EXPECT_FALSE(kitchen().dishes()->onClock());
}

TEST_F(Kitchen, APlayerWithoutALookOrWithABrokenOneShowsTheDefaults) {
  // In the last row 4 is kept, 99 becomes 0, -7 becomes -1 and the four absent entries become -1.
  // The house array has no third entry, so the table shows item 3 as in the other rows.
  const std::pair<std::string, CharAni::Look> rows[] = {
      {"", CharAni::DEFAULT_LOOK},
      {"{not json", CharAni::DEFAULT_LOOK},
      {R"({"char":[4,99,-7],"house":[1,"x"]})", {4, 0, -1, -1, -1, -1, -1}},
  };
  for (const auto& [sdata, look] : rows) {
    visit(kitchenOf(3, sdata));
    for (int c = 0; c < 7; ++c) EXPECT_EQ(heroine().shownFashion(c), look[c]) << sdata << " " << c;
    EXPECT_EQ(room().tableA()->currentFrame(), 3) << sdata;
    leave();
  }
}

TEST_F(Kitchen, AVisitFromTheRankingCanNeitherBeLikedNorWashedNorReported) {
  visit(kitchenOf(2), true);
  EXPECT_FALSE(kitchen().nextBtn()->visible);
  // The like counts as already given from the start, which is why actLike refuses below and no
  // report arises on leaving.
  EXPECT_TRUE(kitchen().likeDone());
  EXPECT_FALSE(kitchen().likeFlag());
  EXPECT_FALSE(kitchen().actLike(360, 649));
  EXPECT_FALSE(kitchen().dishes()->visible);
  kitchen().washDish();
  EXPECT_EQ(played("SOUND_BUY_ITEM"), 0);
  leave();
  EXPECT_TRUE(reports().empty());
}

TEST_F(Kitchen, LeavingReportsWhatTheVisitDid) {
  struct Row {
    const char* what;
    int washes;
    bool like;
    std::optional<InFriendVisit::Report> report;
  };
  const Row rows[] = {
      {"three washes", 3, false, InFriendVisit::Report{30, 3, 0}},
      {"a like alone", 0, true, InFriendVisit::Report{30, 0, 1}},
      {"nothing", 0, false, std::nullopt},
  };
  // The sound count covers the whole test, not one visit, so the expected number is carried from
  // row to row.
  int likes = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Without this, the report of an earlier row would still be counted in this one.
    web->clearSent();
    // Four dishes leave one over after three washes, so the report must carry the washes done and
    // not the size of the pile.
    visit(kitchenOf(30), false, 4);
    for (int i = 0; i < row.washes; ++i) kitchen().washDish();
    if (row.like) {
      press(*kitchen().likeBtn());
      EXPECT_TRUE(kitchen().likeDone());
      EXPECT_EQ(kitchen().likeNum()->num(), 42);
      press(*kitchen().likeBtn());  // once only
    }
    // Adds 1 only in the row that likes; a second accepted press would make the count one too
    // high.
    EXPECT_EQ(played("SOUND_LIKE"), likes += row.like);
    leave();
    if (row.report)
      EXPECT_EQ(reports(), (std::vector<InFriendVisit::Report>{*row.report}));
    else
      EXPECT_TRUE(reports().empty());
  }
}

TEST_F(Kitchen, DishesAreWashedOneByOneUntilThePileIsGone) {
  visit(kitchenOf(5), false, 2);
  ASSERT_TRUE(kitchen().dishes()->visible);
  EXPECT_EQ(kitchen().dishes()->shownLabel(), "c2");
  EXPECT_FALSE(kitchen().dishes()->fliesShown());
  // A touch that begins on the pile washes one.
  const rt::Point p = kitchen().dishes()->localToGlobal({0, 0});
  // The first wash goes through real touch handling at the pile's own origin, converted to stage
  // coordinates; the later ones call washDish directly.
  finger.tap(p.x, p.y);
  EXPECT_EQ(kitchen().visit().dishesWashed(), 1);
  EXPECT_EQ(kitchen().dishes()->shownLabel(), "c1");
  kitchen().washDish();
  EXPECT_FALSE(kitchen().dishes()->visible);
  kitchen().washDish();  // nothing left
  // Three washes were tried on two dishes: the last one neither counts nor plays the sound.
  EXPECT_EQ(kitchen().visit().dishesWashed(), 2);
  EXPECT_EQ(played("SOUND_BUY_ITEM"), 2);
}

TEST_F(Kitchen, TheGiftBoxOpensOncePerVisit) {
  visit(kitchenOf(8));
  press(*kitchen().boxBtn());
  EXPECT_TRUE(kitchen().boxOpened());
  EXPECT_TRUE(kitchen().popBox()->visible);
  press(*kitchen().boxBtn());
  // The second press on an open box is ignored, so the sound stays at one.
  EXPECT_EQ(played("SOUND_BOX_OPEN"), 1);
  // The like given in the box is the kitchen's like.
  press(*kitchen().popBox()->likeBtn());
  EXPECT_TRUE(kitchen().likeDone());
  EXPECT_EQ(kitchen().likeNum()->num(), 42);
  leave();
  EXPECT_EQ(reports(), (std::vector<InFriendVisit::Report>{{8, 0, 1}}));

  visit(kitchenOf(9));
  EXPECT_FALSE(kitchen().boxOpened());
  EXPECT_FALSE(kitchen().popBox()->visible);
  press(*kitchen().boxBtn());
  // The total is over both visits: one opening in each, since a new visit closes the box again.
  EXPECT_EQ(played("SOUND_BOX_OPEN"), 2);
}

TEST_F(Kitchen, NextWithAnEmptyBatchReportsOnceAndTheVisitStays) {
  // The server answers successfully but with no friend in the list, so there is no kitchen to move
  // on to.
  web->answerPrefix("http://contest.test/android/vz/contest_action",
                    rt::ScriptedHttpBackend::Answer::reply(
                        R"({"info":{"errcode":"TRUE","flag":"get_rand_friend"},"result":{"list":[]}})"));
  visit(kitchenOf(12), false, 3);
  kitchen().washDish();
  press(*kitchen().likeBtn());
  press(*kitchen().nextBtn());
  advance(0.1);
  EXPECT_EQ(sentActions(*web, "get_rand_friend").size(), 1u);
  EXPECT_EQ(game->getNowScreen(), "Friend");
  EXPECT_EQ(kitchen().friendData()->idx(), 12);
  leave();
  // Both "next" and leaving may report, yet the wash and the like appear in one report only,
  // because whatever was sent is not sent again.
  EXPECT_EQ(reports(), (std::vector<InFriendVisit::Report>{{12, 1, 1}}));
}

TEST_F(Kitchen, AKitchenOpenedInPlaceReportsTheVisitItReplaces) {
  visit(kitchenOf(20), false, 3);
  kitchen().washDish();
  kitchen().washDish();
  game->visitFriend(kitchenOf(1), true);  // a row of the kitchen ranking, on this screen
  // Checked before the clock moves: the old visit is reported as soon as the new one is requested,
  // not when the transition ends.
  EXPECT_EQ(reports(), (std::vector<InFriendVisit::Report>{{20, 2, 0}}));
  kitchen().washDish();  // during the transition: no longer counts
  advance(0.6);
  EXPECT_EQ(kitchen().friendData()->idx(), 1);
  EXPECT_TRUE(kitchen().fromRanking());
  EXPECT_FALSE(kitchen().nextBtn()->visible);

  // The next kitchen from the queue, opened from the gift box, once the ranking visit is left.
  FriendMgr::getInstance().setRandData(
      {{"info", {{"errcode", "TRUE"}}},
       {"result", {{"list", json::array({{{"idx", 44}, {"id", "dev-44"}, {"nick", "n"}, {"sdata", ""}}})}}}});
  // Nothing is pressed here: handing over the batch is enough to start the visit to its first
  // entry, and the wait covers the transition.
  advance(0.6);
  EXPECT_EQ(kitchen().friendData()->idx(), 44);
  EXPECT_FALSE(kitchen().fromRanking());
  leave();
  EXPECT_EQ(reports().size(), 1u);  // neither the ranking visit nor an idle one reports
}

}  // namespace
}  // namespace game::testing
