// The chocolate-pan step played on the virtual clock: the fire button, the chocolate of each cake
// tipped into the pan, the bar empty until the stirring and full at the 150th counted move of the
// paddle on the pan.

#include "game/cook/steps/ActPan.h"

#include <gtest/gtest.h>

#include <string>

#include "game/cook/ani/FireAni.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/material/ChocoObj.h"
#include "game/cook/tool/GasRangeObj.h"
#include "game/cook/tool/PanObj.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "tests/game/cook/StepFixture.h"

namespace game::testing {
namespace {

class ActPanTest : public StepFixture {
 protected:
  ActPan& pan() { return step<ActPan>(CookObj::SCENE_PAN); }
};

// Each cake goes through the same three sub-acts, fire, choco and mix, and every stage waits for
// nowAct to name the next before touching anything.
TEST_F(ActPanTest, FireChocolateAndStirringByCake) {
  struct Case {
    // The variant is the chocolate's type and also the frame of both the piece in the pan and the
    // mixture: 0 for cake 1, 4 for cake 4.
    int cake, variant;
  };
  for (const Case& c : {Case{1, 0}, Case{4, 4}}) {
    SCOPED_TRACE("cake " + std::to_string(c.cake));
    freshCook();
    cook->mMat(c.cake);
    cook->moveScene(CookObj::SCENE_PAN, false);
    ActPan& s = pan();
    // Taken afresh for each cake, so the later checks count only the sounds this pass adds.
    const size_t burners = plays("SOUND_BURNER_ON"), bursts = plays("SOUND_MAT_SUCCESS");
    // Both pointers are dereferenced from here on, so a null one must end the test.
    ASSERT_TRUE(s.gasRange() && s.pan());
    EXPECT_TRUE(s.gasRange()->visible && s.pan()->visible);
    ASSERT_TRUE(runUntil([&] { return s.nowAct() == "fire"; }));
    EXPECT_TRUE(s.fireBtn()->visible);
    frames(20);
    tapOn(*s.fireBtn());
    EXPECT_EQ(s.gasRange()->type(), GasRangeObj::CIRCLE);
    EXPECT_TRUE(s.gasRange()->flame(GasRangeObj::CIRCLE)->visible);
    EXPECT_EQ(plays("SOUND_BURNER_ON"), burners + 1);
    tapOn(*s.fireBtn());
    EXPECT_EQ(plays("SOUND_BURNER_ON"), burners + 1) << "one tap lights it";

    ASSERT_TRUE(runUntil([&] { return s.nowAct() == "choco"; }));
    EXPECT_EQ(s.choco()->type(), c.variant);
    frames(20);
    const rt::Point at = centreOf(*s.choco()->body());
    down(at.x, at.y);
    // Seven moves of 5 px lift the finger 35 px; the wait for the chocolate to land starts only
    // after the release.
    for (int i = 0; i < 7; ++i) moveBy(0, -5);
    up();
    ASSERT_TRUE(runUntil([&] { return s.pan()->choco()->visible; }));
    EXPECT_EQ(s.pan()->choco()->currentFrame(), c.variant);
    EXPECT_EQ(s.pan()->mixture()->currentFrame(), c.variant);
    // The mixture already has its frame but stays transparent; stirring brings its alpha to 1.
    EXPECT_FLOAT_EQ(s.pan()->mixture()->alpha, 0);
    EXPECT_EQ(CookObj::progressObj->count(), 0) << "the bar waits for the stirring";
    // 62 frames at 60 a second is 1 s plus two frames of slack.
    frames(62);
    EXPECT_TRUE(s.pan()->fog()->visible) << "steam 1 s after the chocolate landed";

    ASSERT_TRUE(runUntil([&] { return s.nowAct() == "mix"; }));
    EXPECT_EQ(CookObj::progressObj->total(), ActPan::STIR_TOTAL);
    EXPECT_EQ(CookObj::progressObj->count(), 0);
    EXPECT_TRUE(s.pan()->spinArrow()->visible);
    frames(20);
    // Off the pan the paddle only follows the finger.
    const rt::Point grip = centreOf(*s.paddle());
    down(grip.x, grip.y);
    // Moved by hand after the press, so the paddle is held while it lies off the pan.
    s.paddle()->x = 460, s.paddle()->y = 100;
    circle(1);
    EXPECT_EQ(s.stirCount(), 0);
    EXPECT_TRUE(s.pan()->spinArrow()->visible);
    up();
    // Must precede centreOf, or the press would land where the paddle no longer is.
    s.paddle()->x = 240, s.paddle()->y = 470;
    const rt::Point onPan = centreOf(*s.paddle());
    down(onPan.x, onPan.y);
    // The cap of 40 turns ends the loop even if no move counts.
    for (int turn = 0; turn < 40 && s.stirCount() < ActPan::STIR_TOTAL; ++turn) circle(1, 12, 8);
    EXPECT_EQ(s.stirCount(), ActPan::STIR_TOTAL);
    EXPECT_EQ(CookObj::progressObj->count(), ActPan::STIR_TOTAL);
    EXPECT_FALSE(s.pan()->spinArrow()->visible);
    EXPECT_NEAR(s.pan()->mixture()->alpha, 1, 1e-3);
    EXPECT_EQ(plays("SOUND_MAT_SUCCESS"), bursts + 2) << "the chocolate's burst and the full bar's";
    EXPECT_FALSE(s.paddle()->touchable);
    // The finger is still down here, so this turn shows that a held paddle stops counting once the
    // bar is full.
    circle(1);
    up();
    EXPECT_EQ(s.stirCount(), ActPan::STIR_TOTAL);
    frames(32);
    EXPECT_FLOAT_EQ(s.paddle()->alpha, 0);
    ASSERT_TRUE(runUntil([&] { return s.nowAct().empty(); }, 1));
    cook->destroy();
    EXPECT_FALSE(s.gasRange()->visible || s.pan()->visible) << "the lent tools end with the scene";
    EXPECT_FALSE(s.pan()->fog()->visible);
  }
}

}  // namespace
}  // namespace game::testing
