// The title screen on the virtual clock: the tile field, the timeline of its animations and buttons,
// Play once, the drawing of the top bar and the hub, the wait for an advert and the change to the
// hub, a game info that fails, and what leaving releases.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Assets.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/AniMgr.h"
#include "game/objects/PlayAni.h"
#include "game/objects/TitleAni.h"
#include "game/ui/PopMsg.h"
#include "game/ui/TopInter.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/skeleton/Armature.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

class IntroTest : public FrameFixture {
 protected:
  void open() { game->init(); }
  void play() { tap(*intro()->playAni()); }
  // Playing means that the armature exists and is registered with the shared animation clock. The
  // null test lets this be asked before the armature has been made.
  bool titlePlaying() const {
    auto& t = intro()->titleAni()->title();
    return t && AniMgr::getInstance().getClock().contains(t.get());
  }
  bool changedToHub() const { return game->getNowScreen() == "Game"; }
};

TEST_F(IntroTest, TheTileFieldFillsTheStageAndDriftsEndlessly) {
  Intro& title = *intro();
  // The tiles exist before open() is called. This is an ASSERT because patterns()[0] is read below
  // and would be out of range in an empty field.
  ASSERT_EQ(title.patterns().size(), 20u);  // 4 columns of 5
  // Five rows end exactly at the stage's bottom edge, 800; any surplus height sticks out above the
  // top.
  EXPECT_EQ(title.patternField()->y, 800 - 5 * Intro::PATTERN_HEIGHT);
  open();
  const float fieldHeight = 800 - title.patternField()->y;
  const rt::Image& first = *title.patterns()[0];
  // One frame moves a tile one unit left and one down. Without wrapping, 601 frames would carry
  // the first tile to about (-601, 601), so the bounds below check that tiles are put back.
  app->runFrames(1);
  EXPECT_FLOAT_EQ(first.x, -1);
  EXPECT_FLOAT_EQ(first.y, 1);
  app->runFrames(600);
  for (const auto& tile : title.patterns()) {
    EXPECT_GE(tile->x, -Intro::PATTERN_WIDTH);
    EXPECT_LT(tile->x, 4 * Intro::PATTERN_WIDTH - Intro::PATTERN_WIDTH);
    EXPECT_LE(tile->y, fieldHeight);
  }
  // No gap opens: every column and row of the stage is still covered.
  for (float sx : {0.f, 239.f, 479.f})
    for (float sy : {0.f, 400.f, 799.f})
      EXPECT_TRUE(std::any_of(title.patterns().begin(), title.patterns().end(),
                              [&](const auto& t) {
                                // Tile positions are relative to the field, so the field's y is
                                // added to compare with stage points. Right and bottom edges are
                                // exclusive, so a point on a shared border belongs to one tile
                                // only.
                                const float tx = t->x, ty = t->y + title.patternField()->y;
                                return sx >= tx && sx < tx + Intro::PATTERN_WIDTH && sy >= ty &&
                                       sy < ty + Intro::PATTERN_HEIGHT;
                              }))
          << sx << "," << sy;
}

TEST_F(IntroTest, TitleAtOneSecondButtonsLiveAtThreeMusicAndBannerAtOnce) {
  open();
  EXPECT_TRUE(intro()->visible);
  EXPECT_EQ(SoundMgr::getInstance().rememberedMusics(), std::vector<int>{0});
  EXPECT_NE(std::find(ads.calls.begin(), ads.calls.end(), "banner on"), ads.calls.end());
  EXPECT_EQ(intro()->playAni()->alpha, 0);

  // The two checks bracket the one-second start: not playing at 0.95 s, playing at 1.05 s.
  advance(0.95);
  EXPECT_FALSE(titlePlaying());
  advance(0.1);
  EXPECT_TRUE(titlePlaying());
  EXPECT_EQ(intro()->titleAni()->title()->animation().lastAnimationName(), "a2");
  EXPECT_FALSE(intro()->titleAni()->title2()->visible);
  // At 1.55 s the second part of the title has joined the first, which was playing alone at 1.05
  // s.
  advance(0.5);
  EXPECT_TRUE(intro()->titleAni()->title2()->visible);

  advance(1.3);  // 2.95 s: nothing answers yet
  play();
  tap(*intro()->shopBtn());
  EXPECT_EQ(gameInfosSent(), 0);
  EXPECT_FALSE(intro()->isLive());

  advance(0.1);
  EXPECT_TRUE(intro()->isLive());
  EXPECT_EQ(intro()->playAni()->label(), "a1");
  advance(0.35);
  EXPECT_FLOAT_EQ(intro()->playAni()->alpha, 1);
  EXPECT_FLOAT_EQ(intro()->soundBtn()->alpha, 1);
}

TEST_F(IntroTest, TheTitleLabelFollowsTheLanguage) {
  for (auto [lang, label] : {std::pair{"ko", "a1"}, {"ja", "a3"}, {"en", "a2"}, {"zh", "a2"}})
    EXPECT_STREQ(TitleAni::labelFor(lang), label) << lang;
}

TEST_F(IntroTest, PlayOnceSendsTheGameInfoAndDrawsTheBarAndHubAtPointThreeSeconds) {
  // The reply never comes, so Play stays taken for the whole test and the later taps meet a
  // request still under way.
  web->answerPrefix(std::string(platform().contestUrl), rt::ScriptedHttpBackend::Answer::never());
  open();
  advance(3.1);
  play();
  EXPECT_EQ(gameInfosSent(), 1);
  EXPECT_EQ(intro()->playAni()->label(), "a2");
  EXPECT_FALSE(hub()->isDraw());
  // Neither a second Play nor the shop button may send anything while the first request is
  // pending, so the count stays at 1.
  play();
  tap(*intro()->shopBtn());
  EXPECT_EQ(gameInfosSent(), 1);

  advance(0.3);
  EXPECT_TRUE(hub()->isDraw());
  auto bar = std::dynamic_pointer_cast<TopInter>(game->getPopupObj("topInter"));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->drawn());
}

TEST_F(IntroTest, AGameInfoWithoutSuccessGivesPlayBack) {
  for (const std::string& answer : {reply("FALSE"), std::string("not json")}) {
    SCOPED_TRACE(answer);
    answerGameInfo(answer);
    // The second Play of the previous round fails as well and can leave its message up; it is
    // removed so that the type checked below comes from this round.
    if (PopMsg::getInstance().isShown()) PopMsg::getInstance().destroy();
    // True only in the first round. After a failure the title is live again, so the second answer
    // is tried on the same open screen.
    if (!intro()->isLive()) {
      open();
      advance(3.1);
    }
    const int sent = gameInfosSent();
    play();
    advance(0.1);
    EXPECT_FALSE(game->spinnerShown());
    EXPECT_EQ(PopMsg::getInstance().type(), "network_err_continue");
    EXPECT_TRUE(intro()->isLive());
    PopMsg::getInstance().destroy();
    play();
    // Counted from sent, since the total carries over between rounds: two accepted taps mean two
    // more requests, which shows that Play really works again.
    EXPECT_EQ(gameInfosSent(), sent + 2);
    advance(0.1);
  }
  // A transport failure does the same; the bar and the hub are drawn once however often Play goes.
  web->answerPrefix(std::string(platform().contestUrl), rt::ScriptedHttpBackend::Answer::failure());
  play();
  advance(0.4);
  EXPECT_TRUE(intro()->isLive());
  EXPECT_TRUE(hub()->isDraw());
}

TEST_F(IntroTest, SuccessChangesToTheHubAndLeavingReleasesTheTitle) {
  answerGameInfo(reply("TRUE"));
  std::vector<std::string> changes;
  game->addEventListener(NavigationEvent::CHANGE_SCREEN, this, [&](rt::Event& e) {
    changes.push_back(static_cast<NavigationEvent&>(e).params.id);
  });
  open();
  advance(3.1);
  play();
  advance(0.1);  // the reply is in; the advert was ready at the first check
  EXPECT_EQ(intro()->chkAndGoCnt(), 1);
  EXPECT_EQ(intro()->playAni()->label(), "a3");
  EXPECT_TRUE(changes.empty());
  advance(0.5);
  // Comparing the whole list also catches a change event sent twice.
  EXPECT_EQ(changes, std::vector<std::string>{"introToGame"});
  EXPECT_FALSE(game->spinnerShown());
  advance(0.45);
  EXPECT_EQ(game->getNowScreen(), "Game");
  // From here intro() returns null, so the title's own state has to be checked before the change
  // completes.
  EXPECT_EQ(game->getScreen("intro"), nullptr);
  EXPECT_FALSE(Assets::isBuilt("getIntro"));
  EXPECT_EQ(AniMgr::getInstance().getFactoryIntro(), nullptr);
  EXPECT_TRUE(hub()->visible);
}

/// Seconds from the successful reply to the change event, by what the adverts say.
struct Wait {
  bool preloaded;
  bool adFlag;
  double changeAfter;
  int checks;
};

// The parameter interface is mixed in alone because the fixture already brings the gtest base
// class; TestWithParam would add a second one.
class IntroWaitTest : public IntroTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(IntroWaitTest, TheChangeWaitsForAnAdvertAtMostSevenChecks) {
  const Wait w = GetParam();
  // Both switches are set in every row, so no row depends on what an earlier one left in the
  // static flag.
  ads.preloaded = w.preloaded;
  Main::adFlag = w.adFlag;
  int changes = 0;
  game->addEventListener(NavigationEvent::CHANGE_SCREEN, this, [&](rt::Event&) { ++changes; });
  open();
  advance(3.1);
  // Called directly, without the Play tap and the reply, so the measured time starts exactly at
  // the first check.
  intro()->chkAndGoGame();
  // The change must fall within 0.05 s of the expected time: for 3.5 s, none by 3.45 s and exactly
  // one by 3.55 s.
  advance(w.changeAfter - 0.05);
  EXPECT_EQ(changes, 0);
  advance(0.1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(intro()->chkAndGoCnt(), w.checks);
}

// The rows are an advert ready at once, one that never gets ready, and adverts switched off, where
// a missing advert causes no wait.
INSTANTIATE_TEST_SUITE_P(Adverts, IntroWaitTest,
                         ::testing::Values(Wait{true, true, 0.5, 1}, Wait{false, true, 3.5, 7},
                                           Wait{false, false, 0.5, 1}));

}  // namespace
}  // namespace game::testing
