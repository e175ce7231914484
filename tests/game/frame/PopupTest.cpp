// The popup convention every popup builds on: the open and close tweens on the virtual clock.

#include "game/ui/Popup.h"

#include <gtest/gtest.h>

#include "game/manager/SoundMgr.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class OpeningPopup : public Popup {
 public:
  void init() override { openPop(); }
  void close(float to, std::function<void()> done) { closePop(to, std::move(done)); }
};

class PopupTest : public GameHarness {};

TEST_F(PopupTest, OpensFromHalfSizeWithItsSoundAndClosesDownBeforeHiding) {
  SoundMgr::getInstance().init();
  auto pop = std::make_shared<OpeningPopup>();
  app->stage().addChild(pop);
  EXPECT_FALSE(pop->visible);
  pop->init();
  EXPECT_TRUE(pop->isOpen());
  EXPECT_FLOAT_EQ(pop->scaleX, 0.5f);
  EXPECT_EQ(sounds->playsOf("SOUND_POP_OPEN").size(), 1u);
  advance(Popup::OPEN_TIME + 0.02);
  EXPECT_FLOAT_EQ(pop->scaleX, 1.f);
  EXPECT_FLOAT_EQ(pop->scaleY, 1.f);

  int done = 0;
  pop->close(0.3f, [&] { ++done; });
  EXPECT_FALSE(pop->isOpen());  // closing already
  EXPECT_TRUE(pop->visible);
  advance(0.2);
  EXPECT_EQ(done, 0);
  advance(0.12);
  EXPECT_FALSE(pop->visible);
  EXPECT_FLOAT_EQ(pop->scaleX, 0.3f);
  EXPECT_EQ(done, 1);

  pop->init();  // opened again while nothing runs: from half size once more
  EXPECT_FLOAT_EQ(pop->scaleX, 0.5f);
  EXPECT_TRUE(pop->isOpen());
}

}  // namespace
}  // namespace game::testing
