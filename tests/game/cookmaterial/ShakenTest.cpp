// The shakers and squeeze containers (the shake window, drops, the sixth drop's completion and fade)
// and the sieve (the one swipe, its reports and its end), on the virtual clock from scripted moves.

#include <gtest/gtest.h>

#include <string>

#include "game/cook/material/PowderSObj.h"
#include "game/cook/material/SauceObj.h"
#include "game/cook/material/SieveObj.h"
#include "runtime/particles/ParticleSystem.h"
#include "tests/game/cookmaterial/MaterialFixture.h"

namespace game::testing {
namespace {

// Scripted finger moves drive a drop counter and a one-swipe timeline, and the tests read back
// reports, bar steps, sounds and body position. `sugar` stages, arms and picks up a shaker, so
// what it returns is already held and a test can go straight to its moves. Since a move runs one
// frame, the gap between a move down and the move up is a plain frame count. The sieve works
// differently: one swipe starts it, and its second report and its end then follow the clock
// without further input.
constexpr double FRAME = 1.0 / 60;

class ShakenTest : public MaterialFixture {
 protected:
  std::shared_ptr<PowderSObj> sugar(float x = 410, float y = 370) {
    auto s = staged(std::make_shared<PowderSObj>(PowderSObj::SUGAR, recorder()));
    s->x = x, s->y = y;
    s->init();
    frames(19);
    press(x, y);
    return s;
  }
  // Down and up cancel out, so repeated flicks leave the body where it was, and each pair takes
  // two frames.
  void flick() {
    move(0, 8);
    move(0, -8);
  }
};

TEST_F(ShakenTest, AMoveOfMoreThanFivePixelsDownThenUpIsOneDrop) {
  auto s = sugar();
  frames(12);
  EXPECT_NEAR(degrees(s->body()->rotation), -180, 1e-3) << "held upside down";
  move(0, 6);
  EXPECT_EQ(s->shakeState(), 1);
  frames(1);
  move(0, -1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_DOUBLE_EQ(reports[0].value, 1.0 / 6);
  EXPECT_EQ(bar->count(), 1);
  EXPECT_EQ(plays("SOUND_POWDER_DROP"), 1u);
  EXPECT_TRUE(s->stream().isEmitting());

  // The limit is strict: 6 px armed the shake above, 5 px does not, and the move up after it
  // therefore drops nothing.
  move(0, 5);
  EXPECT_EQ(s->shakeState(), 0) << "exactly 5 px never arms";
  move(0, -1);
  frames(20);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(s->body()->y, 6 - 1 + 5 - 1) << "the body follows the finger";
}

// The window: armed by the move down, it closes when its timer reaches 15 frames; a finger held
// still keeps the move down in force and re-arms it the frame after. `d`: frames from the move down
// to the move up.
TEST_F(ShakenTest, AHeldFingerReArmsTheShakeAndOnlyTheClosingFrameAndTheNextMissTheDrop) {
  struct Case {
    int d;
    bool drops;
  };
  // Four of these cases drop, which stays below the sixth drop that would complete the shaker and
  // start its fade. Further dropping cases need a new shaker.
  const Case cases[] = {{2, true}, {14, true}, {15, false}, {16, false}, {17, true}, {60, true}};
  auto s = sugar();
  size_t drops = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    move(0, 8);
    // The move down ran one frame itself, so the move up below comes exactly `d` frames after it.
    frames(c.d - 1);
    move(0, -1);
    if (c.drops) ++drops;
    EXPECT_EQ(reports.size(), drops);
    frames(20);  // the up move stays in force: nothing more drops
    EXPECT_EQ(reports.size(), drops);
  }
}

TEST_F(ShakenTest, AReleaseKeepsTheLastMoveUntilTheNextMoveUp) {
  auto s = sugar();
  move(0, 8);
  release();
  frames(12);
  EXPECT_FLOAT_EQ(s->body()->x, 0);
  EXPECT_FLOAT_EQ(s->body()->y, 0);
  EXPECT_NEAR(degrees(s->body()->rotation), 0, 1e-3);
  frames(60);
  EXPECT_TRUE(reports.empty());
  // The release brings the body home but leaves the 8 px move in force. That is why a single pixel
  // up after the next press drops at once, without a new move down.
  EXPECT_FLOAT_EQ(s->lastMove().y, 8);
  press(410, 370);
  move(0, -1);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ShakenTest, SixFlicksFinishInTheFrameOfTheSixthDropWithOrWithoutParticles) {
  for (const char* driver : {"Mesa Intel(R) Graphics", "SwiftShader Software Renderer"}) {
    SCOPED_TRACE(driver);
    rt::Renderer::setDriverDescriptionOverride(driver);
    reports.clear();
    // Bursts and sounds of the first driver's pass are still counted in the second, so both are
    // compared with their starting values.
    const size_t bursts0 = bursts(), drops0 = plays("SOUND_POWDER_DROP");
    auto s = sugar();
    EXPECT_EQ(static_cast<bool>(s->stream()), std::string(driver).find("Software") == std::string::npos);
    for (int i = 0; i < 6; ++i) flick();
    // Six steps and the completion, which shares the time of the sixth.
    ASSERT_EQ(reports.size(), 7u);
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(reports[k - 1].value, k / 6.0) << k;
    EXPECT_EQ(reports[6].code, 1);
    EXPECT_DOUBLE_EQ(reports[6].t, reports[5].t);
    EXPECT_EQ(bursts(), bursts0 + 1);
    EXPECT_TRUE(bar->count() == 6 && bar->total() == 6);
    flick();  // during the fade: a drop with sound and grains that counts nothing
    EXPECT_EQ(plays("SOUND_POWDER_DROP"), drops0 + 7);
    EXPECT_EQ(reports.size(), 7u);
    EXPECT_TRUE(s->visible);
    EXPECT_LT(s->body()->alpha, 1);
    framesUntil([&] { return !s->visible; });
    EXPECT_NEAR(now() - reports[6].t, 0.5, 1.5 * FRAME);
    release();
    app->stage().removeChild(s);
  }
}

TEST_F(ShakenTest, TheSauceTubeDropsFromBelowItsBodyWhereverItIsHeld) {
  auto tube =
      staged(std::make_shared<SauceObj>(SauceObj::TYPE_TUBE, SauceObj::COLOR_PINK, "syrupR", recorder()));
  tube->x = 360, tube->y = 450;
  tube->init();
  const rt::ParticleColor pink{1, 0.4f, 1, 1};
  EXPECT_EQ(tube->stream().system()->startColor(), pink);
  EXPECT_EQ(tube->stream().system()->endColor(), pink);
  frames(19);
  press(360, 450);
  // The moves add up to (100, -50). The 8 px down arm the shake, and the last move, with no
  // vertical part, is enough to release the drop.
  move(99, -58);
  move(0, 8);
  move(1, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(tube->body()->x, 100);
  EXPECT_FLOAT_EQ(tube->body()->y, -50);
  // The emitter keeps a fixed offset of (-5, 140) from the body: 100 - 5 = 95 and -50 + 140 = 90.
  EXPECT_FLOAT_EQ(tube->stream().system()->emitterX(), 95);
  EXPECT_FLOAT_EQ(tube->stream().system()->emitterY(), 90);
  EXPECT_EQ(plays("SOUND_SAUCE_DROP"), 1u);
  EXPECT_EQ(plays("SOUND_POWDER_DROP"), 0u);
}

// Every kind's grains are seen: the white ones too are drawn opaque.
TEST_F(ShakenTest, ShakerGrainsTakeTheirKindsColourAlphaIncluded) {
  // Indexed by kind like `KINDS`, so a kind added within the loop's range needs an entry here too.
  // Written out by hand, it checks the alpha independently of that table.
  const float alphas[] = {1, 1, 1, 1, 1, 1, 1, 1};
  for (int kind = PowderSObj::SUGAR; kind <= PowderSObj::CANDY; ++kind) {
    const PowderSObj::Kind& k = PowderSObj::KINDS[static_cast<size_t>(kind)];
    SCOPED_TRACE(k.name);
    auto s = staged(std::make_shared<PowderSObj>(kind, recorder()));
    s->init();
    ASSERT_TRUE(s->body()->texture());
    ASSERT_TRUE(s->stream());
    EXPECT_FLOAT_EQ(s->stream().system()->startColor().alpha, alphas[kind]);
    EXPECT_EQ(s->stream().system()->startColor(), k.colour);
    EXPECT_EQ(s->stream().system()->endColor(), k.colour);
  }
}

TEST_F(ShakenTest, TheSieveStartsOnceOnASidewaysSwipeAndEndsByItself) {
  auto sieve = staged(std::make_shared<SieveObj>());
  sieve->x = 300, sieve->y = 440;
  sieve->init(recorder(), 1);
  EXPECT_EQ(sieve->powder()->currentFrame(), 1);
  frames(19);
  EXPECT_TRUE(sieve->arrow()->visible);
  press(300, 440);
  EXPECT_EQ(plays("SOUND_TOUCH"), 1u);
  // Moves straight up or down do not start the sieve, however long, and neither do 3 px sideways.
  move(0, 40);
  move(0, -80);
  move(3, 0);
  EXPECT_TRUE(reports.empty());
  // The size of this one move counts, not the sum, which is only 3 - 4 = -1. Either direction will
  // do: the software driver test swipes to the right.
  move(-4, 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, 0);
  const double swipe = reports[0].t;
  EXPECT_FALSE(sieve->arrow()->visible);
  ASSERT_EQ(sounds->playsOf("SOUND_SPRAY").size(), 1u);
  EXPECT_EQ(sounds->playsOf("SOUND_SPRAY")[0].timesThrough, 3);
  EXPECT_TRUE(sieve->stream().isEmitting());
  frames(5);
  EXPECT_NE(sieve->group()->x, 0) << "swinging";
  // Further swipes while it runs neither report again nor shift the end, which is still measured
  // from the first.
  move(30, 0);
  move(-30, 0);
  framesUntil([&] { return reports.size() == 2; });
  EXPECT_EQ(reports[1].code, 1);
  EXPECT_NEAR(reports[1].t - swipe, 2, 1.5 * FRAME);
  EXPECT_FLOAT_EQ(sieve->powder()->scaleX, 0);
  EXPECT_FLOAT_EQ(sieve->group()->alpha, 1) << "the fade starts at 2 s";
  // The fade lasts from 2 s to 3 s after the swipe, so the completion report comes a full second
  // before the sieve is hidden.
  framesUntil([&] { return !sieve->visible; });
  EXPECT_NEAR(now() - swipe, 3, 1.5 * FRAME);
  release();
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(bar->count(), 0) << "the sieve never touches the bar";

  // Arming again must undo what the first run left behind: the powder scaled to 0, the faded group
  // and the swing.
  sieve->init(recorder(), 0);
  EXPECT_EQ(sieve->powder()->currentFrame(), 0);
  EXPECT_FLOAT_EQ(sieve->powder()->scaleX, 1);
  EXPECT_FLOAT_EQ(sieve->group()->alpha, 1);
  frames(30);
  EXPECT_FLOAT_EQ(sieve->group()->x, 0) << "armed again it stands still";
  EXPECT_EQ(sieve->amplitude(), 0);
}

TEST_F(ShakenTest, TheSieveKeepsItsTimingOnASoftwareDriver) {
  rt::Renderer::setDriverDescriptionOverride("Microsoft Basic Render Driver (software)");
  auto sieve = staged(std::make_shared<SieveObj>());
  sieve->x = 300, sieve->y = 360;
  sieve->init(recorder(), 1);
  EXPECT_FALSE(sieve->stream());
  frames(19);
  press(300, 360);
  move(5, 0);
  ASSERT_EQ(reports.size(), 1u);
  // The swing and both times must not depend on the stream, which does not exist here.
  frames(5);
  EXPECT_NE(sieve->group()->x, 0);
  framesUntil([&] { return !sieve->visible; });
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NEAR(reports[1].t - reports[0].t, 2, 1.5 * FRAME);
  EXPECT_NEAR(now() - reports[0].t, 3, 1.5 * FRAME);
}

}  // namespace
}  // namespace game::testing
