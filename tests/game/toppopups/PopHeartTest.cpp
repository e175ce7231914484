// The level popup's two views, its item strip and its charge row; the level-up view shows a bonus it does
// not pay itself.

#include <gtest/gtest.h>

#include <string>

#include "game/Main.h"
#include "game/adtez/AdService.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BarObj.h"
#include "game/objects/NumObj.h"
#include "game/ui/HeartAni.h"
#include "game/ui/PopHeart.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "tests/game/toppopups/FakeAds.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Opens the level popup at chosen amounts of experience and compares its title, hearts, bar, item
// strip and charge row with fixed values. The constructor installs the fake ad service and puts
// the popup on the stage; openAt() then sets the experience before init(), because the view is
// worked out from it at that moment. Bonus payments belong to HeartMgr, so the level-up tests
// watch the gold and the sent requests to see that opening the view changes neither. Tests that
// press buttons or close the popup advance the clock, since both the opening and the closing take
// time.
class PopHeartTest : public GameHarness {
 protected:
  PopHeartTest() {
    AdService::Link::install(&ads);
    app->stage().addChild(pop);
  }
  void openAt(int exp, bool levelUp = false) {
    DataMgr::getInstance().setExp(exp);
    pop->init(levelUp);
  }
  /// Frames of the shown slots, in order.
  std::vector<int> shownItems() const {
    std::vector<int> out;
    for (auto& s : pop->slots())
      if (s->visible) out.push_back(s->currentFrame());
    return out;
  }
  // Both ends are included: range(0, 10) holds 11 frames and range(76, 115) holds 40.
  static std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
  // Counts the requests whose form body mentions save_lv, each at most once, out of all those sent
  // since the last clearSent().
  int levelSaves() const {
    int n = 0;
    for (const auto& s : web->sent()) n += s.request.formBody().find("save_lv") != std::string::npos ? 1 : 0;
    return n;
  }

  FakeAds ads;
  std::shared_ptr<PopHeart> pop = std::make_shared<PopHeart>(nullptr);
};

TEST_F(PopHeartTest, NormalViewAtLevelZeroWithSixtyExperience) {
  openAt(60);
  EXPECT_EQ(pop->titleClip()->currentFrame(), 1);
  EXPECT_EQ(pop->heartsFilled()->currentFrame(), 0);
  // 60 of the 120 experience needed for the next level fills half the bar.
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 0.5);
  EXPECT_EQ(pop->bar()->hNum()->num(), 60);
  EXPECT_EQ(pop->bar()->hMaxNum()->num(), 120);
  EXPECT_EQ(shownItems(), range(0, 10));
  EXPECT_EQ(pop->message()->text(), PopHeart::askForHearts());
  EXPECT_FALSE(pop->goldPlate()->visible);
  // These three heights belong to the normal view. The level-up view sets the hearts row 10 higher
  // and the bar and caption 30 higher (202, 304 and 278), so init() has to place them for
  // whichever view it opens.
  EXPECT_FLOAT_EQ(pop->heartsRow()->y, 212);
  EXPECT_FLOAT_EQ(pop->bar()->y, 334);
  EXPECT_FLOAT_EQ(pop->caption()->y, 308);
}

TEST_F(PopHeartTest, NormalViewAtTheTopLevel) {
  // Experience 200 past the last threshold still gives an exactly full bar, with the same number
  // on both sides.
  openAt(DataMgr::LEVEL_EXP.back() + 200);
  EXPECT_EQ(pop->titleClip()->currentFrame(), 6);
  EXPECT_EQ(pop->heartsFilled()->currentFrame(), 5);
  EXPECT_DOUBLE_EQ(pop->bar()->fraction(), 1);
  EXPECT_EQ(pop->bar()->hNum()->num(), 1520);
  EXPECT_EQ(pop->bar()->hMaxNum()->num(), 1520);
  EXPECT_EQ(shownItems(), range(76, 115));  // all 40 slots
  EXPECT_EQ(pop->message()->text(), PopHeart::congratulations());
}

// The view only shows: the bonus and the level save came when the level was reached (HeartMgr).
TEST_F(PopHeartTest, LevelUpToThreeShowsItsBonusAndPaysNothingItself) {
  const int gold = DataMgr::getInstance().incGold(100);
  // One point short of the third threshold, so the single heart credited next is what reaches
  // level 3.
  DataMgr::getInstance().setExp(DataMgr::LEVEL_EXP[2] - 1);
  HeartMgr::getInstance().creditHearts(1);  // level 3 reached: its bonus paid, the view due
  const int paid = DataMgr::getInstance().getGold();
  EXPECT_EQ(paid, gold + 500);
  ASSERT_TRUE(HeartMgr::getInstance().levelUpDue());
  // Drops whatever the credit itself sent, so levelSaves() below counts only requests caused by
  // opening the view.
  web->clearSent();
  pop->init(true);
  // Opening the level-up view is what clears the due flag.
  EXPECT_FALSE(HeartMgr::getInstance().levelUpDue());
  EXPECT_TRUE(pop->levelUp());
  EXPECT_EQ(pop->titleClip()->currentFrame(), 0);
  // In this view the filled hearts stand one below the level reached, frame 2 for level 3, and the
  // heart animation is placed separately.
  EXPECT_EQ(pop->heartsFilled()->currentFrame(), 2);
  ASSERT_TRUE(pop->heartAni());
  EXPECT_FLOAT_EQ(pop->heartAni()->x, 239.65f);
  EXPECT_FLOAT_EQ(pop->heartAni()->y, 239);
  EXPECT_FLOAT_EQ(pop->heartAni()->rotation, 0);
  EXPECT_EQ(pop->bar()->hNum()->num(), 620);
  EXPECT_EQ(pop->bar()->hMaxNum()->num(), 620);
  EXPECT_TRUE(pop->goldPlate()->visible);
  EXPECT_EQ(pop->goldNum()->num(), 500);
  // The items shown are the group of the level reached. Groups follow on from each other: 0 to 10
  // at level 0, 11 to 23 at level 2, 24 to 47 at level 3.
  EXPECT_EQ(shownItems(), range(24, 47));
  EXPECT_FLOAT_EQ(pop->heartsRow()->y, 202);
  EXPECT_FLOAT_EQ(pop->bar()->y, 304);
  EXPECT_FLOAT_EQ(pop->caption()->y, 278);
  EXPECT_TRUE(pop->light()->visible);
  // Gives a delayed request time to go out before the count is taken.
  app->advance(0.5);
  EXPECT_EQ(levelSaves(), 0);

  // The same view opened again pays nothing either.
  pop->init(true);
  EXPECT_EQ(DataMgr::getInstance().getGold(), paid);
}

TEST_F(PopHeartTest, AJumpOfTwoLevelsShowsTheLevelReachedWithOneBonus) {
  // The experience is set directly and not credited through HeartMgr, so no bonus is paid: the
  // plate reads 500, once and not per level, while the gold stays 0.
  openAt(DataMgr::LEVEL_EXP[1] + 10, true);  // from 0 straight to level 2
  EXPECT_EQ(pop->heartsFilled()->currentFrame(), 1);
  EXPECT_EQ(pop->goldNum()->num(), 500);
  EXPECT_EQ(DataMgr::getInstance().getGold(), 0);
  EXPECT_EQ(shownItems(), range(11, 23));
}

TEST_F(PopHeartTest, TheStripIsBuiltOncePerGroupAndOpensAtItsStart) {
  openAt(10);
  auto first = pop->slots()[3];
  const float x3 = first->x;
  // Stands in for a player's scroll; the next opening has to bring the strip back to 0.
  pop->strip()->content()->x = -60;
  pop->close();
  app->advance(0.5);
  // 20 experience is still level 0, so the same item group is shown again and slot 3 must keep its
  // old x.
  openAt(20);
  EXPECT_EQ(pop->nowShowLv(), 0);
  EXPECT_FLOAT_EQ(pop->slots()[3]->x, x3);
  EXPECT_FLOAT_EQ(pop->strip()->content()->x, 0);
  // Hidden slots stand at 0 so they do not widen the strip.
  EXPECT_FLOAT_EQ(pop->slots()[39]->x, 0);
}

TEST_F(PopHeartTest, ButtonsReactOnlyOnceTheOpeningHasEnded) {
  openAt(0);
  EXPECT_FALSE(pop->armed());
  // Triggered before the popup is armed, so the press is ignored and the popup stays open.
  pop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  EXPECT_TRUE(pop->visible);
  app->advance(0.31);
  EXPECT_TRUE(pop->armed());
  pop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  app->advance(0.31);
  EXPECT_FALSE(pop->visible);
  EXPECT_FALSE(pop->light()->visible);
}

// The offerwall row replaces the video row only on Android; on iOS without a video neither is
// shown. One popup is opened again for each case, so a row left visible by the case before would
// fail here.
TEST_F(PopHeartTest, ChargeRowFollowsTheVideoAndThePlatform) {
  struct Case {
    std::string platform;
    bool video, videoRow, wallRow;
  };
  for (const Case& c : {Case{"android", true, true, false}, Case{"android", false, false, true},
                        Case{"ios", true, true, false}, Case{"ios", false, false, false}}) {
    Main::PLATFORM = c.platform;
    ads.video = c.video;
    pop->init(false);
    EXPECT_EQ(pop->videoRow()->visible, c.videoRow) << c.platform << c.video;
    EXPECT_EQ(pop->offerwallRow()->visible, c.wallRow) << c.platform << c.video;
  }
}

TEST_F(PopHeartTest, TheVideoRowClosesAndAsksForARandHeartVideo) {
  ads.video = true;
  openAt(0);
  app->advance(0.31);
  pop->videoButton()->dispatchEventWith(rt::Event::TRIGGERED);
  // The video is asked for at the press itself, before the closing animation has run.
  EXPECT_EQ(ads.videos, std::vector<std::string>{"rand_heart"});
  app->advance(0.31);
  EXPECT_FALSE(pop->visible);
}

TEST_F(PopHeartTest, JapaneseTextsUseTheDeviceFontBold) {
  Main::LANG = "ja";
  // The fixture's popup was built before the language changed, so a new one is made to have its
  // text fields created under Japanese.
  auto ja = std::make_shared<PopHeart>(nullptr);
  app->stage().addChild(ja);
  ja->init(false);
  EXPECT_EQ(ja->message()->fontName(), "");
  EXPECT_FLOAT_EQ(ja->message()->fontSize(), 12);
  EXPECT_TRUE(ja->message()->bold());
  EXPECT_EQ(ja->message()->text(), "ハートを獲得して,以下の項目のロックを解除してください.");
}

}  // namespace
}  // namespace game::testing
