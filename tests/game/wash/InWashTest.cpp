// The washing screen on the virtual clock: scrubbing with real touches on the pad, the foam and the
// bar, the washing's reward and timing, several dishes in a row, the way back to the hub, and leaving
// at the moments where a dish has or has not yet paid.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/objects/cookCommon/ProgressObj.h"
#include "game/screens/InWash.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

struct RecordingMeter : HeartMgr::Meter {
  void showHeart(double, double, int amount, int pieces, bool stagger) override {
    calls.push_back("heart " + std::to_string(amount) + "/" + std::to_string(pieces) +
                    (stagger ? " staggered" : ""));
  }
  void showGold(double, double, int amount, int pieces, bool stagger) override {
    calls.push_back("gold " + std::to_string(amount) + "/" + std::to_string(pieces) +
                    (stagger ? " staggered" : ""));
  }
  void setStarBtn() override {}
  std::vector<std::string> calls;
};

class InWashTest : public FrameFixture {
 protected:
  InWashTest() {
    DataMgr::getInstance().init(game.get());
    FoodMgr::getInstance().init();
    AniMgr::getInstance().initData(AniMgr::CHAR);
    HeartMgr::getInstance().init(&meter);
    game->addEventListener(NavigationEvent::CHANGE_SCREEN, this, [this](rt::Event& e) {
      changes.push_back(static_cast<NavigationEvent&>(e).params.id);
    });
  }
  ~InWashTest() override { HeartMgr::getInstance().init(nullptr); }

  InWash& w() { return *dynamic_cast<InWash*>(game->getScreen("wash")); }
  void enterWith(int dishes) {
    for (int i = 0; i < dishes; ++i) FoodMgr::getInstance().incDishNum();
    w().initialize();
  }
  /// Waits until the pad answers (0.5 s + 0.3 s slide + 0.3 s).
  void padReady() {
    advance(1.15);
    ASSERT_TRUE(w().padLive());
  }
  int foamShown() {
    return static_cast<int>(
        std::count_if(w().foams().begin(), w().foams().end(), [](const auto& f) { return f->visible; }));
  }
  /// One stroke with a real touch: down on the pad, a move to each of `points` (stage), up.
  void stroke(const std::vector<rt::Point>& points) {
    finger.down(w().pad()->x, w().pad()->y);
    for (const rt::Point& p : points) finger.moveTo(p.x, p.y);
    finger.up();
  }
  /// Nine moves over the dish: the first eight uncover 59 spots, the last four more, the 60th among
  /// them (screen and stage coincide).
  static std::vector<rt::Point> scrubPath() {
    return {{150, 480}, {330, 480}, {150, 600}, {330, 600}, {240, 440},
            {240, 650}, {100, 540}, {380, 540}, {240, 540}};
  }
  void scrubAll() { stroke(scrubPath()); }
  int played(const std::string& sound) { return static_cast<int>(sounds->playsOf(sound).size()); }
  bool wentBack() { return std::count(changes.begin(), changes.end(), "washToGame") > 0; }

  RecordingMeter meter;
  std::vector<std::string> changes;
};

TEST_F(InWashTest, WithNoDirtyDishItGoesBackAtOnceAndPaysNothing) {
  enterWith(0);
  advance(0.05);
  EXPECT_TRUE(wentBack());
  EXPECT_TRUE(meter.calls.empty());
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 0);
}

TEST_F(InWashTest, OneDishPaysAtTheWashingAndLeavesEightSecondsLater) {
  enterWith(1);
  EXPECT_FALSE(w().bar()->doneNum() && w().bar()->doneNum()->visible) << "one dish shows no score";
  EXPECT_EQ(w().dish()->currentFrame(), 0);
  padReady();
  scrubAll();
  EXPECT_EQ(w().bar()->count(), InWash::FOAM_COUNT) << "spots past the 60th still count";
  EXPECT_EQ(w().dish()->currentFrame(), 1);
  EXPECT_FALSE(w().padLive());
  EXPECT_TRUE(meter.calls.empty()) << "nothing is paid before the washing starts";

  advance(0.5);
  EXPECT_EQ(meter.calls, (std::vector<std::string>{"gold 100/5", "heart 5/5"}));
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 0);
  // Paid and saved with the dish gone as the washing starts: a fresh start reads all three back.
  DataMgr::getInstance().init(game.get());
  EXPECT_EQ(DataMgr::getInstance().getGold(), HeartMgr::WASH_GOLD);
  EXPECT_EQ(DataMgr::getInstance().getExp(), HeartMgr::WASH_HEART);
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 0);
  EXPECT_EQ(w().washesStarted(), 1);
  EXPECT_FALSE(w().backBtn()->visible) << "the last dish's washing cannot be left";
  EXPECT_EQ(played("SOUND_WASH_WATER_START"), 1);

  advance(7.9);
  EXPECT_FALSE(wentBack());
  advance(0.15);
  EXPECT_TRUE(wentBack());
  EXPECT_EQ(played("SOUND_SCENE_CHANGE"), 1);
  EXPECT_EQ(played("SOUND_WASH_WATER_END"), 1);
}

TEST_F(InWashTest, ThreeDishesCountUpAndFollowEachOther) {
  enterWith(3);
  EXPECT_EQ(w().bar()->target(), 3);
  EXPECT_EQ(w().bar()->done(), 0);
  EXPECT_EQ(played("SOUND_WASH_DISH_IN"), 0) << "the first dish comes in silently";
  for (int dish = 1; dish <= 3; ++dish) {
    SCOPED_TRACE(dish);
    padReady();
    scrubAll();
    advance(0.5);  // the washing starts
    EXPECT_EQ(w().dishCount(), 3 - dish);
    advance(4.4);
    EXPECT_EQ(w().bar()->done(), dish - 1);
    advance(0.15);
    EXPECT_EQ(w().bar()->done(), dish) << "the score rises at 4.5 s";
    if (dish < 3) {
      advance(1.5);  // just past 6 s: the next dish slides in with its sound
      EXPECT_EQ(played("SOUND_WASH_DISH_IN"), dish);
      EXPECT_EQ(w().dish()->currentFrame(), 0);
      EXPECT_EQ(foamShown(), 0);
      EXPECT_FALSE(wentBack());
    }
  }
  advance(3.5);
  EXPECT_TRUE(wentBack());
  EXPECT_EQ(w().washesStarted(), 3);
  EXPECT_EQ(meter.calls.size(), 6u);
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 0);
}

TEST_F(InWashTest, AFastStrokeCountsEverySpotAndStartsTheWashingOnce) {
  enterWith(2);
  padReady();
  std::vector<rt::Point> path = scrubPath();
  const rt::Point last = path.back();
  path.pop_back();
  stroke(path);
  EXPECT_EQ(foamShown(), InWash::T_BAR - 1);
  EXPECT_TRUE(w().padLive());
  stroke({last});
  EXPECT_EQ(foamShown(), InWash::FOAM_COUNT) << "the spots after the 60th in the same move still show";
  EXPECT_EQ(w().bar()->count(), InWash::FOAM_COUNT);
  EXPECT_FALSE(w().padLive());
  advance(0.6);
  EXPECT_EQ(w().washesStarted(), 1);
  EXPECT_EQ(meter.calls.size(), 2u);
}

TEST_F(InWashTest, ThePadAwayFromTheDishUncoversNothingAndTheFirstMovePlaysAScrub) {
  enterWith(1);
  padReady();
  stroke({{w().pad()->x + 200, w().pad()->y - 300}, {470, 50}});
  EXPECT_EQ(foamShown(), 0);
  EXPECT_EQ(w().bar()->count(), 0);
  EXPECT_EQ(w().moveCount(), 2);
  EXPECT_EQ(played("SOUND_HOOK_IN") + played("SOUND_HOOK_OUT"), 1) << "move 1 scrubs, move 2 does not";
  EXPECT_EQ(played("SOUND_TOUCH_MAT"), 1);
  EXPECT_FALSE(w().arrow()->visible);
}

TEST_F(InWashTest, LeavingBeforeTheWashingPaysNothingAndLeavingDuringItKeepsThePay) {
  enterWith(2);
  padReady();
  scrubAll();
  advance(0.3);  // full bar, washing not yet started
  w().disposeTemporarily();
  advance(10);
  EXPECT_TRUE(meter.calls.empty());
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 2);
  EXPECT_FALSE(wentBack());

  w().initialize();
  EXPECT_EQ(w().dishCount(), 2);
  padReady();
  scrubAll();
  advance(0.6);  // washing started: paid and counted
  w().disposeTemporarily();
  advance(10);
  EXPECT_EQ(meter.calls.size(), 2u);
  EXPECT_EQ(FoodMgr::getInstance().getDishNum(), 1);
  EXPECT_FALSE(wentBack()) << "nothing of the sequence runs after leaving";
}

TEST_F(InWashTest, TheBackButtonGoesToTheHub) {
  enterWith(2);
  tap(*w().backBtn());
  EXPECT_TRUE(wentBack());
  EXPECT_EQ(played("SOUND_BTN_CLICK"), 1);
}

}  // namespace
}  // namespace game::testing
