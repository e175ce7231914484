/*
 * Tests the bar along the top of the game: gold counter, popup buttons, pull-down panel and the
 * heart meter it hands to HeartMgr. The fixture puts an undrawn bar on the stage; drawGame builds
 * its parts and init shows them, in that order. Taps go through Finger at stage positions, and
 * their effects are read from the popup keys in root, the recorded sounds and the managers. Gold
 * travels the other way, from DataMgr::incGold to whichever bar is registered there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/ui/TopInter.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/Finger.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

// Stands in for the popup layer: it notes the keys asked for, in order, and opens nothing, so no
// popup gets in the way of the next tap.
class RecordingRoot : public PopupRoot {
 public:
  void showCustomPopup(const std::string& key, const std::any&, const std::any&) override {
    keys.push_back(key);
  }
  std::shared_ptr<rt::DisplayObject> getPopupObj(const std::string&) override { return nullptr; }
  void showMk() override {}
  void hideMk() override {}
  std::vector<std::string> keys;
};

class TopInterTest : public GameHarness {
 protected:
  TopInterTest() {
    // lang is a reference to Main::LANG, so this changes the game's own language, before any bar
    // is drawn.
    lang = "ko";
    SoundMgr::getInstance().init();
    app->stage().addChild(bar);
  }
  // The order matters: init on a bar that has not been drawn does nothing.
  void draw() {
    bar->drawGame();
    bar->init();
  }
  void tap(rt::Button& b) {
    // Measured at each tap, because the pull-down buttons move with their panel.
    const rt::Rect r = b.getBounds(&app->stage());
    finger.tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Sounds played from index from on. Callers note plays().size() before a tap and pass it here
  // afterwards.
  std::vector<std::string> playedSince(std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < sounds->plays().size(); ++i) out.push_back(sounds->plays()[i].sound);
    return out;
  }
  std::shared_ptr<rt::Texture> gameFrame(const std::string& name) {
    // Tests compare the result with a button's picture by pointer, which relies on the atlas
    // giving the same texture object for the same name.
    return Assets::getAtlas()->getTexture(name);
  }

  std::string& lang = Main::LANG;
  Finger finger{*app, [this] { advance(0.02); }};  // 0.02 s after each touch event
  // Declared before bar, which holds a pointer to it: members are destroyed in reverse order, so
  // the fixture lets go of its bar first.
  RecordingRoot root;
  std::shared_ptr<TopInter> bar = std::make_shared<TopInter>(&root);
};

TEST_F(TopInterTest, GoldBeforeDrawingShowsNothingThenFirstShowingReadsTheTotal) {
  DataMgr::getInstance().incGold(700, true, true);
  // The counter does not exist before drawGame. The 700 stays in DataMgr until the first init
  // reads it.
  EXPECT_FALSE(bar->goldNum());
  bar->drawGame();
  EXPECT_FALSE(bar->visible);
  EXPECT_TRUE(bar->drawn());
  bar->init();
  EXPECT_TRUE(bar->visible);
  EXPECT_EQ(bar->goldNum()->num(), 700);
}

TEST_F(TopInterTest, GoldChangesReachTheCounter) {
  draw();
  DataMgr::getInstance().incGold(50);  // shown at once
  EXPECT_EQ(bar->goldNum()->num(), 50);
  // Held back from the display but kept in the total, which is why the next gain of 30 ends at 100
  // and not at 80.
  DataMgr::getInstance().incGold(20, false);  // not shown
  EXPECT_EQ(bar->goldNum()->num(), 50);

  DataMgr::getInstance().incGold(30, true, true);  // counted: 70 -> 100 over 0.3 s, plate pulses
  EXPECT_FLOAT_EQ(bar->goldPlate()->scaleX, TopInter::PULSE_SCALE);
  advance(0.15);
  EXPECT_GT(bar->goldNum()->num(), 50);
  EXPECT_LT(bar->goldNum()->num(), 100);
  // At 0.25 s the plate is back to its size while the count still has 0.05 s to go; the next step
  // takes it past its end at 0.3 s.
  advance(0.1);
  EXPECT_FLOAT_EQ(bar->goldPlate()->scaleX, 1);
  advance(0.1);
  EXPECT_EQ(bar->goldNum()->num(), 100);
}

TEST_F(TopInterTest, TwoCountsApartEndOnTheLatestTotal) {
  draw();
  DataMgr::getInstance().incGold(10, true, true);
  advance(0.1);
  // The first count still has 0.2 s to run. Whatever is left of it must not stop the counter from
  // ending on 20.
  DataMgr::getInstance().incGold(10, true, true);
  EXPECT_FLOAT_EQ(bar->goldPlate()->scaleX, TopInter::PULSE_SCALE);  // the pulse starts again
  advance(0.5);
  EXPECT_EQ(bar->goldNum()->num(), 20);
}

TEST_F(TopInterTest, ASetTotalWinsOverARunningCount) {
  draw();
  DataMgr::getInstance().incGold(500, true, true);
  advance(0.1);
  // Sets the number without counting and must end the running count, whose last 0.2 s would
  // otherwise carry the display on to 500.
  bar->showGold(3);
  advance(0.5);
  EXPECT_EQ(bar->goldNum()->num(), 3);
}

TEST_F(TopInterTest, CounterShowsZeroAsOneDigitAndNineAtMost) {
  draw();
  EXPECT_EQ(bar->goldNum()->digits(), 9);
  bar->showGold(0);
  int shown = 0;
  for (int k = 0; k < 9; ++k) shown += bar->goldNum()->place(k)->visible ? 1 : 0;
  // Zero leaves place 0 alone visible, neither a blank counter nor a row of nine zeros.
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(bar->goldNum()->place(0)->visible);
  EXPECT_FALSE(bar->goldPlate()->touchable);
  EXPECT_FALSE(bar->goldNum()->touchable);
}

TEST_F(TopInterTest, ButtonsOpenTheirPopupsWithTheirSounds) {
  draw();
  struct Case {
    const char* name;
    // A function, so the button is looked up when the case is tapped and not when the table is
    // built.
    std::function<rt::Button&()> button;
    const char* key;
    const char* sound;
  };
  const Case cases[] = {
      {"collection", [&]() -> rt::Button& { return *bar->pullDown(TopInter::COLLECTION); }, "collection",
       "SOUND_BTN_CLICK"},
      {"series", [&]() -> rt::Button& { return *bar->pullDown(TopInter::AWARD); }, "award",
       "SOUND_BTN_CLICK"},
      {"help", [&]() -> rt::Button& { return *bar->pullDown(TopInter::HELP); }, "help", "SOUND_BTN_CLICK"},
      {"shop", [&]() -> rt::Button& { return *bar->shopBtn(); }, "shop", "SOUND_MAIN_BTN_CLICK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pull-down's buttons are hidden while it is closed, so it is opened before each case; the
    // shop button sits outside it.
    bar->controlSetup(true);
    root.keys.clear();
    const std::size_t before = sounds->plays().size();
    tap(c.button());
    // Comparing whole lists also rules out a second popup or an extra sound from the same tap.
    EXPECT_EQ(root.keys, std::vector<std::string>{c.key});
    EXPECT_EQ(playedSince(before), std::vector<std::string>{c.sound});
  }
}

TEST_F(TopInterTest, SettingsButtonFlipsThePullDown) {
  draw();
  const auto& panel = bar->setupPanel();
  EXPECT_FALSE(bar->isOpen());
  EXPECT_EQ(panel->y, TopInter::PANEL_CLOSED_Y);
  // Two taps on the same button: the first opens, the second closes. Panel, badge, button picture
  // and the four buttons' visibility must all agree with isOpen after each.
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    const std::size_t before = sounds->plays().size();
    tap(*bar->setupBtn());
    EXPECT_EQ(bar->isOpen(), open);
    EXPECT_EQ(playedSince(before), std::vector<std::string>{"SOUND_BTN_CLICK"});
    EXPECT_EQ(panel->y, open ? TopInter::PANEL_OPEN_Y : TopInter::PANEL_CLOSED_Y);
    EXPECT_EQ(bar->badge()->y, open ? TopInter::BADGE_OPEN_Y : TopInter::BADGE_CLOSED_Y);
    EXPECT_EQ(bar->setupBtn()->upState(), gameFrame(open ? "setupBtn0001" : "setupBtn0000"));
    for (auto which : {TopInter::COLLECTION, TopInter::AWARD, TopInter::SOUND, TopInter::HELP})
      EXPECT_EQ(bar->pullDown(which)->visible, open);
  }
  EXPECT_TRUE(root.keys.empty());
}

TEST_F(TopInterTest, SoundButtonTogglesSilentlyWithTheLanguagesPictures) {
  struct Case {
    const char* lang;
    const char* on;
    const char* off;
  };
  const Case cases[] = {{"ko", "soundBtn0000", "soundBtn0001"},
                        {"en", "soundBtn0002", "soundBtn0003"},
                        {"ja", "soundBtn0004", "soundBtn0005"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    lang = c.lang;
    // Sound off before the first showing (the title screen's button): the bar starts on "off".
    SoundMgr::getInstance().volume(0);
    // A drawn bar ignores later drawGame calls, so each language gets a new one, made after lang
    // is set.
    auto b = std::make_shared<TopInter>(&root);
    app->stage().addChild(b);
    b->drawGame();
    b->init();
    rt::Button& sound = *b->pullDown(TopInter::SOUND);
    EXPECT_EQ(sound.upState(), gameFrame(c.off));
    b->controlSetup(true);
    const std::size_t before = sounds->plays().size();
    tap(sound);
    EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
    EXPECT_EQ(sound.upState(), gameFrame(c.on));
    tap(sound);
    EXPECT_EQ(SoundMgr::getInstance().volume(), 0);
    EXPECT_EQ(sound.upState(), gameFrame(c.off));
    // Covers both taps: unlike its neighbours in the pull-down, this button makes no click sound,
    // whether it turns the sound on or off.
    EXPECT_TRUE(playedSince(before).empty());
    EXPECT_TRUE(root.keys.empty());
    b->removeFromParent();
    b->dispose();
  }
}

TEST_F(TopInterTest, RepeatedShowingsArmEachButtonOnce) {
  draw();
  bar->init();
  bar->init();
  tap(*bar->shopBtn());
  // Opens the pull-down so that its buttons can be tapped; the settings tap further down then
  // closes it.
  bar->controlSetup(true);
  tap(*bar->pullDown(TopInter::HELP));
  tap(*bar->pullDown(TopInter::SOUND));
  EXPECT_EQ(SoundMgr::getInstance().volume(), 0);  // one flip, not three
  tap(*bar->setupBtn());
  EXPECT_FALSE(bar->isOpen());  // one flip, not three
  // The popup keys count the firings directly: after three showings, one tap on each button must
  // still give a single "shop" and a single "help".
  EXPECT_EQ(root.keys, (std::vector<std::string>{"shop", "help"}));
}

TEST_F(TopInterTest, BadgeFollowsNewCollectionEntriesOnlyWhenThePullDownIsApplied) {
  draw();
  EXPECT_FALSE(bar->badge()->visible);
  FoodMgr::getInstance().setCNewArr({0});  // a cake first made elsewhere
  EXPECT_FALSE(bar->badge()->visible);
  // The badge is worked out when the pull-down is set, even when it is set to closed; new entries
  // alone do not touch it.
  bar->controlSetup(false);
  EXPECT_TRUE(bar->badge()->visible);
}

TEST_F(TopInterTest, BeforeDrawingNothingHappensAndLaterDrawsAreIgnored) {
  bar->init();
  bar->controlSetup(true);
  // All three calls come while the counter and panel do not exist yet, and must return without
  // building anything.
  bar->showGold(5, true);
  EXPECT_FALSE(bar->isOpen());
  EXPECT_EQ(bar->numChildren(), 0);
  bar->drawGame();
  const int parts = bar->numChildren();
  bar->drawGame();
  EXPECT_EQ(bar->numChildren(), parts);
}

TEST_F(TopInterTest, TheMeterIsHandedOverAndStartedAtEveryShowing) {
  auto b = std::make_shared<TopInter>(&root);
  app->stage().addChild(b);
  b->drawGame();
  ASSERT_TRUE(b->meter());
  EXPECT_EQ(b->meter()->x, 0);  // the meter works in stage pixels
  EXPECT_EQ(b->meter()->meter()->x, TopInter::METER_X);
  EXPECT_EQ(b->meter()->meter()->y, TopInter::METER_Y);
  EXPECT_TRUE(HeartMgr::getInstance().hasMeter());
  // Goes through the manager to prove that drawGame registered this meter: the seven pieces arrive
  // in it although the bar is not showing yet.
  HeartMgr::getInstance().makeGold(0, 0, 7);
  EXPECT_EQ(b->meter()->activePieces().size(), 7u);
  EXPECT_FALSE(b->meter()->visible);
  b->init();
  EXPECT_TRUE(b->meter()->visible);
  b->init();  // a second showing registers no second frame listener: one frame moves a piece once
  const float y0 = b->meter()->activePieces().front()->y;
  app->runFrames(1);
  const float dy = b->meter()->activePieces().front()->y - y0;
  app->runFrames(1);
  // A piece gains GRAVITY in speed per step, so the second frame moves it dy + GRAVITY, giving 2 *
  // dy + GRAVITY in all. With two listeners each frame would make two steps, and the excess over 2
  // * dy would be four times GRAVITY.
  EXPECT_NEAR(b->meter()->activePieces().front()->y - y0, 2 * dy + HeartObj::GRAVITY, 0.01);
  b->dispose();
  EXPECT_FALSE(HeartMgr::getInstance().hasMeter());  // the meter is gone with the bar
}

TEST_F(TopInterTest, AGoneBarIsNotReachedByGoldChanges) {
  draw();
  bar->removeFromParent();
  bar->dispose();
  bar.reset();
  // With no bar left to tell, a counted gain must still go through and return 5.
  EXPECT_EQ(DataMgr::getInstance().incGold(5, true, true), 5);
}

// A bar made while an earlier one still lives takes the gold over; the earlier one going leaves it.
TEST_F(TopInterTest, ALaterBarKeepsTheGoldWhenTheEarlierOneGoes) {
  // Never drawn or shown: making the bar is enough to register it with DataMgr in place of the
  // earlier one.
  auto later = std::make_shared<TopInter>(&root);
  bar->removeFromParent();
  // Drops the last reference to the earlier bar. It may clear the registration just when it is
  // itself the registered one, or later would stop receiving gold.
  bar.reset();
  EXPECT_EQ(DataMgr::getInstance().getTopInter(), later.get());
  later.reset();
  EXPECT_EQ(DataMgr::getInstance().getTopInter(), nullptr);
}

}  // namespace
}  // namespace game::testing
