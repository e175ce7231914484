// The whole start against the local game service on a free loopback port, as a player meets it:
// the entry object on the plain layer, the splash, the version and new-user checks, the title, Play,
// the game info, the change to the hub, and the back key's exit dialog over it.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/Main.h"
#include "game/objects/PlayAni.h"
#include "game/screens/InGame.h"
#include "game/screens/Intro.h"
#include "game/ui/PopExit.h"
#include "game/ui/TopInter.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/gameclient/LoopbackService.h"
#include "tests/support/game/GameHarness.h"
#include "tools/gameservice/GameService.h"

namespace game::testing {
namespace {

class TitleToHubTest : public GameHarness {
 protected:
  TitleToHubTest() { loopback.start(); }
  ~TitleToHubTest() override {
    if (main) main->removeFromParent();
    main.reset();
    app->stage().removeChildren();
  }

  /// Runs frames until `done` holds, giving the loopback service real time in between; false after
  /// 20 s of real time.
  bool until(const std::function<bool()>& done) { return loopback.until(done, 20, 2); }
  Game* root() const { return main ? main->getGame().get() : nullptr; }
  Intro* title() const { return root() ? dynamic_cast<Intro*>(root()->getScreen("intro")) : nullptr; }
  bool traced(const std::string& category, const std::string& message) const {
    const auto lines = log.of(category);
    return std::find(lines.begin(), lines.end(), message) != lines.end();
  }
  bool sentTo(const std::string& path) const {
    return std::any_of(log.lines.begin(), log.lines.end(), [&](const auto& l) {
      return l.first == "request" && l.second.rfind("POST ", 0) == 0 &&
             l.second.find(path) != std::string::npos;
    });
  }

  TraceLog log;
  std::shared_ptr<Main> main;
  LoopbackService loopback{*app, *http, folder / "service"};
};

TEST_F(TitleToHubTest, SplashChecksTitlePlayGameInfoHub) {
  main = std::make_shared<Main>();
  device->overlay().content()->addChild(main);
  EXPECT_TRUE(main->splashShown());

  ASSERT_TRUE(until([&] { return title() && title()->isLive(); }));
  EXPECT_FALSE(main->splashShown());
  EXPECT_TRUE(sentTo("/minigame/game_action8.php"));            // the version check
  EXPECT_TRUE(log.of("message").empty());                       // neither check refused
  ASSERT_TRUE(until([&] { return !root()->spinnerShown(); }));  // the new-user check is back

  const rt::Rect play = title()->playAni()->getBounds(nullptr);
  app->touches().touchBegan(1, play.x + play.width / 2, play.y + play.height / 2);
  advance(1.0 / 60);
  app->touches().touchEnded(1, play.x + play.width / 2, play.y + play.height / 2);
  ASSERT_TRUE(until([&] { return root()->getNowScreen() == "Game"; }));
  EXPECT_TRUE(traced("screen", "introToGame"));
  EXPECT_EQ(root()->getScreen("intro"), nullptr);
  auto* hub = dynamic_cast<InGame*>(root()->getScreen("game"));
  ASSERT_TRUE(hub);
  EXPECT_TRUE(hub->visible);
  EXPECT_TRUE(root()->getPopupObj("topInter")->visible);
  EXPECT_FALSE(root()->spinnerShown());

  // The back key opens the exit dialog over the hub, whose touches it holds off, and closes it.
  device->backKey();
  advance(0.1);
  EXPECT_TRUE(PopExit::getInstance().isOpen());
  EXPECT_FALSE(root()->touchable);
  device->backKey();
  advance(0.1);
  EXPECT_FALSE(PopExit::getInstance().isOpen());
  EXPECT_TRUE(root()->touchable);
  EXPECT_FALSE(device->exitRequested());
}

}  // namespace
}  // namespace game::testing
