// The session controller's shared tools: the one bar, the success effect behind the bar's burst, the
// step sounds kept one per name, and the tap hint.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cook/CookObj.h"
#include "game/cook/ani/ChangeAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/util/Instances.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {
namespace {

using CookObjTest = CookAniFixture;

TEST_F(CookObjTest, TheOneBarIsMadeWhenDrawnAndItsBurstIsTheControllers) {
  EXPECT_FALSE(CookObj::progressObj);
  auto cook = staged(std::make_shared<CookObj>());
  ASSERT_TRUE(CookObj::progressObj);
  auto bar = CookObj::progressObj;
  EXPECT_EQ(bar->parent(), cook.get());
  EXPECT_FLOAT_EQ(bar->x, -1);
  EXPECT_FLOAT_EQ(bar->y, 297);
  EXPECT_FALSE(bar->touchable);
  EXPECT_FALSE(cook->visible);
  ASSERT_TRUE(cook->changeAni());
  EXPECT_EQ(cook->getChildIndex(cook->changeAni().get()), cook->numChildren() - 1) << "the cover lies on top";
  cook->visible = true;

  bar->initBar(1);
  ASSERT_TRUE(bar->incBar());
  bar->clearEff();
  EXPECT_TRUE(cook->successAni()->visible);
  EXPECT_EQ(plays("SOUND_MAT_SUCCESS"), 1u);

  // A second controller takes the same bar over; the first one's end leaves it reachable.
  auto second = staged(std::make_shared<CookObj>());
  EXPECT_EQ(CookObj::progressObj, bar);
  EXPECT_EQ(bar->session(), second.get());
  app->stage().removeChild(cook);
  cook.reset();
  bar->clearEff();
  EXPECT_TRUE(second->successAni()->visible);
  app->stage().removeChild(second);
  second.reset();
  EXPECT_EQ(bar->session(), nullptr);  // the bar now plays nothing rather than reach a dead session

  Instances::resetAll();
  EXPECT_FALSE(CookObj::progressObj);
}

TEST_F(CookObjTest, StepSoundsPlayOncePerNameUntilStoppedOrPlayedOut) {
  auto cook = staged(std::make_shared<CookObj>());
  cook->playSound("SOUND_WATER_POUR");
  cook->playSound("SOUND_WATER_POUR");
  EXPECT_EQ(plays("SOUND_WATER_POUR"), 1u);
  EXPECT_EQ(cook->lastSound(), "SOUND_WATER_POUR");

  cook->playSound("SOUND_POWDER_POUR", 999);  // another sound starts beside it
  EXPECT_EQ(plays("SOUND_POWDER_POUR"), 1u);
  cook->stopSound();  // ends the latest only, and lets it start again
  EXPECT_TRUE(sounds->playsOf("SOUND_POWDER_POUR").back().stopped);
  EXPECT_FALSE(sounds->playsOf("SOUND_WATER_POUR").back().stopped);
  EXPECT_EQ(cook->lastSound(), "");
  cook->playSound("SOUND_POWDER_POUR", 999);
  EXPECT_EQ(plays("SOUND_POWDER_POUR"), 2u);

  cook->stopSound(true);
  for (const char* s : {"SOUND_WATER_POUR", "SOUND_POWDER_POUR"}) {
    const auto last = sounds->playsOf(s).back();
    EXPECT_TRUE(last.stopped || last.finished) << s;
  }

  // A sound that has played out may start again.
  cook->playSound("SOUND_TOUCH");
  frames(30);
  EXPECT_EQ(cook->lastSound(), "");
  cook->playSound("SOUND_TOUCH");
  EXPECT_EQ(plays("SOUND_TOUCH"), 2u);

  // clearScene ends every step sound and plays the step burst.
  cook->playSound("SOUND_POWDER_POUR", 999);
  cook->clearScene();
  EXPECT_TRUE(sounds->playsOf("SOUND_POWDER_POUR").back().stopped);
  EXPECT_EQ(plays("SOUND_SCENE_CHANGE"), 1u);
}

TEST_F(CookObjTest, TapHintIsPlacedTurnedAndHidden) {
  auto cook = staged(std::make_shared<CookObj>());
  const auto& hint = cook->touchGuide();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->kind(), GuideAni::TOUCH);
  EXPECT_FALSE(hint->touchable);
  cook->showTouchGuide(120, 330, 90);
  EXPECT_TRUE(hint->visible);
  EXPECT_TRUE(hint->isRunning());
  EXPECT_FLOAT_EQ(hint->x, 120);
  EXPECT_FLOAT_EQ(hint->y, 330);
  EXPECT_NEAR(hint->rotation, M_PI / 2, 1e-5);
  cook->hideTouchGuide();
  EXPECT_FALSE(hint->visible);
  EXPECT_FALSE(hint->isRunning());
}

}  // namespace
}  // namespace game::testing
