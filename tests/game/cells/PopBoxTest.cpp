#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/PopBox.h"
#include "runtime/app/Random.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Serves for gold and for likes; a like has only a place, so its two numbers are 0.
struct Launch {
  double x, y;
  int amount, pieces;
};

class RecordingMeter : public HeartMgr::Meter {
 public:
  void showHeart(double, double, int, int, bool) override {}
  void showGold(double x, double y, int amount, int pieces, bool) override {
    gold.push_back({x, y, amount, pieces});
  }
  void setStarBtn() override {}
  std::vector<Launch> gold;
};

class Kitchen : public PopBox::Screen {
 public:
  bool likeFlag() const override { return canLike; }
  // Records the call even when it refuses it, so a test can see a press that should not have got
  // through. The first like uses up the permission.
  bool actLike(float x, float y) override {
    likes.push_back({x, y, 0, 0});
    if (!canLike) return false;
    canLike = false;
    return true;
  }
  void nextRandFriend() override { ++nexts; }
  bool canLike = true;
  std::vector<Launch> likes;
  int nexts = 0;
};

class PopBoxTest : public GameHarness {
 protected:
  PopBoxTest() {
    SoundMgr::getInstance().init();
    HeartMgr::getInstance().init(&meter);
  }
  // The manager is a singleton and outlives this fixture, so it must let go of the meter before
  // that member is destroyed.
  ~PopBoxTest() override { HeartMgr::getInstance().init(nullptr); }
  void show() {
    box = std::make_shared<PopBox>(kitchen);
    box->x = 240, box->y = 400;
    app->stage().addChild(box);
  }
  // Opens the box with the draw that `seed` gives; answers that draw.
  double openWithSeed(std::uint64_t seed) {
    // Draws once to learn the number, then seeds again so that init gets the same one. This holds
    // only while the prize is the first thing init draws.
    rt::seedRandom(seed);
    const double r = rt::random();
    rt::seedRandom(seed);
    box->init();
    return r;
  }
  int played(const std::string& name) const { return static_cast<int>(sounds->playsOf(name).size()); }
  void press(rt::Button& button) { finger.tapOn(button); }

  Finger finger{*app};
  RecordingMeter meter;
  Kitchen kitchen;
  std::shared_ptr<PopBox> box;
};

TEST_F(PopBoxTest, DrawPicksTheFirstThresholdAboveR) {
  show();
  struct Case {
    double r;
    int prize;
  };
  // Each threshold belongs to the next prize: 0.00039 gives prize 0, but 0.0004 itself already
  // gives 1. From 0.5594 on there is no prize, which is -1.
  const Case cases[] = {{0, 0},      {0.00039, 0}, {0.0004, 1},  {0.0043, 1}, {0.0044, 2},
                        {0.0153, 2}, {0.0154, 3},  {0.0393, 3},  {0.0394, 4}, {0.1593, 4},
                        {0.1594, 5}, {0.5593, 5},  {0.5594, -1}, {0.99, -1}};
  for (const Case& c : cases) EXPECT_EQ(box->prizeFor(c.r), c.prize) << c.r;
  const double expected[] = {0.0004, 0.0044, 0.0154, 0.0394, 0.1594, 0.5594};
  // The thresholds are compared with a small tolerance, as floating-point values need not match
  // the decimals exactly.
  for (int i = 0; i < PopBox::PRIZE_COUNT; ++i) EXPECT_NEAR(box->thresholds()[i], expected[i], 1e-12);
}

TEST_F(PopBoxTest, EachOpeningPaysTheSeededPrizeOnce) {
  show();
  EXPECT_FALSE(box->visible);
  int good = 0, bad = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    meter.gold.clear();
    const int prize = box->prizeFor(openWithSeed(seed));
    EXPECT_EQ(box->lastPrize(), prize);
    EXPECT_TRUE(box->visible);
    if (prize < 0) {
      ++bad;
      EXPECT_TRUE(meter.gold.empty());
      EXPECT_EQ(box->prizeImg()->currentFrame(), 7);  // English
    } else {
      ++good;
      ASSERT_EQ(meter.gold.size(), 1u);
      EXPECT_EQ(meter.gold[0].x, 240);
      // The gold starts 160 px above the box, which stands at y 400.
      EXPECT_EQ(meter.gold[0].y, 240);
      EXPECT_EQ(meter.gold[0].amount, PopBox::PRIZES[prize].gold);
      EXPECT_EQ(meter.gold[0].pieces, PopBox::PRIZES[prize].pieces);
      EXPECT_EQ(box->prizeImg()->currentFrame(), prize);
    }
    // Closes without waiting for the clock, so the next seed can open the same box at once.
    box->chkHide();
  }
  EXPECT_EQ(played("SOUND_BOX_GOOD"), good);
  EXPECT_EQ(played("SOUND_BOX_BAD"), bad);
  EXPECT_EQ(played("SOUND_POP_OPEN"), 40);
  // Makes sure that the 40 seeds reached both branches; otherwise one half of the checks would
  // never have run.
  EXPECT_GT(good, 0);
  EXPECT_GT(bad, 0);
}

TEST_F(PopBoxTest, NothingShowsTheFrameOfTheLanguage) {
  const std::pair<const char*, int> cases[] = {{"ko", 6}, {"en", 7}, {"ja", 8}};
  for (auto [lang, frame] : cases) {
    Main::LANG = lang;
    show();
    std::uint64_t seed = 1;
    // Looks for the first seed whose draw wins nothing, since only then is the language's frame
    // shown.
    while (true) {
      rt::seedRandom(seed);
      if (box->prizeFor(rt::random()) < 0) break;
      ++seed;
    }
    openWithSeed(seed);
    EXPECT_EQ(box->prizeImg()->currentFrame(), frame) << lang;
    box->removeFromParent(true);
  }
}

TEST_F(PopBoxTest, OpensAndClosesOnTheClock) {
  show();
  openWithSeed(3);
  EXPECT_FLOAT_EQ(box->scaleX, 0.5f);
  // The same time covers the opening to full size and, further down, the closing.
  advance(0.35);
  EXPECT_FLOAT_EQ(box->scaleX, 1.f);
  press(*box->xBtn());
  EXPECT_EQ(played("SOUND_POP_CLOSE"), 1);
  EXPECT_TRUE(box->visible);
  advance(0.35);
  EXPECT_FALSE(box->visible);
  press(*box->nextBtn());  // hidden and no longer listening
  EXPECT_EQ(kitchen.nexts, 0);
}

TEST_F(PopBoxTest, LikeAndNextGoToTheKitchen) {
  show();
  openWithSeed(5);
  advance(0.35);
  EXPECT_FALSE(box->likeDone());
  press(*box->likeBtn());
  ASSERT_EQ(kitchen.likes.size(), 1u);
  // The place reported is 90 px left of the box's origin and 260 px below it, in stage
  // coordinates.
  EXPECT_EQ(kitchen.likes[0].x, 150);
  EXPECT_EQ(kitchen.likes[0].y, 660);
  EXPECT_TRUE(box->likeDone());
  press(*box->nextBtn());
  EXPECT_EQ(kitchen.nexts, 1);
  EXPECT_EQ(played("SOUND_BTN_CLICK"), 1);
  EXPECT_TRUE(box->visible);

  box->chkHide();
  openWithSeed(6);  // the like was given: done picture, pressing does nothing
  advance(0.35);
  EXPECT_TRUE(box->likeDone());
  press(*box->likeBtn());
  EXPECT_EQ(kitchen.likes.size(), 1u);
}

TEST_F(PopBoxTest, ChkHideClosesAtOnceAndStopsTheButtons) {
  show();
  openWithSeed(7);
  box->chkHide();
  EXPECT_FALSE(box->visible);
  box->visible = true;  // even shown again by hand, the buttons stay deaf until the next init
  // Lets the rest of the interrupted opening run out, to show that it does not bring the buttons
  // back.
  advance(0.35);
  press(*box->nextBtn());
  EXPECT_EQ(kitchen.nexts, 0);
}

}  // namespace
}  // namespace game::testing
