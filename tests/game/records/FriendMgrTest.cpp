// Friend visits from the queue of random kitchens, and the kitchen ranking.

#include <gtest/gtest.h>

#include "tests/game/records/RecordsFixture.h"

namespace game::testing {
namespace {

using json = nlohmann::json;

// The row at position k gets idx 500 + k, so a test can tell from a visit's number which row it
// came from. The like count is text on purpose, as it has to come out as the number 3. An empty
// list of ids still gives a JSON array, since rows starts as one.
json batch(const std::vector<std::string>& ids) {
  json rows = json::array();
  int idx = 500;
  for (const auto& id : ids) {
    rows.push_back({{"idx", idx++}, {"id", id}, {"nick", "n_" + id}, {"sdata", ""}, {"like_cnt", "3"}});
  }
  return {{"info", {{"errcode", "TRUE"}, {"flag", "get_rand_friend"}}}, {"result", {{"list", rows}}}};
}

using FriendMgrTest = RecordsFixture;

// The call to friends() makes the one instance first, so the object on the stack is the second.
// The inner catch checks the text and rethrows, because EXPECT_THROW checks only the type.
TEST_F(FriendMgrTest, SecondInstanceIsRefused) {
  friends();
  EXPECT_THROW(
      {
        try {
          FriendMgr second;
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(FriendMgrTest, ABatchGivesOneVisitNowAndTheRestWithoutRequests) {
  friends().goRandFriend();
  EXPECT_EQ(friendRequests(), 1);
  EXPECT_TRUE(visits().empty());

  // Six rows take idx 500 to 505, and the fixture sets "my-device" as the own id. Five kitchens
  // are left: the first is visited at once and four wait in the queue.
  friends().setRandData(batch({"a", "my-device", "b", "c", "d", "e"}));
  ASSERT_EQ(visits(), std::vector<std::string>{"visit kitchen 500"});
  ASSERT_TRUE(lastVisit());
  EXPECT_EQ(lastVisit()->id(), "a");
  EXPECT_EQ(lastVisit()->like(), 3);

  // Four taps use up the queue, 502 to 505, so the request count stays at 1.
  for (int tap = 0; tap < 4; ++tap) friends().goRandFriend();
  EXPECT_EQ(friendRequests(), 1);
  ASSERT_EQ(visits().size(), 5u);
  EXPECT_EQ(visits()[4], "visit kitchen 505");  // the own kitchen (501) was never queued
  EXPECT_EQ(lastVisit()->id(), "e");

  friends().goRandFriend();
  advance(0.1);  // the first request, never answered, has failed and let the second go out
  EXPECT_EQ(friendRequests(), 2);
  EXPECT_EQ(visits().size(), 5u);
}

TEST_F(FriendMgrTest, BatchesWithoutOtherKitchensVisitNothing) {
  // In turn: own rows only, no rows, a null reply, a reply that is an array, a list that is an
  // object, and rows that are not objects.
  const json replies[] = {batch({"my-device", "my-device"}),
                          batch({}),
                          json(nullptr),
                          json::parse("[1,2]"),
                          json::parse(R"({"result":{"list":{"id":"a"}}})"),
                          json::parse(R"({"result":{"list":[3,"x",null]}})")};
  for (const auto& reply : replies) {
    friends().setRandData(reply);
    EXPECT_TRUE(visits().empty()) << reply.dump();
    EXPECT_EQ(friends().queuedNum(), 0);
  }
  friends().goRandFriend();
  EXPECT_EQ(friendRequests(), 1);
}

// The first call returns null and sends the request. While the answer is awaited the result is an
// empty list, so a repeated call asks for nothing more.
TEST_F(FriendMgrTest, RankingIsFetchedOnceAndPlacesFollowTheRows) {
  EXPECT_EQ(friends().getRankData(), nullptr);
  EXPECT_EQ(rankRequests(), 1);
  const auto* waiting = friends().getRankData();
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->empty());
  EXPECT_EQ(rankRequests(), 1);

  json rows = json::parse(R"([{"id":"x","nick":"top","sdata":"","like_cnt":90,"idx":77},
                              {"id":"y","nick":"mid","like_cnt":"40"}, 5])");
  friends().setRankData(rows, -1, -1);
  EXPECT_EQ(popups, std::vector<std::string>{"houserank"});
  const auto* ranking = friends().getRankData();
  ASSERT_EQ(ranking->size(), 3u);
  // Places count from 1 in row order: the first row's own idx of 77 is ignored, and the bare 5
  // still takes place 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ((*ranking)[i].idx(), i + 1);
  EXPECT_EQ((*ranking)[0].like(), 90);
  EXPECT_EQ((*ranking)[1].like(), 40);
  EXPECT_EQ(rankRequests(), 1);
}

// The steps run on one manager, so each result rests on the step before: {-1, 12} keeps place 7,
// then {3, -1} keeps 12 likes. Zero is a value like others and overwrites.
TEST_F(FriendMgrTest, OwnPlaceAndLikesKeepTheirValueOnMinusOne) {
  struct Case {
    int place, likes, myRank, myLike;
  } steps[] = {{-1, -1, 1, 0}, {7, 40, 7, 40}, {-1, 12, 7, 12}, {3, -1, 3, 12}, {0, 0, 0, 0}};
  for (const auto& s : steps) {
    friends().setRankData(json::array(), s.place, s.likes);
    EXPECT_EQ(friends().getMyRank(), s.myRank) << s.place;
    EXPECT_EQ(friends().getMyLike(), s.myLike) << s.likes;
  }
}

}  // namespace
}  // namespace game::testing
