// A level reached by a reward: its bonus gold is paid and saved and the level sent to the server the
// moment it is reached, whatever screen is current and whether or not the top bar exists yet; its
// level-up view opens once the meter shows the level, on the hub at the latest.

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "game/Game.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/ui/PopHeart.h"
#include "game/util/Instances.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/game/support/SavedGold.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class LevelUpTest : public GameHarness {
 protected:
  DataMgr& data() { return DataMgr::getInstance(); }
  HeartMgr& rewards() { return HeartMgr::getInstance(); }
  /// The levels sent with "save_lv", in order.
  std::vector<int> levelsSent() const {
    std::vector<int> out;
    for (const auto& a : sentActions(*web, "save_lv")) out.push_back(a.value("lv", -1));
    return out;
  }
  std::pair<int, int> saved() { return savedGoldAndExp(); }
};

TEST_F(LevelUpTest, EachLevelReachedPaysOneBonusAndIsSentAtOnce) {
  struct Case {
    const char* what;
    int exp, hearts;
    int bonus;
    std::vector<int> sent;
  };
  const Case cases[] = {
      {"110 + 40 reaches level 1", 110, 40, 500, {1}},
      {"a jump from 0 to level 2 pays one bonus", 0, 500, 500, {2}},
      {"within level 1 nothing more", 150, 40, 0, {}},
      {"the last level", 3560, 40, 500, {5}},
      {"the top level takes no hearts", 3600, 40, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    web->clearSent();
    rewards().levelUpShown();
    data().setExp(c.exp);
    const int gold = data().incGold(100);
    data().saveLocal();
    rewards().makeHeart(240, 400, c.hearts);  // no top bar: nothing shows, all is credited
    EXPECT_EQ(data().getGold(), gold + c.bonus);
    EXPECT_EQ(saved().first, gold + c.bonus);
    advance(0.1);
    EXPECT_EQ(levelsSent(), c.sent);
    EXPECT_EQ(rewards().levelUpDue(), c.bonus > 0);
  }
}

// The view that a level reached on the title (a video watched from the charge shop there) makes due
// opens on the hub, once the meter shows it: the pickups still on their way settle as the title is left.
TEST_F(LevelUpTest, ALevelReachedOnTheTitleOpensItsViewOnTheHub) {
  for (bool barDrawn : {false, true}) {
    SCOPED_TRACE(barDrawn ? "the top bar drawn already" : "no top bar yet");
    Instances::resetAll();
    RecordingAds ads;
    RecordingOfferwalls walls;
    auto game = std::make_shared<Game>();
    app->stage().addChild(game);
    if (barDrawn) game->makeScreen("interface");
    auto* view = dynamic_cast<PopHeart*>(game->getPopup("PopHeart"));
    ASSERT_TRUE(view);

    rewards().makeHeart(240, 400, 130, 5);
    EXPECT_EQ(data().getGold(), DataMgr::getLevelupBonusGold(1));
    EXPECT_EQ(saved(), std::pair(DataMgr::getLevelupBonusGold(1), 130));
    advance(0.5);
    EXPECT_FALSE(view->visible) << "not over the title";

    if (!barDrawn) game->makeScreen("interface");
    NavigationEvent::changeScreen(*game, "introToGame");
    advance(1.5);
    ASSERT_EQ(game->getNowScreen(), "Game");
    // Pieces still flying over the title are settled as it is left, so the meter shows the level
    // by the time the hub is there.
    EXPECT_TRUE(view->visible);
    EXPECT_TRUE(view->levelUp());
    EXPECT_FALSE(rewards().levelUpDue());
    EXPECT_EQ(data().getGold(), DataMgr::getLevelupBonusGold(1)) << "the view paid nothing more";
    game->removeFromParent(true);
  }
}

}  // namespace
}  // namespace game::testing
