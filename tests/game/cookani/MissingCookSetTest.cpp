// Without the cooking skeleton set every wrapper still starts and ends in order, showing nothing.

#include <gtest/gtest.h>

#include "game/cook/ani/CutAni.h"
#include "game/cook/ani/FireAni.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/manager/SoundMgr.h"
#include "runtime/display/Stage.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

using MissingCookSetTest = GameHarness;

TEST_F(MissingCookSetTest, WrappersStayEmptyAndEndInOrder) {
  SoundMgr::getInstance().init();
  auto guide = std::make_shared<GuideAni>(GuideAni::TOUCH);
  auto fire = std::make_shared<FireAni>(FireAni::GRIDIRON);
  auto fog = std::make_shared<FogAni>();
  auto knife = std::make_shared<CutAni>();
  auto success = std::make_shared<SuccessAni>();
  for (const auto& d :
       std::initializer_list<std::shared_ptr<rt::DisplayObject>>{guide, fire, fog, knife, success})
    app->stage().addChild(d);
  EXPECT_FALSE(guide->armature());
  EXPECT_FALSE(success->title());
  guide->init();
  fire->init();
  fog->init();
  knife->init([] { FAIL() << "no knife, no cut"; });
  knife->ani();
  success->init(SuccessAni::CLEAR_FOOD);
  EXPECT_TRUE(guide->visible && fire->visible && fog->visible && knife->visible && success->visible);
  advance(1.1);  // the dish effect ends when its fireworks would be done
  EXPECT_FALSE(success->visible);
  guide->destroy();
  fire->destroy();
  fog->destroy();
  knife->destroy();
  EXPECT_FALSE(guide->visible || fire->visible || fog->visible || knife->visible);
}

}  // namespace
}  // namespace game::testing
