// The help popup: nine topics that fold open and shut, the list re-stacked under them, taps told
// from drags, and every opening starting closed at the top.

#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/ui/PopHelp.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextField.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Drives the help popup through simulated touches and reads back which topics are open and where
// each one stands. The fixture opens the popup once, with all topics shut; tapHeader() then
// strokes a header and tops() gives the resulting y of each topic. Sounds are counted as well,
// because a tap clicks and a drag does not. The last tests close and reopen the popup, or shut
// topics while the list is scrolled to its end.
class PopHelpTest : public GameHarness {
 protected:
  PopHelpTest() {
    app->stage().addChild(pop);
    pop->init();
  }
  /// A touch on topic `i`'s header that moves `dy` before it ends.
  void tapHeader(int i, float dy = 0) {
    // Measured afresh for each touch, because opening a topic moves the headers below it.
    const rt::Rect r = pop->topics()[i]->header()->getBounds(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    Finger(*app).strokeFrom(x, y, 0, dy);
  }
  std::vector<float> tops() const {
    std::vector<float> out;
    for (auto& t : pop->topics()) out.push_back(t->y);
    return out;
  }
  int clicks() const {
    int n = 0;
    for (const auto& p : sounds->plays()) n += p.sound == "SOUND_BTN_CLICK" ? 1 : 0;
    return n;
  }
  std::shared_ptr<PopHelp> pop = std::make_shared<PopHelp>(nullptr);
};

TEST_F(PopHelpTest, NineTopicsInEachLanguage) {
  for (const char* lang : {"ko", "ja", "en"}) {
    Main::LANG = lang;
    // The table is picked by the language in force at the call, so it has to be fetched again
    // after each change of Main::LANG.
    const HelpTable& t = PopHelp::table();
    for (const auto& topic : t) {
      EXPECT_FALSE(topic.title.empty());
      EXPECT_EQ(topic.text.substr(0, 2), "- ") << topic.title;
    }
  }
  Main::LANG = "ko";
  EXPECT_EQ(PopHelp::table()[8].title, "업적");
  Main::LANG = "ja";
  EXPECT_EQ(PopHelp::table()[6].title, "友達の家に遊びに行く");
  // A language without its own table gets the English one.
  Main::LANG = "fr";
  EXPECT_EQ(PopHelp::table()[6].title, "Go to friend's house.");
}

TEST_F(PopHelpTest, OpeningATopicPushesTheOthersDownAndClosingBringsThemBack) {
  const auto closed = tops();
  for (size_t i = 1; i < closed.size(); ++i) EXPECT_GT(closed[i], closed[i - 1]);
  tapHeader(1);
  ASSERT_TRUE(pop->topics()[1]->isOpen());
  const float body = pop->topics()[1]->bodyHeight();
  const auto opened = tops();
  EXPECT_FLOAT_EQ(opened[0], closed[0]);
  EXPECT_FLOAT_EQ(opened[1], closed[1]);
  // Topics below the opened one move down by its body height plus a gap of 4, within a pixel; the
  // opened topic and the one above it stay put.
  for (size_t i = 2; i < opened.size(); ++i) EXPECT_NEAR(opened[i] - closed[i], body + 4, 1.0) << i;
  EXPECT_EQ(pop->topics()[1]->body()->text(), std::string(PopHelp::table()[1].text));
  EXPECT_EQ(clicks(), 1);
  tapHeader(1);
  EXPECT_FALSE(pop->topics()[1]->isOpen());
  EXPECT_EQ(pop->topics()[1]->body()->text(), "");
  // Compared exactly: the stacking has to return to the very same positions, with no drift left
  // from the opening.
  EXPECT_EQ(tops(), closed);
}

TEST_F(PopHelpTest, TopicsOpenIndependently) {
  tapHeader(8);  // the last first: once the second opens, the last lies below the view
  tapHeader(1);
  EXPECT_TRUE(pop->topics()[1]->isOpen());
  EXPECT_TRUE(pop->topics()[8]->isOpen());
  EXPECT_LT(pop->list()->min(), 0);  // both texts together are longer than the view
}

TEST_F(PopHelpTest, ADragOfFivePixelsOnAHeaderTogglesNothing) {
  tapHeader(2, 4);
  EXPECT_TRUE(pop->topics()[2]->isOpen());  // 4 px is still a tap
  tapHeader(3, 5);
  // 5 px is where a drag begins: the topic stays shut, no second click is heard, and the header
  // returns to its full scale.
  EXPECT_FALSE(pop->topics()[3]->isOpen());
  EXPECT_EQ(clicks(), 1);
  EXPECT_FLOAT_EQ(pop->topics()[3]->header()->scaleX, 1);
}

TEST_F(PopHelpTest, EveryOpeningStartsClosedAtTheTopAndShowsAtOnce) {
  tapHeader(1);
  pop->closeButton()->dispatchEventWith(rt::Event::TRIGGERED);
  // No time is advanced here or after init(): this popup hides and shows at once, already at full
  // scale.
  EXPECT_FALSE(pop->visible);
  pop->init();
  EXPECT_TRUE(pop->visible);
  EXPECT_FLOAT_EQ(pop->scaleX, 1);
  for (auto& t : pop->topics()) EXPECT_FALSE(t->isOpen());
  EXPECT_FLOAT_EQ(pop->list()->content()->y, 0);
}

TEST_F(PopHelpTest, ClosingALongTopicNearTheEndSpringsTheListBack) {
  tapHeader(8);
  tapHeader(1);
  // Scrolls to the end of the long list. Shutting both topics then shortens the list, which leaves
  // the content beyond its new limit.
  pop->list()->content()->y = pop->list()->min();
  pop->topics()[8]->toggle();
  pop->topics()[1]->toggle();
  pop->updateSp();
  // The way back is animated; 120 frames let it settle within a pixel of the new minimum.
  app->runFrames(120);
  EXPECT_NEAR(pop->list()->content()->y, pop->list()->min(), 1.0);
  EXPECT_GE(pop->list()->content()->y, pop->list()->min() - 1);
}

}  // namespace
}  // namespace game::testing
