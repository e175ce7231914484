// The whole road of the chocolate cake in the running game, played from the hub by the headless
// sessions' script lines (tests/e2e/scripts/cook/): the order, the menu, each scene of the recipe by
// its fragment, the serving and the three bites; the reward's 300 gold must reach the top bar's
// counter and the save file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/cook/CookObj.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/PlayerSaveObj.h"
#include "game/manager/SaveMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/PlayAni.h"
#include "game/screens/InCook.h"
#include "game/ui/TopInter.h"
#include "runtime/storage/AmfValue.h"
#include "tests/e2e/Fragments.h"
#include "tests/game/cook/StepFixture.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

class CookRewardScriptTest : public FrameFixture {
 protected:
  CookRewardScriptTest() : finger(*wiring) { Main::LANG = "en"; }

  CookObj* cook() const {
    auto* screen = dynamic_cast<InCook*>(game->getScreen("cook"));
    return screen ? screen->cookObj().get() : nullptr;
  }
  /// The gold saved in the state file.
  int savedGold() {
    SaveMgr::Values tmpl{rt::amf3::AmfValue(rt::amf3::AmfObject{})};
    if (SaveMgr::getInstance().readLocalFile(DataMgr::SAVE_FILE, tmpl) != SaveMgr::ReadOutcome::Loaded)
      return -1;
    auto saved = PlayerSaveObj::fromAmf(tmpl[0]);
    return saved ? saved->gold : -2;
  }
  ScriptFinger finger;
};

TEST_F(CookRewardScriptTest, TheChocolateCakeFromTheHubToTheRewardInTheTopBarAndTheSaveFile) {
  answerGameInfo(reply("TRUE"));
  game->init();
  advance(3.1);
  tap(*intro()->playAni());
  advance(2);
  closeOpenPopups();
  ASSERT_EQ(game->getNowScreen(), "Game");
  const int goldBefore = DataMgr::getInstance().getGold();
  auto* bar = dynamic_cast<TopInter*>(game->getPopupObj("topInter").get());
  ASSERT_TRUE(bar && bar->goldNum());
  EXPECT_EQ(bar->goldNum()->num(), goldBefore);

  // As the headless sessions play it: Cook, the customer's order, the plate, the chocolate cake's card,
  // then the lines of each scene of the recipe, "NAME-1.txt" or else "NAME.txt".
  finger.play("tap 47 655\nwait 5\nwait 3\ntap 240 565\nwait 1.5\ntap 232 450\n");
  ASSERT_TRUE(cook());
  for (int scene : CookObj::recipeOf(1)) {
    const std::string lines = e2e::fragment(scene, 1);
    ASSERT_FALSE(lines.empty()) << "no script fragment for scene " << scene;
    finger.play(lines);
  }
  EXPECT_EQ(cook()->mMat(), 1);
  EXPECT_EQ(DataMgr::getInstance().getGold(), goldBefore + HeartMgr::COOK_GOLD);
  EXPECT_EQ(bar->goldNum()->num(), goldBefore + HeartMgr::COOK_GOLD) << "the top bar counts the pickups in";
  EXPECT_EQ(savedGold(), goldBefore + HeartMgr::COOK_GOLD);
  EXPECT_TRUE(tracedLine("cook reward: gold 300, hearts 30, cake 1"));
  for (const auto& line : traced) EXPECT_EQ(line.rfind("asset ", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace game::testing
