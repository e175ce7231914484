// The level meter and the reward pickups: how a reward splits into pieces, how the pieces move on the
// virtual clock and how they are collected. A reward is credited and saved as it is launched; the
// pieces only bring it into view on the top bar as they arrive.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/HeartBtn.h"
#include "game/ui/PopupRoot.h"
#include "game/ui/TopInter.h"
#include "runtime/app/Random.h"
#include "runtime/display/Stage.h"
#include "tests/game/support/SavedGold.h"
#include "tests/game/support/SeedWhere.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class RecordingRoot : public PopupRoot {
 public:
  void showCustomPopup(const std::string& key, const std::any& data, const std::any&) override {
    const auto* j = std::any_cast<nlohmann::json>(&data);
    calls.push_back(key + (j ? j->dump() : ""));
  }
  std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string&) override { return nullptr; }
  void showMk() override {}
  void hideMk() override {}
  std::vector<std::string> calls;
};

class HeartBtnTest : public GameHarness {
 protected:
  HeartBtnTest() {
    SoundMgr::getInstance().init();
    app->stage().addChild(bar);
    bar->drawGame();
    bar->init();
  }
  HeartBtn& meter() { return *bar->meter(); }
  HeartMgr& rewards() { return HeartMgr::getInstance(); }
  DataMgr& data() { return DataMgr::getInstance(); }
  int played(const std::string& name) const {
    int n = 0;
    for (const auto& p : sounds->plays()) n += p.sound == name ? 1 : 0;
    return n;
  }
  std::pair<int, int> saved() { return savedGoldAndExp(); }
  void runUntilLanded() {
    for (int i = 0; i < 400 && !allLanded(); ++i) app->runFrames(1);
  }
  bool allLanded() const {
    for (auto& p : bar->meter()->activePieces())
      if (!p->landed()) return false;
    return !bar->meter()->activePieces().empty();
  }
  rt::Point centre(const HeartObj& p) {
    const rt::Rect r = p.shownPicture()->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  RecordingRoot root;
  std::shared_ptr<TopInter> bar = std::make_shared<TopInter>(&root);
};

TEST(HeartBtnSplit, PiecesAddUpToTheAmountWithTheRemainderOnTheLast) {
  struct Case {
    int amount, pieces;
    std::vector<int> values;
  };
  const std::vector<Case> cases{
      {1500, -1, std::vector<int>(20, 75)},
      {310, -1,
       [] {
         std::vector<int> v(19, 15);
         v.push_back(25);
         return v;
       }()},
      {2, -1, {1, 1}},
      {3, 5, {1, 1, 1}},
      {30, 5, {6, 6, 6, 6, 6}},
      {45, 5, {9, 9, 9, 9, 9}},
      {0, -1, {0}},
      {0, 5, {0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeartBtn::splitReward(c.amount, c.pieces), c.values) << c.amount << " in " << c.pieces;
}

TEST_F(HeartBtnTest, ThirtyHeartsGetTheBonusOnlyOnALowSecondDraw) {
  // First draw: the probability test (passes at 1); second: the bonus test.
  seedWhere([] { return rt::random() >= 0 && rt::random() < HeartMgr::RANDOM_MUL; });
  rewards().makeHeart(240, 400, 30, 5);
  ASSERT_EQ(meter().activePieces().size(), 5u);
  for (auto& p : meter().activePieces()) EXPECT_EQ(p->getExp(), 9);
  EXPECT_EQ(meter().activeLabels(HeartObj::HEART).back()->num(), 45);

  seedWhere([] { return rt::random() >= 0 && rt::random() < HeartMgr::RANDOM_MUL; });
  rewards().makeHeart(240, 400, 31, 1);  // above 30: never raised
  EXPECT_EQ(meter().activePieces().back()->getExp(), 31);

  seedWhere([] { return rt::random() >= 0 && rt::random() >= HeartMgr::RANDOM_MUL; });
  rewards().makeHeart(240, 400, 30, 5);
  EXPECT_EQ(meter().activePieces().back()->getExp(), 6);
}

TEST_F(HeartBtnTest, AtTheTopLevelHeartsShowNothingAndGoldStillFlies) {
  data().setExp(DataMgr::LEVEL_EXP.back());
  const int hearts = played("SOUND_HEART");
  rewards().makeHeart(240, 400, 10);
  EXPECT_TRUE(meter().activePieces().empty());
  EXPECT_TRUE(meter().activeLabels(HeartObj::HEART).empty());
  EXPECT_EQ(played("SOUND_HEART"), hearts);
  rewards().makeGold(240, 400, 10);
  EXPECT_EQ(meter().activePieces().size(), 10u);
  EXPECT_EQ(played("SOUND_COIN"), 1);
}

TEST_F(HeartBtnTest, ARewardThatFailsItsProbabilityLaunchesNothing) {
  seedWhere([] { return rt::random() > 0.5; });
  rewards().makeHeart(240, 400, 10, -1, 0.5);
  EXPECT_TRUE(meter().activePieces().empty());
}

// The whole road of a staggered reward on the virtual clock: leave 4 frames apart, land on 560, wait
// 280 frames, fly 0.6 s. The gold is credited and saved at the launch; the counter counts it up as
// each piece arrives, and the arrivals save nothing more.
TEST_F(HeartBtnTest, StaggeredPiecesLandWaitAndCountTheBarUpOneByOne) {
  rewards().makeGold(240, 400, 310);
  EXPECT_EQ(data().getGold(), 310);
  EXPECT_EQ(saved().first, 310);
  EXPECT_EQ(bar->goldNum()->num(), 0);
  EXPECT_EQ(meter().pendingGold(), 310);
  const auto pieces = meter().activePieces();
  ASSERT_EQ(pieces.size(), 20u);
  EXPECT_EQ(meter().freePieces(), 0u);  // 10 made with the meter, 10 added
  std::vector<int> firstMove(20, -1), landedAt(20, -1);
  for (int frame = 1; frame <= 200; ++frame) {
    app->runFrames(1);
    for (size_t i = 0; i < 20; ++i) {
      if (firstMove[i] < 0 && pieces[i]->visible) firstMove[i] = frame;
      if (landedAt[i] < 0 && pieces[i]->landed()) landedAt[i] = frame;
    }
  }
  EXPECT_EQ(firstMove.front(), 1);
  EXPECT_EQ(firstMove[1], 4);
  EXPECT_EQ(firstMove.back(), 76);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_GT(pieces[i]->y, 560) << i;
    EXPECT_LT(pieces[i]->y, 580) << i;
  }
  EXPECT_EQ(bar->goldNum()->num(), 0);

  // The first piece is collected on the 280th frame counted from its landing frame.
  app->runFrames(landedAt[0] + 279 - 200 - 1);
  EXPECT_TRUE(pieces[0]->landed());
  app->runFrames(1);
  EXPECT_TRUE(pieces[0]->flying());
  int frames = 0;
  while (pieces[0]->flying() && frames < 100) app->runFrames(1), ++frames;
  EXPECT_EQ(frames, 36);  // 0.6 s
  EXPECT_NEAR(pieces[0]->x, HeartObj::GOLD_TARGET_X, 0.5);
  EXPECT_NEAR(pieces[0]->y, HeartObj::GOLD_TARGET_Y, 0.5);
  app->advance(TopInter::COUNT_SECONDS);
  EXPECT_GT(bar->goldNum()->num(), 0);
  EXPECT_LE(bar->goldNum()->num(), 310 - meter().pendingGold());  // never what has not landed

  app->advance(3);
  EXPECT_EQ(data().getGold(), 310);
  EXPECT_EQ(saved().first, 310);
  EXPECT_TRUE(meter().activePieces().empty());
  EXPECT_EQ(meter().freePieces(), 20u);
  EXPECT_EQ(meter().pendingGold(), 0);
  EXPECT_EQ(bar->goldNum()->num(), 310);  // each arrival counts the top bar up
}

// Quitting while pieces lie on the floor: the next start reads the whole reward from the save.
TEST_F(HeartBtnTest, QuittingWhilePiecesLieOnTheFloorLosesNothing) {
  seedWhere([] { return rt::random() >= 0 && rt::random() >= HeartMgr::RANDOM_MUL; });
  rewards().makeGold(240, 400, HeartMgr::COOK_GOLD, 5);
  rewards().makeHeart(240, 400, HeartMgr::COOK_HEART, 5);
  runUntilLanded();
  ASSERT_FALSE(meter().activePieces().empty());
  EXPECT_EQ(saved(), std::pair(HeartMgr::COOK_GOLD, HeartMgr::COOK_HEART));
  data().init();  // the next start: a fresh state read from the file
  EXPECT_EQ(data().getGold(), HeartMgr::COOK_GOLD);
  EXPECT_EQ(data().getExp(), HeartMgr::COOK_HEART);
}

TEST_F(HeartBtnTest, UnstaggeredPiecesLeaveAtOnceAndLandBetween440And560) {
  rewards().makeHeart(240, 500, 5, 5, 1, false);
  app->runFrames(1);
  for (auto& p : meter().activePieces()) EXPECT_TRUE(p->visible && p->moveFlag);
  runUntilLanded();
  for (auto& p : meter().activePieces()) {
    EXPECT_GT(p->y, 440);
    EXPECT_LT(p->y, 580);
    EXPECT_LT(p->y - p->bottomY, 20);
    EXPECT_GE(p->bottomY, 440);
    EXPECT_LE(p->bottomY, 560);
  }
}

TEST_F(HeartBtnTest, APieceBelowItsLineRisesFirstAndLandsWhenFallingPastIt) {
  rewards().makeGold(240, 500, 1);
  HeartObj& p = *meter().activePieces().front();
  p.bottomY = 460;
  float highest = p.y;
  for (int i = 0; i < 200 && !p.landed(); ++i) {
    app->runFrames(1);
    highest = std::min(highest, p.y);
  }
  EXPECT_LT(highest, 460);
  EXPECT_TRUE(p.landed());
  EXPECT_GT(p.y, 460);
}

TEST_F(HeartBtnTest, AFingerSlidOverLandedPiecesCollectsEachOne) {
  rewards().makeGold(240, 400, 5, 5, 1, false);
  runUntilLanded();
  const auto pieces = meter().activePieces();
  // A touch that begins off the pieces collects nothing, whatever it crosses.
  app->touches().touchBegan(2, 20, 700);
  app->runFrames(1);
  for (auto& p : pieces) {
    const rt::Point c = centre(*p);
    app->touches().touchMoved(2, c.x, c.y);
    app->runFrames(1);
  }
  app->touches().touchEnded(2, 20, 700);
  app->runFrames(1);
  for (auto& p : pieces) EXPECT_TRUE(p->landed());

  const rt::Point start = centre(*pieces[0]);
  app->touches().touchBegan(1, start.x, start.y);
  app->runFrames(1);
  for (size_t i = 1; i < pieces.size(); ++i) {
    const rt::Point c = centre(*pieces[i]);
    app->touches().touchMoved(1, c.x, c.y);
    app->runFrames(1);
  }
  app->touches().touchEnded(1, start.x, start.y);
  app->runFrames(1);
  for (auto& p : pieces) EXPECT_TRUE(p->flying());
  app->advance(0.7 + TopInter::COUNT_SECONDS);
  EXPECT_EQ(meter().pendingGold(), 0);
  EXPECT_EQ(bar->goldNum()->num(), 5);
}

TEST_F(HeartBtnTest, ATouchOnAMovingPieceCollectsNothing) {
  rewards().makeGold(240, 400, 1);
  app->runFrames(3);
  HeartObj& p = *meter().activePieces().front();
  ASSERT_TRUE(p.moveFlag);
  const rt::Point c = centre(p);
  Finger(*app).tap(c.x, c.y);
  EXPECT_FALSE(p.flying());
  EXPECT_FALSE(p.landed());
}

// The level is reached, its bonus paid and saved and the level sent at the launch; the meter shows the
// new level, and the level-up view opens, when the piece that fills it arrives.
TEST_F(HeartBtnTest, AHeartPieceThatRaisesTheShownLevelOpensTheLevelUpViewAndRedrawsTheMeter) {
  data().setExp(110);
  meter().setStarBtn();
  EXPECT_EQ(meter().levelDigit()->currentFrame(), 0);
  seedWhere([] { return rt::random() >= 0 && rt::random() >= HeartMgr::RANDOM_MUL; });
  rewards().makeHeart(240, 400, 16, 1);
  EXPECT_EQ(data().getExp(), 126);
  EXPECT_EQ(saved(), std::pair(DataMgr::getLevelupBonusGold(1), 126));
  EXPECT_TRUE(rewards().levelUpDue());
  EXPECT_TRUE(root.calls.empty());
  EXPECT_EQ(meter().levelDigit()->currentFrame(), 0);
  app->advance(7);
  EXPECT_EQ(root.calls, std::vector<std::string>{"heart[true]"});
  EXPECT_EQ(played("SOUND_MANY_COIN"), 1);
  EXPECT_EQ(meter().levelDigit()->currentFrame(), 1);
  const rt::Rect fill = *meter().fillBox()->clipRect;
  const float h = meter().fillBox()->getChildAt(0)->height();
  EXPECT_NEAR(fill.height, h * 6 / 320, 0.01);
  EXPECT_NEAR(fill.y, h - h * 6 / 320, 0.01);
}

TEST_F(HeartBtnTest, TheMeterIsFullAtTheTopLevelAndATouchOnItOpensTheNormalView) {
  data().setExp(DataMgr::LEVEL_EXP.back() + 50);
  meter().setStarBtn();
  EXPECT_EQ(meter().levelDigit()->currentFrame(), 5);
  const float h = meter().fillBox()->getChildAt(0)->height();
  EXPECT_FLOAT_EQ(meter().fillBox()->clipRect->height, h);
  const rt::Rect r = meter().meter()->getBounds(nullptr);
  app->touches().touchBegan(1, r.x + r.width / 2, r.y + r.height / 2);
  app->runFrames(1);
  EXPECT_EQ(root.calls, std::vector<std::string>{"heart"});
  app->touches().touchEnded(1, r.x + r.width / 2, r.y + r.height / 2);
  app->runFrames(1);
  EXPECT_EQ(root.calls.size(), 1u);
}

TEST_F(HeartBtnTest, LabelsRiseFadeAndGoBackToTheirPool) {
  rewards().makeGold(240, 400, 50);
  auto label = meter().activeLabels(HeartObj::GOLD).front();
  EXPECT_FLOAT_EQ(label->x, 240 - 96);
  EXPECT_FLOAT_EQ(label->y, 390);
  EXPECT_EQ(meter().freeLabels(HeartObj::GOLD), 4u);
  app->runFrames(10);
  EXPECT_FLOAT_EQ(label->y, 370);
  app->runFrames(40);
  EXPECT_TRUE(meter().activeLabels(HeartObj::GOLD).empty());
  EXPECT_EQ(meter().freeLabels(HeartObj::GOLD), 5u);
  EXPECT_FALSE(label->visible);
  rewards().makeGold(240, 400, 5000);
  EXPECT_FLOAT_EQ(meter().activeLabels(HeartObj::GOLD).front()->x, 240 - 80);
}

// A served cake bursts 300 gold and 30 hearts out of one point: the gold label stands where its amount
// puts it and the hearts' label below it, not printed over it.
TEST_F(HeartBtnTest, TwoRewardsFromOnePointShowTheirLabelsApart) {
  rewards().makeGold(240, 400, 300, 5);
  rewards().makeHeart(240, 400, 30, 5);
  const auto gold = meter().activeLabels(HeartObj::GOLD).front();
  const auto hearts = meter().activeLabels(HeartObj::HEART).front();
  EXPECT_FLOAT_EQ(gold->x, 240 - 80);
  EXPECT_FLOAT_EQ(gold->y, 390);
  EXPECT_FLOAT_EQ(hearts->x, 240 - 96);
  EXPECT_GT(hearts->y, gold->y);
  EXPECT_FALSE(gold->shownBounds(nullptr).intersects(hearts->shownBounds(nullptr)));
  // A label alone keeps its place.
  app->runFrames(60);
  rewards().makeHeart(240, 400, 30, 5);
  EXPECT_FLOAT_EQ(meter().activeLabels(HeartObj::HEART).back()->y, 390);
}

// Leaving a screen: every piece arrives at once, wherever it is, and every label goes.
TEST_F(HeartBtnTest, SettlingArrivesEveryPieceAtOnceAndClearsTheLabels) {
  const int gold = data().getGold(), exp = data().getExp();
  rewards().makeGold(240, 400, 300, 5);
  rewards().makeHeart(240, 400, 5, 5, 1, false);
  app->runFrames(3);  // rising, waiting and falling pieces
  meter().settleAll();
  EXPECT_TRUE(meter().activePieces().empty());
  EXPECT_TRUE(meter().activeLabels(HeartObj::GOLD).empty());
  EXPECT_TRUE(meter().activeLabels(HeartObj::HEART).empty());
  EXPECT_EQ(data().getGold(), gold + 300);
  EXPECT_GE(data().getExp(), exp + 5);
  app->advance(2);  // no flight of theirs is left to arrive again
  EXPECT_EQ(data().getGold(), gold + 300);
}

TEST_F(HeartBtnTest, PiecesGoOnAcrossAStageThatShowsSomethingElse) {
  // The bar stays on the stage whatever screen is shown: a reward left alone still comes into view.
  rewards().makeHeart(240, 400, 5, 5);
  app->stage().addChild(std::make_shared<rt::Sprite>());
  app->advance(8);
  EXPECT_EQ(meter().pendingExp(), 0);
  EXPECT_EQ(meter().shownExp(), data().getExp());
}

// Without a top bar a reward is credited and saved all the same; nothing shows it.
TEST_F(GameHarness, ARewardBeforeTheTopBarIsCreditedAndSavedAtOnce) {
  HeartMgr& h = HeartMgr::getInstance();
  ASSERT_FALSE(h.hasMeter());
  h.makeGold(240, 400, 120, 5);
  h.makeHeart(240, 400, 10);
  EXPECT_EQ(DataMgr::getInstance().getGold(), 120);
  EXPECT_EQ(DataMgr::getInstance().getExp(), 10);
  EXPECT_EQ(savedGoldAndExp(), std::pair(120, 10));
  DataMgr::getInstance().setExp(DataMgr::LEVEL_EXP.back());
  h.makeHeart(240, 400, 10);  // the top level takes no hearts, bar or not
  EXPECT_EQ(DataMgr::getInstance().getExp(), DataMgr::LEVEL_EXP.back());
}

}  // namespace
}  // namespace game::testing
