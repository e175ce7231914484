// The whole road of the chocolate cake in the running game, played by the headless sessions' script
// lines from the hub: the order, the menu, each built step by its gesture fragment, the serving and
// the three bites; the reward's 300 gold must reach the top bar and the save file.

#include <gtest/gtest.h>

#include <string>

#include "game/cook/CookObj.h"
#include "game/cook/CookScene.h"
#include "game/cook/ani/ChangeAni.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/PlayerSaveObj.h"
#include "game/manager/SaveMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/PlayAni.h"
#include "game/screens/InCook.h"
#include "game/ui/TopInter.h"
#include "runtime/storage/AmfValue.h"
#include "tests/game/cook/StepFixture.h"
#include "tests/game/title/FrameFixture.h"

namespace game::testing {
namespace {

class CookRewardScriptTest : public FrameFixture {
 protected:
  CookRewardScriptTest() : finger(*app) { Main::LANG = "en"; }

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
  /// Runs frames until the controller starts another scene than `seen`; its number, or -3.
  int nextStart(int seen, double limit = 15) {
    for (int i = 0; i < limit * 60; ++i) {
      if (cook() && cook()->currentSceneNumber() != seen && !cook()->changeAni()->visible)
        return cook()->currentSceneNumber();
      finger.frames(1);
    }
    return -3;
  }

  ScriptFinger finger;
};

TEST_F(CookRewardScriptTest, TheChocolateCakeFromTheHubToTheRewardInTheTopBarAndTheSaveFile) {
  answerGameInfo(reply("TRUE"));
  game->init();
  advance(3.1);
  tap(*intro()->playAni());
  advance(2);
  closePlaceholders();
  ASSERT_EQ(game->getNowScreen(), "Game");
  const int goldBefore = DataMgr::getInstance().getGold();
  auto* bar = dynamic_cast<TopInter*>(game->getPopupObj("topInter").get());
  ASSERT_TRUE(bar && bar->goldNum());
  EXPECT_EQ(bar->goldNum()->num(), goldBefore);

  finger.play(ScriptFinger::fragment("HubToCake1.txt"));
  ASSERT_TRUE(cook());
  EXPECT_EQ(cook()->mMat(), 1);
  // Each built step by its fragment; the steps still labelled clear by themselves.
  int scene = cook()->currentSceneNumber();
  int bowls = 0;
  while (scene != CookObj::SCENE_SERVE) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    const std::string name = cook()->scene(scene) ? cook()->scene(scene)->sceneName() : "";
    if (scene == CookObj::SCENE_BOWL) {
      finger.play(ScriptFinger::fragment("ActBowl" + std::to_string(bowls++) + ".txt"));
    } else if (name == "PourDough" || name == "RoastOven" || name == "FreezeCooler" || name == "ActPan") {
      finger.play(ScriptFinger::fragment(name + ".txt"));
    } else if (scene == CookObj::SCENE_MENU) {
      finger.play("wait 1.8\ntap 400 450\n");  // the third topping
    }
    const int next = nextStart(scene);
    ASSERT_NE(next, -3) << name << " never went on";
    scene = next;
  }
  finger.play(ScriptFinger::fragment("Serve.txt"));
  EXPECT_EQ(DataMgr::getInstance().getGold(), goldBefore + HeartMgr::COOK_GOLD);
  EXPECT_EQ(bar->goldNum()->num(), goldBefore + HeartMgr::COOK_GOLD) << "the top bar counts the pickups in";
  EXPECT_EQ(savedGold(), goldBefore + HeartMgr::COOK_GOLD);
  EXPECT_TRUE(tracedLine("cook reward: gold 300, hearts 30, cake 1"));
  for (const auto& line : traced) EXPECT_EQ(line.rfind("asset ", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace game::testing
