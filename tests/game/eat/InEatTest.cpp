// The eating screen on the virtual clock: the foods' points and gold, the rotation, bites and their
// marks, taps, the automatic bites, the fever and its drain, the new-record banner, and leaving and
// coming back with a food half eaten or just finished.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/eat/FeverAni.h"
#include "game/eat/ProgressEObj.h"
#include "game/eat/ProgressFObj.h"
#include "game/eat/TouchFoodObj.h"
#include "game/events/NavigationEvent.h"
#include "game/objects/cookCommon/CustomNumObj.h"
#include "game/ui/PopUpgrade.h"
#include "runtime/app/Random.h"
#include "tests/game/eat/EatFixture.h"

namespace game::testing {
namespace {

// Plays the eating screen by calling its bite method directly or by tapping the stage, while the
// virtual clock runs the falls, the automatic bites and the fever drain. A cake's points and gold
// follow from its place in the cooking order and the upgrades bought, and finishing it pays,
// counts it and brings the next about 0.3 s later. Leaving stores an unfinished food in the
// FoodMgr singleton and the next entry takes it up again. Tests that want a fresh food therefore
// set the stored index to -1 between leaving and entering.
class InEatTest : public EatFixture {};

TEST_F(InEatTest, FoodsTakePointsAndGoldByTheirPlaceInTheCookingOrderAndComeInOneShuffledRound) {
  make({3, 1, 0, 5, 2, 4});
  enter();
  const std::vector<int> order{3, 1, 0, 5, 2, 4};
  std::vector<int> round;
  for (int i = 0; i < 12; ++i) {
    const int menu = e().foodIdx();
    // The place is the index in the order of making, not the menu number: menu 5 was made fourth,
    // so it has place 3, 1100 points and 32 gold.
    const int place = static_cast<int>(std::find(order.begin(), order.end(), menu) - order.begin());
    SCOPED_TRACE(menu);
    EXPECT_EQ(e().totalPoints(), 100 * place + 800);
    EXPECT_EQ(e().earnGold(), 10 * place + 2);
    round.push_back(menu);
    finishOne();
  }
  EXPECT_EQ(std::set<int>(round.begin(), round.begin() + 6).size(), 6u) << "all six before a repeat";
  // The order is shuffled once per entry and then repeated, so foods 7 to 12 match foods 1 to 6.
  EXPECT_TRUE(std::equal(round.begin(), round.begin() + 6, round.begin() + 6)) << "then the same order";
  EXPECT_NE(std::find(meter.calls.begin(), meter.calls.end(), "gold 52/5"), meter.calls.end())
      << "the sixth cake pays 50 + 2 in five pieces";

  // A new order at each entry.
  std::set<std::vector<int>> orders;
  for (int visit = 0; visit < 6; ++visit) {
    e().disposeTemporarily();
    // Leaving keeps the food on the plate for the next visit. Clearing the index drops it, so that
    // the new rotation alone decides the order.
    FoodMgr::getInstance().setCurFoodIdx(-1);
    enter();
    orders.insert(e().rotation());
  }
  // Six cakes have 720 orders, so six visits giving the same one would be next to impossible with
  // a working shuffle.
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(InEatTest, OneCakeComesAgainAndAgain) {
  make({2});
  const int before = DataMgr::getInstance().getGold();
  enter();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e().foodIdx(), 2);
    EXPECT_EQ(e().totalPoints(), 800);
    EXPECT_EQ(e().earnGold(), 2);
    finishOne();
  }
  // The small sum is split into two pieces of one gold each, where the 52 of a sixth cake came in
  // five.
  EXPECT_EQ(meter.calls, (std::vector<std::string>{"gold 2/2", "gold 2/2", "gold 2/2"}));
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 3);
  EXPECT_EQ(e().bubbleCount(), 3);
  // Each food's gold is saved with the food counted, while its pieces are still falling.
  DataMgr::getInstance().init(DataMgr::getInstance().getRoot());
  // Initialising the manager again reads back the saved state, so gold still waiting on the
  // falling pieces would be missing here.
  EXPECT_EQ(DataMgr::getInstance().getGold(), before + 3 * 2);
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 3);
}

TEST_F(InEatTest, BiteMarksComeByTheFractionLeftBeforeEachBite) {
  struct Case {
    const char* name;
    std::vector<int> bites;
    std::vector<std::size_t> marksAfter;  // marks drawn after each bite
    bool finished;
  };
  // With 30 a bite, bite 7 starts at 620 (0.775 of 800), bite 12 at 470 (0.5875) and bite 20 at
  // 230 (0.2875). The bites just before them start at 650, 500 and 260, still above the limits.
  // The sets hold 3, 4 and 3 marks, which gives 3, 7 and 10.
  std::vector<std::size_t> taps30(19, 0);  // 30-point bites on 800: set 0 with bite 7, 1 with 12, 2 with 20
  for (std::size_t i = 6; i < taps30.size(); ++i) taps30[i] = i < 11 ? 3 : 7;
  taps30.push_back(10);
  // The fraction is taken before the bite, so a first bite leaves no mark however large it is. In
  // the last case the second bite starts at 0.5, yet three marks are expected and not seven: one
  // bite draws at most one set.
  const Case cases[] = {
      {"taps of 30", std::vector<int>(20, 30), taps30, false},
      {"bites of 500", {500, 500}, {0, 3}, true},
      {"one bite that finishes", {900}, {0}, true},
      {"a big first bite skips a set", {400, 100}, {0, 3}, false},
  };
  make({0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter();
    ASSERT_EQ(e().totalPoints(), 800);
    for (std::size_t i = 0; i < c.bites.size(); ++i) {
      e().chkEat(c.bites[i]);
      // A finishing bite takes the food off the plate, so its marks are not compared; the hidden
      // food is checked below instead.
      if (i + 1 < c.bites.size() || !c.finished) {
        EXPECT_EQ(e().foodObj()->marks().size(), c.marksAfter[i]) << i;
      }
    }
    // The count starts again at each entry: the last case expects 0 although two foods were
    // finished before it.
    EXPECT_EQ(e().foodsFinished(), c.finished ? 1 : 0);
    if (c.finished) {
      EXPECT_FALSE(e().foodObj()->foodShown());
    }
    e().disposeTemporarily();
    FoodMgr::getInstance().setCurFoodIdx(-1);
  }
}

TEST_F(InEatTest, ACriticalBiteDrawsBiggerMarksAndTheNextFoodIsWhole) {
  make({0});
  enter();
  for (int i = 0; i < 6; ++i) e().chkEat(30);
  EXPECT_TRUE(e().foodObj()->marks().empty());
  // 620 of 800 is 0.775, low enough for the first set, whose three marks take the scale of this
  // bite.
  e().chkEat(90, true);  // starts at 620 of 800
  ASSERT_EQ(e().foodObj()->marks().size(), 3u);
  for (const auto& m : e().foodObj()->marks()) EXPECT_FLOAT_EQ(m.scale, TouchFoodObj::CRITICAL_SCALE);
  e().chkEat(100);  // starts at 530: above 0.6
  EXPECT_EQ(e().foodObj()->marks().size(), 3u);
  // 430 of 800 is about 0.54, so the second set adds four marks to the three. The newest is at the
  // end of the list and has the normal scale, while the earlier ones stay as drawn.
  e().chkEat(30);  // starts at 430
  ASSERT_EQ(e().foodObj()->marks().size(), 7u);
  EXPECT_FLOAT_EQ(e().foodObj()->marks().back().scale, 1.f);
  finishOne();
  EXPECT_TRUE(e().foodObj()->marks().empty()) << "the next food comes whole";
  EXPECT_EQ(e().lipStep(), 0);
  EXPECT_EQ(e().foodGauge()->left(), 800);
}

TEST_F(InEatTest, TapsTakeTheTapPowerOnceTapsAreBackAndTheGaugeStopsAtZero) {
  make({0});
  // Critical taps come by chance, so the seed makes the run repeatable. The checks still accept
  // either kind.
  rt::seedRandom(3);
  enter();
  tapAt(240, 500);
  EXPECT_EQ(e().pointsLeft(), 800) << "no tap before 0.3 s";
  advance(0.3);
  ASSERT_TRUE(e().tapsOn());
  int taken = 0;
  for (int i = 0; i < 5; ++i) {
    const int before = e().pointsLeft();
    tapAt(240, 500);
    const int took = before - e().pointsLeft();
    // A critical tap takes three times the normal 30. Even five of them take 450 of the 800, so
    // the food cannot finish inside the loop.
    EXPECT_TRUE(took == 30 || took == 90) << took;
    taken += took;
  }
  EXPECT_EQ(e().foodGauge()->left(), 800 - taken);
  // Each tap plays one of these three sounds, so together they make five.
  EXPECT_EQ(played("SOUND_TOUCH_FOOD0") + played("SOUND_TOUCH_FOOD1") + played("SOUND_CRI_FOOD"), 5);
  const auto shown = std::count_if(e().tapNumbers().begin(), e().tapNumbers().end(),
                                   [](const auto& n) { return n->visible; });
  EXPECT_EQ(shown, 5);
  EXPECT_TRUE(meter.calls.empty()) << "no gold per tap outside a fever";

  e().chkEat(e().pointsLeft() + 500);  // a bite larger than what is left
  // Read at once, before the next food refills the gauge. The excess of 500 is cut off, and the
  // bar is shifted left by its full width, which leaves nothing of it showing.
  EXPECT_EQ(e().foodGauge()->left(), 0);
  EXPECT_FLOAT_EQ(e().foodGauge()->barX(), -e().foodGauge()->barWidth());
}

TEST_F(InEatTest, TheHeroineBitesEveryOneAndAHalfSecondsFromThreeSeconds) {
  make({0});
  enter();
  advance(2.95);
  EXPECT_EQ(e().pointsLeft(), 800);
  advance(0.1);
  // One automatic bite takes 120. They fall at 3.0, 4.5 and 6.0 s, and the clock is read just
  // before or after them.
  EXPECT_EQ(e().pointsLeft(), 680);
  EXPECT_EQ(played("SOUND_AUTO_FOOD"), 1);
  advance(1.5);
  EXPECT_EQ(e().pointsLeft(), 560);
  // The bite at 4.5 s started at 680, which is 0.85 of 800, so it draws nothing. The one at 6.0 s
  // starts at 560, which is 0.7.
  EXPECT_TRUE(e().foodObj()->marks().empty()) << "560 is still above 0.8 before that bite";
  advance(1.5);
  EXPECT_EQ(e().foodObj()->marks().size(), 3u) << "the bite from 560 draws set 0";
}

TEST_F(InEatTest, AnAutomaticBiteThatMeetsTheCatchUpFinishesTheFoodOnce) {
  make({0});
  // The upgrade makes an automatic bite finish a whole cake of 800, so it can end a food that has
  // landed but cannot be tapped yet.
  buy(2, 7);  // 890 points a bite, more than a whole food
  enter();
  ASSERT_EQ(e().zeluPw(), 890);
  advance(2.6);
  // Finished at 2.6 s, so that the next food lands just before the automatic bite due at 3.0 s.
  e().chkEat(e().pointsLeft());
  advance(0.35);  // the next food came at 2.9; taps return at 3.2
  ASSERT_GT(e().pointsLeft(), 0);
  EXPECT_FALSE(e().tapsOn());
  advance(0.1);  // the bite at 3.0 finishes it
  EXPECT_EQ(e().foodsFinished(), 2);
  // Now at 3.25 s, past the 3.2 s at which the food just finished would have given the taps back.
  advance(0.2);
  EXPECT_FALSE(e().tapsOn()) << "the catch-up of a finished food does nothing";
  // The food after it comes at about 3.3 s and gives taps back at about 3.6 s. The next automatic
  // bite is due at 4.5 s, so the counts below cannot grow meanwhile.
  advance(0.5);
  EXPECT_TRUE(e().tapsOn());
  EXPECT_EQ(e().foodsFinished(), 2);
  EXPECT_EQ(goldLaunches(), 2);
  EXPECT_EQ(FoodMgr::getInstance().getTotalFood(), 2);
}

TEST_F(InEatTest, TheTwelfthFoodStartsTheFeverAndEachFeverTapPaysOneGold) {
  make({0});
  enter();
  for (int i = 0; i < 11; ++i) finishOne();
  EXPECT_FALSE(e().feverOn());
  EXPECT_EQ(e().feverGauge()->filled(), 11);
  EXPECT_EQ(e().feverGauge()->steps(), 12);
  EXPECT_FALSE(e().feverGauge()->feverColour());
  EXPECT_FALSE(e().feverBg()->visible);

  // The twelfth finish switches the gauge from 12 filling steps to 300 draining ones within the
  // same call.
  e().chkEat(e().pointsLeft());
  EXPECT_TRUE(e().feverOn());
  EXPECT_EQ(e().feverGauge()->steps(), 300);
  EXPECT_EQ(e().feverGauge()->filled(), 299) << "the first drain step runs at once";
  EXPECT_TRUE(e().feverGauge()->feverColour());
  EXPECT_TRUE(e().feverBg()->visible);
  EXPECT_TRUE(e().feverStar()->isPlaying());
  EXPECT_TRUE(e().feverTxt()->isPlaying());
  EXPECT_EQ(played("SOUND_FEVER"), 1);

  advance(0.65);
  // Drops the gold paid for whole foods, so that the list holds the two taps' gold alone.
  meter.calls.clear();
  const int gold = DataMgr::getInstance().getGold();
  tapAt(240, 500);
  tapAt(240, 500);
  EXPECT_EQ(meter.calls, (std::vector<std::string>{"gold 1/1", "gold 1/1"}));
  EXPECT_EQ(DataMgr::getInstance().getGold(), gold + 2);
  finishOne();
  EXPECT_EQ(e().feverCount(), 12) << "foods of a fever do not count";

  advance(6);  // 300 steps, one a frame
  EXPECT_FALSE(e().feverOn());
  EXPECT_EQ(e().feverCount(), 0);
  EXPECT_EQ(e().feverGauge()->steps(), 12);
  EXPECT_EQ(e().feverGauge()->filled(), 0);
  EXPECT_FALSE(e().feverGauge()->feverColour());
  EXPECT_FALSE(e().feverBg()->visible);
  EXPECT_FALSE(e().feverStar()->isPlaying());
  finishOne();
  // Counting towards the next fever begins again at 1, since the end of the fever set it to 0.
  EXPECT_EQ(e().feverCount(), 1);
}

TEST_F(InEatTest, AFeverLastsItsDrainStepsOneAFrame) {
  struct Case {
    int level;
    int steps;
  };
  make({0});
  for (const Case c : {Case{0, 300}, Case{1, 300}, Case{2, 400}, Case{9, 701}}) {
    SCOPED_TRACE(c.level);
    // Upgrades stay bought from case to case, so only the difference is added: going from level 2
    // to level 9 buys seven.
    buy(3, c.level - DataMgr::getInstance().getEatFeverLevel().level);
    enter();
    for (int i = 0; i < 11; ++i) {
      e().chkEat(e().pointsLeft());
      // The next food must be on the plate before it can be bitten. The taps come back later
      // still, but a direct bite does not wait for them.
      advance(0.35);
    }
    e().chkEat(e().pointsLeft());  // the twelfth starts the fever with its first step
    ASSERT_TRUE(e().feverOn());
    // Count the frames after the first step.
    int frames = 0;
    // The bound ends the loop if a fever should never drain, and the comparison below then fails
    // instead of the test hanging.
    while (e().feverOn() && frames < 5000) {
      app->runFrames(1);
      ++frames;
    }
    EXPECT_EQ(frames + 1, c.steps);  // the step at the start, then one a frame
    e().disposeTemporarily();
    FoodMgr::getInstance().setCurFoodIdx(-1);
  }
}

TEST_F(InEatTest, TheNewRecordBannerComesOnceBetweenTwoEntries) {
  struct Case {
    int registered, count;
    int banners;
  };
  // With 30 registered and 30 eaten, the first finish brings no banner and the second does. With
  // 31 eaten, the first finish brings it and the second adds none.
  for (const Case c : {Case{30, 30, 0}, Case{30, 31, 1}}) {
    SCOPED_TRACE(c.count);
    FoodMgr& food = FoodMgr::getInstance();
    make({0});
    DataMgr::getInstance().setMyCnt(c.registered);
    // Moves the total to exactly the case's count. The first case ends at 32, so the second adds
    // -1 to reach 31.
    food.incTotalFood(c.count - food.getTotalFood());
    // The flag is what holds back a second banner, and the first case leaves it set.
    food.setIsNewRecord(0);
    enter();
    finishOne();
    EXPECT_EQ(alarms(), c.banners);
    EXPECT_EQ(food.getIsNewRecord(), c.banners);
    finishOne();
    EXPECT_EQ(alarms(), 1) << "the next food above the entry brings it, and only once";
    e().disposeTemporarily();
  }
}

TEST_F(InEatTest, AHalfEatenFoodComesBackFirstAtItsPointsLeft) {
  make({0, 1});
  enter();
  const int menu = e().foodIdx();
  // 35 % is 280 points for the cake at place 0 and 315 for the one at place 1. It is reached in
  // one bite from full, which draws no marks.
  const int left = e().totalPoints() * 35 / 100;
  e().chkEat(e().totalPoints() - left);
  EXPECT_TRUE(e().foodObj()->marks().empty());
  e().disposeTemporarily();
  EXPECT_EQ(FoodMgr::getInstance().getCurFoodIdx(), menu);
  EXPECT_EQ(FoodMgr::getInstance().getRemainAmount(), left);

  enter();
  EXPECT_EQ(e().foodIdx(), menu);
  EXPECT_EQ(e().pointsLeft(), left);
  // getFoodAmount gives the extra for the place, 0 or 100 here, on top of the base of 800.
  EXPECT_EQ(e().totalPoints(), 800 + FoodMgr::getInstance().getFoodAmount(menu));
  EXPECT_EQ(e().foodGauge()->left(), left);
  // The returning food goes to the end of the new rotation, so with two cakes the other one is
  // served next.
  EXPECT_EQ(e().rotation().back(), menu);
  // The entry has taken the stored food over, so it is cleared and cannot be restored twice.
  EXPECT_EQ(FoodMgr::getInstance().getCurFoodIdx(), -1);
  EXPECT_TRUE(e().foodObj()->marks().empty());
  // The marks are put back only once the food has come down, not at the entry itself.
  advance(0.35);
  EXPECT_EQ(e().foodObj()->marks().size(), 7u) << "sets 0 and 1 for 35 % left";
  EXPECT_EQ(e().lipStep(), 2);
  finishOne();
  EXPECT_NE(e().foodIdx(), menu) << "then the new rotation";

  // Its points and gold are those of the upgrades of the new visit.
  const int other = e().foodIdx();
  e().chkEat(100);
  e().disposeTemporarily();
  // One level raises the base from 800 to 980 points and the gold from 2 to 4.
  buy(0, 1);
  enter();
  EXPECT_EQ(e().foodIdx(), other);
  // The points left are kept as stored while the total is worked out anew: the cake at place 1
  // comes back with 800 left of 1080.
  EXPECT_EQ(e().pointsLeft(), 800 + FoodMgr::getInstance().getFoodAmount(other) - 100);
  EXPECT_EQ(e().totalPoints(), 980 + FoodMgr::getInstance().getFoodAmount(other));
  EXPECT_EQ(e().earnGold(), 4 + FoodMgr::getInstance().getEarnGold(other));
}

TEST_F(InEatTest, LeavingBetweenAFinishAndTheNextFoodRunsNothingLater) {
  make({0});
  enter();
  advance(0.5);
  e().chkEat(e().pointsLeft());
  // Leaves 0.1 s after the finish, while the next food is still to come.
  advance(0.1);
  e().disposeTemporarily();
  const int falls = played("SOUND_FALL_FOOD"), autos = played("SOUND_AUTO_FOOD");
  // Long enough for the next fall and several automatic bites, had any timer outlived the screen.
  advance(10);
  EXPECT_EQ(played("SOUND_FALL_FOOD"), falls);
  EXPECT_EQ(played("SOUND_AUTO_FOOD"), autos);
  // The gold was paid at the finish, so leaving neither loses it nor pays it again.
  EXPECT_EQ(goldLaunches(), 1);
  // A finished food is not stored, so the next entry starts with a whole one.
  EXPECT_EQ(FoodMgr::getInstance().getCurFoodIdx(), -1);
  EXPECT_EQ(FoodMgr::getInstance().getRemainAmount(), 0);
  EXPECT_FALSE(e().visible);

  enter();
  EXPECT_EQ(e().pointsLeft(), e().totalPoints()) << "a new food";
}

TEST_F(InEatTest, TheBubbleShowsTheCountSmallerForBigCounts) {
  make({0});
  e().showBubble(5);  // not on show: kept for the entry
  EXPECT_EQ(e().bubbleCount(), 5);
  enter();
  struct Case {
    int count;
    float scale;
  };
  // The values sit on both sides of each limit: 1000 is the first count at 0.8 and 10000 the first
  // at 0.6.
  for (const Case c : {Case{999, 1}, Case{1000, 0.8f}, Case{9999, 0.8f}, Case{10000, 0.6f}}) {
    e().showBubble(c.count);
    EXPECT_EQ(e().bubbleCounter()->num(), c.count);
    EXPECT_FLOAT_EQ(e().bubbleCounter()->scaleX, c.scale) << c.count;
  }
}

TEST_F(InEatTest, TheButtonsLeaveOpenTheUpgradesAndAskForTheRanking) {
  make({0});
  std::vector<std::string> changes;
  game->addEventListener(NavigationEvent::CHANGE_SCREEN, this, [&](rt::Event& ev) {
    changes.push_back(static_cast<NavigationEvent&>(ev).params.id);
  });
  enter();
  tap(*e().upgradeBtn());
  EXPECT_TRUE(e().upgradePopup()->isOpen());
  tap(*e().backBtn());  // under the popup's dim: nothing
  EXPECT_TRUE(changes.empty());
  e().upgradePopup()->close();
  // Gives the closing popup time to go, so that the back button can be reached again.
  advance(0.35);
  tap(*e().backBtn());
  // A single entry also shows that the tap made under the popup was dropped and not delivered
  // late.
  EXPECT_EQ(changes, std::vector<std::string>{"eatToGame"});
  tap(*e().rankingBtn());
  EXPECT_EQ(sentActions(*web, "get_rank").size(), 1u) << "the first ask fetches the ranking";
  EXPECT_FALSE(game->getPopup("PopRank")->visible) << "nothing opens before the reply";
}

}  // namespace
}  // namespace game::testing
