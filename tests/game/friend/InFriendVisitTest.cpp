// What a friend's kitchen visit reports to the server, and when.

#include <gtest/gtest.h>

#include <optional>

#include "game/screens/InFriendVisit.h"

namespace game::testing {
namespace {

using Report = InFriendVisit::Report;

// Taking a report also uses it up, so each row asks twice and the second answer must be empty. A
// visit with nothing to tell gives no report at all, rather than one with zeros.
TEST(FriendVisitReport, OneReportForWhatTheVisitDid) {
  struct Row {
    const char* what;
    bool fromRanking;
    int dishes, washes;
    bool like;
    std::optional<Report> report;
  };
  // With 2 dishes and 6 washes, the last four calls find nothing left and the report says 2. In
  // the ranking row the 5 dishes passed in are ignored and the like is refused, so nothing remains
  // to report.
  const Row rows[] = {
      {"three washes, no like", false, 4, 3, false, Report{77, 3, 0}},
      {"a like alone", false, 2, 0, true, Report{77, 0, 1}},
      {"both", false, 5, 5, true, Report{77, 5, 1}},
      {"nothing done", false, 3, 0, false, std::nullopt},
      {"more washes than dishes count the dishes", false, 2, 6, false, Report{77, 2, 0}},
      {"from the ranking: nothing to like or wash", true, 5, 3, true, std::nullopt},
  };
  for (const Row& row : rows) {
    InFriendVisit visit;
    visit.open(77, row.fromRanking, row.dishes);
    for (int i = 0; i < row.washes; ++i) visit.wash();
    if (row.like) visit.like();
    EXPECT_EQ(visit.takeReport(), row.report) << row.what;
    EXPECT_EQ(visit.takeReport(), std::nullopt) << row.what << ": a second report";
  }
}

TEST(FriendVisitReport, AVisitThatStaysAfterItsReportSendsOnlyWhatIsNew) {
  InFriendVisit visit;
  visit.open(9, false, 4);
  visit.wash();
  visit.like();
  EXPECT_EQ(visit.takeReport(), (Report{9, 1, 1}));  // "next", and the batch came back empty
  // The report clears what is pending, not the fact that the like was given, so a second like in
  // the same visit is still refused.
  EXPECT_FALSE(visit.like());
  EXPECT_EQ(visit.takeReport(), std::nullopt);  // back: nothing new
  visit.wash();
  visit.wash();
  // Three dishes were washed in all, but one was already reported, so this holds 2 washes and no
  // like; sending totals would count the first wash and the like twice.
  EXPECT_EQ(visit.takeReport(), (Report{9, 2, 0}));
  visit.open(10, false, 1);  // the next kitchen starts afresh
  EXPECT_TRUE(visit.likeFlag());
  EXPECT_EQ(visit.dishesWashed(), 0);
  EXPECT_EQ(visit.takeReport(), std::nullopt);
}

TEST(FriendVisitReport, ARandomKitchenHasUpToFiveDishes) {
  // Below 0.6 the first decimal of the draw is the count, as 0.35 gives 3; from 0.6 upwards there
  // are no dishes. The pairs 0.09 and 0.1, and 0.59 and 0.6, pin down the edges.
  const std::pair<double, int> rows[] = {{0.0, 0},  {0.09, 0}, {0.1, 1}, {0.35, 3},
                                         {0.59, 5}, {0.6, 0},  {0.99, 0}};
  for (auto [r, dishes] : rows) EXPECT_EQ(InFriendVisit::dishesFor(r), dishes) << r;
  InFriendVisit visit;
  visit.open(1, true, 5);
  EXPECT_EQ(visit.dishesLeft(), 0);
  EXPECT_FALSE(visit.likeFlag());
  EXPECT_FALSE(visit.wash());
  EXPECT_FALSE(visit.like());
}

}  // namespace
}  // namespace game::testing
