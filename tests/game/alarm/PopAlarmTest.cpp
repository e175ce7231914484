#include <gtest/gtest.h>

#include <string>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/ui/PopAlarm.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class PopAlarmTest : public GameHarness {
 protected:
  PopAlarmTest() {
    lang = "ko";
    app->stage().addChild(alarm);
  }
  std::string& lang = Main::LANG;
  std::shared_ptr<PopAlarm> alarm = std::make_shared<PopAlarm>();
};

TEST_F(PopAlarmTest, BuiltHiddenWithCentredParts) {
  ASSERT_TRUE(alarm->bg());
  EXPECT_FALSE(alarm->visible);
  auto popup = Assets::getPopup();
  EXPECT_EQ(alarm->bg()->texture(), popup->getTexture("alarmBg0000"));
  EXPECT_EQ(alarm->txt()->numFrames(), static_cast<int>(popup->getTextures("alarmTxt").size()));
  EXPECT_FALSE(alarm->bg()->touchable);
  const float h = alarm->bg()->localBounds().height;
  EXPECT_FLOAT_EQ(alarm->bg()->pivotY, static_cast<float>(static_cast<int>(h) / 2));
  EXPECT_EQ(alarm->bg()->x, 240);
  EXPECT_EQ(alarm->bg()->y, alarm->bg()->pivotY + 10);
  EXPECT_EQ(alarm->txt()->x, 255);
  EXPECT_EQ(alarm->txt()->y, alarm->bg()->y);
  EXPECT_EQ(alarm->img()->x, 113);
  EXPECT_EQ(alarm->img()->y, alarm->bg()->y - 1);
  ASSERT_EQ(alarm->getChildIndex(alarm->bg().get()), 0);  // background at the bottom
}

TEST_F(PopAlarmTest, FramesByKindAndLanguage) {
  struct Case {
    const char* lang;
    nlohmann::json data;
    int img, txt;
  };
  const Case cases[] = {
      {"ko", {"newMenu", 2}, 3, 3}, {"en", {"newMenu", 0}, 1, 4}, {"ja", {"newMenu", 1}, 2, 5},
      {"ko", {"newRecord"}, 0, 0},  {"en", {"newRecord"}, 0, 1},  {"ja", {"newRecord"}, 0, 2},
      {"en", {"other"}, 0, 2},  // keeps the frames of the alarm before
  };
  for (const Case& c : cases) {
    lang = c.lang;
    alarm->init(c.data);
    EXPECT_TRUE(alarm->visible);
    EXPECT_EQ(alarm->img()->currentFrame(), c.img) << c.data.dump() << " " << c.lang;
    EXPECT_EQ(alarm->txt()->currentFrame(), c.txt) << c.data.dump() << " " << c.lang;
  }
}

TEST_F(PopAlarmTest, SlidesInStaysSevenSecondsAndParksAbove) {
  alarm->init({"newMenu", 2});
  EXPECT_FLOAT_EQ(alarm->y, -80.f);  // the slide starts above the stage
  struct Step {
    double at;  // seconds after the call
    float y;
  };
  double now = 0;
  for (Step s :
       {Step{0.25, -40}, Step{0.5, 0}, Step{6.9, 0}, Step{7.25, -40}, Step{7.5, -80}, Step{20, -80}}) {
    advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(alarm->y, s.y, 0.5f) << "at " << s.at;
  }
  EXPECT_TRUE(alarm->visible);  // parked, not hidden
}

// The first alarm's slide-out would cut the second one short at 4 s of its 7: it is cancelled.
TEST_F(PopAlarmTest, SecondAlarmReplacesAtOnceAndStaysItsFullTime) {
  alarm->init({"newMenu", 2});
  advance(3);
  alarm->init({"newRecord"});
  EXPECT_EQ(alarm->img()->currentFrame(), 0);
  EXPECT_FLOAT_EQ(alarm->y, -80.f);  // jumps back and slides in again
  struct Step {
    double at;  // seconds after the first call
    float y;
  };
  double now = 3;
  for (Step s : {Step{3.5, 0}, Step{7.5, 0}, Step{9.9, 0}, Step{10.25, -40}, Step{11, -80}}) {
    advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(alarm->y, s.y, 0.5f) << "at " << s.at;
  }
}

TEST_F(PopAlarmTest, DisposedBannerCancelsItsSlideOut) {
  alarm->init({"newRecord"});
  advance(1);
  alarm->removeFromParent(true);
  advance(8);  // the pending slide-out must not touch the disposed banner
  EXPECT_FLOAT_EQ(alarm->y, 0.f);
}

}  // namespace
}  // namespace game::testing
