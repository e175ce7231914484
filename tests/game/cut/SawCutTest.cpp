// The sawn breads: the sawing drag of the three knife-animation breads, the roll bread's layers
// dragged aside, the hard roll's taps, the baguette's knife strokes, and each bread's gesture script
// from show to callback, twice.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/cook/ani/CutAni.h"
#include "game/cook/ani/GuideAni.h"
#include "game/cook/cut/SawCutters.h"
#include "runtime/skeleton/Armature.h"
#include "tests/game/cut/CutFixture.h"
#include "tests/game/cut/SawGestures.h"

namespace game::testing {
namespace {

using C = CutTemplete;
constexpr const char* SAW = "SOUND_PEEL_MAT";

// The tests act through the fixture's finger and clock, then read the cutter, the static guides
// and progress bar, and the recorded sounds. The statics are shared by the breads of a loop, so a
// step is destroyed and removed before the next row, and sounds are compared with a count taken
// beforehand.
class SawCutTest : public CutFixture {
 protected:
  // T must be the class the step built for this id. The cast comes before the show, and a mismatch
  // is recorded without ending the test.
  template <class T>
  std::shared_ptr<T> shown(const std::shared_ptr<CountingStep>& step, int id) {
    auto obj = std::dynamic_pointer_cast<T>(step->cutter(id));
    EXPECT_TRUE(obj);
    step->showFood(id);
    return obj;
  }
  // Asks the animation player and not sawState(), because SAW_STARTED holds both while the knife
  // first runs and after a lift has paused it.
  static bool sawing(const SawObj& obj) { return obj.knife()->armature()->animation().isPlaying(); }
  // Judges the newest saw sound alone and is false when none was played, so a true result also
  // proves that the knife was heard.
  bool lastSawStopped() { return !sounds->playsOf(SAW).empty() && sounds->playsOf(SAW).back().stopped; }
  void tap(float x = 20, float y = 760) { finger.tap(x, y); }
};

// Spends one knife clip in three runs: start and lift, resume and lift, resume to the end. The
// state goes from SAW_ARMED to SAW_STARTED, on to SAW_GOING, back to SAW_STARTED at a lift and
// finally to SAW_ENDED, with one new sound per run.
TEST_F(SawCutTest, KnifeSawsFromACountedMoveUntilTheFingerIsLifted) {
  struct Row {
    int id;
    int listenAfter;  // frames after show
    float knifeX, knifeY;
  };
  const Row rows[] = {
      {C::MACBREAD, 19, MacBreadObj::KNIFE_X, MacBreadObj::KNIFE_Y},
      {C::ROLLBREAD, 0, RollBreadObj::KNIFE_X, RollBreadObj::KNIFE_Y},
      {C::HARDROLL, 0, HardRollObj::KNIFE_X, HardRollObj::KNIFE_Y},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(C::className(r.id));
    auto step = driver({r.id});
    auto obj = shown<SawObj>(step, r.id);
    frames(r.listenAfter);
    ASSERT_TRUE(obj->listening());
    EXPECT_TRUE(C::shakeArrow->visible);
    // The arrow's x follows the bread's place, while its height is the same for all three breads.
    EXPECT_FLOAT_EQ(C::shakeArrow->x, C::placeOf(r.id).x + 210);
    EXPECT_FLOAT_EQ(C::shakeArrow->y, 530);
    EXPECT_NEAR(degrees(C::shakeArrow->rotation), 90, 0.01);
    EXPECT_TRUE(obj->guide()->visible);
    EXPECT_TRUE(obj->knife()->visible);
    EXPECT_FLOAT_EQ(obj->knife()->x, r.knifeX);
    EXPECT_FLOAT_EQ(obj->knife()->y, r.knifeY);
    const size_t saws = plays(SAW);

    // A resting finger, and moves of 1 px or less, never start the knife.
    press(240, 700);
    EXPECT_FALSE(C::shakeArrow->visible);
    // 90 frames are 1.5 s, longer than the one-second clip, so a knife set off by the press alone
    // would show in the state checked below.
    frames(90);
    move(0, 1);
    move(0, -1);
    // 30 px sideways has a vertical part of 0, so this proves that the vertical travel is what
    // counts.
    move(30, 0);
    EXPECT_EQ(obj->sawState(), SawObj::SAW_ARMED);
    EXPECT_FALSE(sawing(*obj));
    EXPECT_EQ(plays(SAW), saws);

    // Started, it saws on while the finger rests; a lift pauses it and stops the sound.
    move(0, 2);
    EXPECT_EQ(obj->sawState(), SawObj::SAW_STARTED);
    EXPECT_EQ(plays(SAW), saws + 1);
    EXPECT_EQ(obj->trackedSound(), SAW);
    frames(20);
    EXPECT_TRUE(sawing(*obj));
    release();
    EXPECT_FALSE(sawing(*obj));
    EXPECT_TRUE(lastSawStopped());
    EXPECT_EQ(obj->trackedSound(), "");
    EXPECT_EQ(obj->trackedChannels(), 0u);

    // Putting the finger down again does not resume it; the next counted move does, with one sound.
    press(240, 700);
    frames(20);
    EXPECT_FALSE(sawing(*obj));
    // Upward travel counts like downward: the size of the move matters, not its sign.
    move(0, -3);
    EXPECT_EQ(obj->sawState(), SawObj::SAW_GOING);
    EXPECT_TRUE(sawing(*obj));
    // A further counted move within the same run must not add a sound, so the total stays at two.
    move(0, 3);
    EXPECT_EQ(plays(SAW), saws + 2);
    release();
    EXPECT_EQ(obj->sawState(), SawObj::SAW_STARTED);

    // Rest to the knife's end: the saw is done and a finger still moving saws no more.
    press(240, 700);
    move(0, 5);
    // The clip is 60 frames long and at least 20 have been played, so about 40 remain. A resume
    // that began the clip again would need the full 60 and break this bound.
    EXPECT_LT(framesUntil([&] { return obj->sawState() == SawObj::SAW_ENDED; }), 60);
    const double end = now();
    EXPECT_FALSE(obj->knife()->visible);
    EXPECT_FALSE(obj->guide()->visible);
    EXPECT_TRUE(lastSawStopped());
    move(0, 10);
    move(0, -10);
    EXPECT_EQ(plays(SAW), saws + 3);
    EXPECT_EQ(obj->trackedSound(), "");
    release();

    // 35 frames are 0.58 s, just past the half-second pause after the saw. The mac bread has then
    // reported back, while the other two have merely entered their next act, with nothing added to
    // the bar for the saw.
    frames(35);
    if (r.id == C::MACBREAD) {
      EXPECT_EQ(CookObj::progressObj->count(), 1);
      EXPECT_FALSE(obj->listening());
      ASSERT_EQ(step->calls.size(), 1u);
      EXPECT_NEAR(step->calls[0] - end, 0.5, 2.5 / 60);
    } else {
      EXPECT_EQ(obj->nowAct(), r.id == C::ROLLBREAD ? "moveMat" : "dig");
      EXPECT_EQ(CookObj::progressObj->count(), 0);
      EXPECT_TRUE(step->calls.empty());
    }
    step->destroyObj();
    step->removeFromParent();
  }
}

// A single saw is this bread's whole job, so it fills the bar of 1 without any drag or tap.
TEST_F(SawCutTest, MacBreadHalvesPartWhenTheKnifeEnds) {
  auto step = driver({C::MACBREAD});
  auto obj = shown<MacBreadObj>(step, C::MACBREAD);
  EXPECT_EQ(CookObj::progressObj->total(), 1);
  // The knife saws between the two halves.
  EXPECT_EQ(obj->getChildIndex(obj->knife().get()), obj->getChildIndex(obj->bodyT().get()) - 1);
  // This bread starts listening about 19 frames after the show, and sawOnce does not wait for that
  // itself.
  frames(20);
  sawOnce(*this);
  frames(20);
  EXPECT_FLOAT_EQ(obj->bodyB()->x, MacBreadObj::BOTTOM_DX);
  EXPECT_FLOAT_EQ(obj->bodyB()->y, MacBreadObj::BOTTOM_DY);
  EXPECT_FLOAT_EQ(obj->bodyT()->x, MacBreadObj::TOP_DX);
  EXPECT_FLOAT_EQ(obj->bodyT()->y, MacBreadObj::TOP_Y + MacBreadObj::TOP_DY);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
}

// Runs the acts cut and moveMat twice, first for the top layer and then for the middle one. The
// bar counts layers set aside, not saws, so it stays at 0 after the first saw and reaches 2 with
// the second drop.
TEST_F(SawCutTest, RollBreadSetsALayerAsideOnlyWhenLetGoPastTheLine) {
  auto step = driver({C::ROLLBREAD});
  auto obj = shown<RollBreadObj>(step, C::ROLLBREAD);
  auto index = [&](const auto& child) { return obj->getChildIndex(child.get()); };
  EXPECT_EQ(CookObj::progressObj->total(), 2);
  ASSERT_EQ(obj->nowAct(), "cut");
  EXPECT_EQ(obj->curMat(), obj->bodyT());
  EXPECT_EQ(index(obj->knife()), index(obj->bodyM()) + 1);
  EXPECT_EQ(index(obj->knife()), index(obj->bodyT()) - 1);
  EXPECT_FLOAT_EQ(obj->guide()->y, RollBreadObj::LINE_Y);

  // sawOnce rests for 70 frames, which outlasts the clip. Ten more let the sawn layer slide aside
  // by NUDGE, and the 25 after that bring on the drag act.
  sawOnce(*this);
  frames(10);
  EXPECT_FLOAT_EQ(obj->bodyT()->x, -RollBreadObj::NUDGE);
  EXPECT_EQ(CookObj::progressObj->count(), 0);
  frames(25);
  ASSERT_EQ(obj->nowAct(), "moveMat");
  EXPECT_TRUE(obj->dragGuide()->visible);
  EXPECT_FLOAT_EQ(obj->dragGuide()->x, RollBreadObj::HINT_X);
  EXPECT_FLOAT_EQ(obj->dragGuide()->y, RollBreadObj::HINT_Y);
  EXPECT_NEAR(degrees(obj->dragGuide()->rotation), 150, 0.01);
  // The layer is raised to just below the drag hint.
  EXPECT_EQ(index(obj->bodyT()), obj->numChildren() - 2);
  EXPECT_EQ(index(obj->dragGuide()), obj->numChildren() - 1);

  // Let go at exactly -100 it snaps back; at -101 it is set aside.
  const size_t touches = plays("SOUND_TOUCH");
  press(300, 700);
  EXPECT_EQ(plays("SOUND_TOUCH"), touches + 1);
  EXPECT_FALSE(obj->dragGuide()->visible);
  // The layer starts at -NUDGE, which is -12: moves of -50 and -38 add up to -88 and reach -100.
  // The second try moves -89 and so reaches -101. The vertical moves cancel out and play no part
  // in the decision.
  move(-50, 10);
  move(-38, -10);
  EXPECT_FLOAT_EQ(obj->bodyT()->x, -100);
  release();
  EXPECT_FLOAT_EQ(obj->bodyT()->x, -RollBreadObj::NUDGE);
  EXPECT_FLOAT_EQ(obj->bodyT()->y, RollBreadObj::TOP_Y);
  EXPECT_TRUE(obj->dragGuide()->visible);
  EXPECT_EQ(obj->nowAct(), "moveMat");
  // The finger lands far from the first touch, yet the same arithmetic holds, because the layer
  // follows the finger's movement and not its position.
  press(100, 300);
  move(-89, 40);
  release();
  EXPECT_FLOAT_EQ(obj->bodyT()->x, RollBreadObj::SET_X);
  EXPECT_FLOAT_EQ(obj->bodyT()->y, RollBreadObj::SET_Y);
  EXPECT_EQ(CookObj::progressObj->count(), 1);
  EXPECT_FALSE(obj->listening());
  // Two presses gave two sounds, so neither the snap back nor the drop adds one.
  EXPECT_EQ(plays("SOUND_TOUCH"), touches + 2);

  // The middle layer next, sawn under its own guide with the knife below it.
  frames(30);
  ASSERT_EQ(obj->nowAct(), "cut");
  EXPECT_EQ(obj->curMat(), obj->bodyM());
  EXPECT_FLOAT_EQ(obj->guide()->y, RollBreadObj::LINE2_Y);
  EXPECT_EQ(index(obj->knife()), index(obj->bodyB()) + 1);
  EXPECT_EQ(index(obj->knife()), index(obj->bodyM()) - 1);
  sawOnce(*this);
  frames(35);
  press(300, 700);
  // 100 px alone would end on the line, where the top layer snapped back. It suffices here because
  // the saw has already nudged this layer to the left.
  move(-100, 0);
  release();
  const double dropped = now();
  EXPECT_FLOAT_EQ(obj->bodyM()->x, RollBreadObj::SET_X);
  EXPECT_FLOAT_EQ(obj->bodyM()->y, RollBreadObj::SET2_Y);
  EXPECT_EQ(CookObj::progressObj->count(), 2);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  // This bread waits a full second after the last drop, twice the pause of the others, so 70
  // frames (1.17 s) are needed to see the callback.
  frames(70);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - dropped, 1.0, 2.5 / 60);
}

// Sawing lifts and fades the cover without touching the bar. The three units are earned by the
// taps of the dig act that follows.
TEST_F(SawCutTest, HardRollClearsTheBarWhenShownAndIsHollowedByThreeTaps) {
  auto step = driver({C::HARDROLL});
  // Another cutter's bar is on screen.
  CookObj::progressObj->initBar(5);
  // Leaves the bar at 2 of 5, so that both the total and the count would betray a show that failed
  // to reset it.
  CookObj::progressObj->incBar();
  CookObj::progressObj->incBar();
  auto obj = shown<HardRollObj>(step, C::HARDROLL);
  EXPECT_EQ(CookObj::progressObj->total(), 3);
  EXPECT_EQ(CookObj::progressObj->count(), 0);
  EXPECT_EQ(obj->body()->currentFrame(), 0);

  // A tap while sawing only hides the shake arrow.
  ASSERT_TRUE(C::shakeArrow->visible);
  tap();
  EXPECT_FALSE(C::shakeArrow->visible);
  EXPECT_EQ(CookObj::progressObj->count(), 0);
  EXPECT_EQ(obj->nowAct(), "cut");

  sawOnce(*this);
  // Input stays off between the two acts, so a tap made while the cover lifts cannot count as
  // digging.
  EXPECT_FALSE(obj->listening());
  frames(20);
  EXPECT_FLOAT_EQ(obj->cover()->y, HardRollObj::COVER_Y - HardRollObj::COVER_LIFT);
  EXPECT_FLOAT_EQ(obj->cover()->alpha, 0);
  EXPECT_EQ(CookObj::progressObj->count(), 0);
  frames(15);
  ASSERT_EQ(obj->nowAct(), "dig");
  EXPECT_TRUE(C::touchGuide->visible);
  EXPECT_FLOAT_EQ(C::touchGuide->x, 235);
  EXPECT_FLOAT_EQ(C::touchGuide->y, 380);
  EXPECT_EQ(CookObj::progressObj->total(), 3);

  const size_t taps = plays("SOUND_TOUCH_MAT");
  for (int i = 1; i <= 3; ++i) {
    // The taps land at x 300, 200 and 100, well away from the touch guide at (235, 380).
    tap(400 - 100.f * static_cast<float>(i), 100);  // anywhere on the stage
    EXPECT_EQ(CookObj::progressObj->count(), i);
    EXPECT_FALSE(C::touchGuide->visible);
  }
  const double hollowed = now();
  EXPECT_EQ(plays("SOUND_TOUCH_MAT"), taps + 3);
  EXPECT_EQ(obj->body()->currentFrame(), 1);
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  // A fourth tap must not push the count past the total or bring a second callback.
  tap();
  EXPECT_EQ(CookObj::progressObj->count(), 3);
  frames(40);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - hollowed, 0.5, 2.5 / 60);
}

// Four slices, each needing 51 counted strokes within one touch that begins on the knife. A cut
// ends that touch's effect, resets the stroke count and moves both line and knife 60 px left.
TEST_F(SawCutTest, BaguetteSlicesOnTheFiftyFirstCountedStrokeOfATouchOnTheKnife) {
  auto step = driver({C::BAGUETTE});
  auto obj = shown<BaguetteObj>(step, C::BAGUETTE);
  EXPECT_TRUE(obj->touchable);
  EXPECT_FLOAT_EQ(obj->knife()->x, BaguetteObj::KNIFE_START_X);
  // The knife slides in from KNIFE_START_X and has arrived by frame 47, but input opens a moment
  // later, by frame 49. The order matters because touches are tested against the knife itself.
  frames(47);
  EXPECT_FALSE(obj->listening());
  EXPECT_FLOAT_EQ(obj->knife()->x, BaguetteObj::KNIFE_X);
  frames(2);
  ASSERT_TRUE(obj->listening());
  EXPECT_FLOAT_EQ(C::line->x, 290);
  EXPECT_FLOAT_EQ(C::line->y, 515);
  EXPECT_TRUE(C::shakeArrow->visible);
  EXPECT_FLOAT_EQ(C::shakeArrow->x, 60);
  EXPECT_FLOAT_EQ(C::shakeArrow->y, 520);

  auto stroke = [&](int n) {
    // Strokes alternate down and up, beginning with down, so an even number brings an unclamped
    // knife back to its height.
    for (int i = 0; i < n; ++i) move(0, i % 2 ? -10.f : 10.f);
  };
  // A touch that begins on the bread, or on the board, does nothing.
  for (rt::Point at : {rt::Point{150, 500}, rt::Point{300, 640}}) {
    press(at.x, at.y);
    stroke(60);
    release();
  }
  EXPECT_EQ(obj->chopCnt(), 0);
  EXPECT_FLOAT_EQ(obj->knife()->y, BaguetteObj::KNIFE_Y);
  EXPECT_TRUE(C::shakeArrow->visible);

  // Small moves move the knife without counting; it never leaves its range.
  const size_t saws = plays(SAW);
  press(300, 495);
  EXPECT_FALSE(C::shakeArrow->visible);
  move(0, 1);
  move(0, -0.5f);
  EXPECT_FLOAT_EQ(obj->knife()->y, BaguetteObj::KNIFE_Y + 0.5f);
  EXPECT_EQ(obj->chopCnt(), 0);
  // A move far beyond the range is clamped at the edge yet still counts as one stroke, whatever
  // its length.
  move(0, 300);
  EXPECT_FLOAT_EQ(obj->knife()->y, BaguetteObj::KNIFE_BOTTOM);
  EXPECT_EQ(plays(SAW), saws + 1);  // the first counted stroke
  move(0, -600);
  EXPECT_FLOAT_EQ(obj->knife()->y, BaguetteObj::KNIFE_TOP);
  EXPECT_EQ(obj->chopCnt(), 2);
  // The two long moves and these 48 make 50, which is not yet enough. The single move further down
  // is the 51st and cuts.
  stroke(48);
  EXPECT_EQ(obj->chopCnt(), 50);
  EXPECT_EQ(obj->cutCnt(), 0);
  EXPECT_EQ(pieces(), 0);
  const size_t putdowns = plays("SOUND_MAT_PUTDOWN"), meat = plays("SOUND_CUT_MEAT");
  move(0, 10);
  EXPECT_EQ(obj->cutCnt(), 1);
  EXPECT_EQ(obj->chopCnt(), 0);
  EXPECT_EQ(pieces(), 1);
  EXPECT_EQ(plays("SOUND_MAT_PUTDOWN"), putdowns + 1);
  EXPECT_EQ(plays("SOUND_CUT_MEAT"), meat + 1);
  // This gives -280. A window 480 px wide then has its right edge at 200, which is the line's
  // stage x of 290 seen from a bread standing at 90.
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, 290 - 480 - 90);
  EXPECT_FLOAT_EQ(C::line->x, 230);
  EXPECT_FLOAT_EQ(obj->knife()->y, BaguetteObj::KNIFE_Y);
  EXPECT_EQ(CookObj::progressObj->count(), 1);

  // The same finger neither moves the knife nor counts; nor does a touch where the knife was.
  stroke(60);
  release();
  frames(15);
  EXPECT_FLOAT_EQ(obj->knife()->x, BaguetteObj::KNIFE_X - BaguetteObj::STEP);
  press(300, 495);
  stroke(60);
  release();
  EXPECT_FLOAT_EQ(obj->knife()->y, BaguetteObj::KNIFE_Y);
  EXPECT_EQ(obj->chopCnt(), 0);
  EXPECT_EQ(obj->cutCnt(), 1);

  // Three more slices, each on a new touch of the knife 60 px further left.
  for (int slice = 2; slice <= 4; ++slice) {
    // The touches go down at x 240, 180 and 120, following the knife.
    press(300 - 60.f * static_cast<float>(slice - 1), 495);
    stroke(51);
    release();
    EXPECT_EQ(obj->cutCnt(), slice);
    EXPECT_EQ(pieces(), slice);
    frames(15);
  }
  // The loop's closing 15 frames lie between the last cut and now, so they are taken off to get
  // the time of the cut.
  const double done = now() - 15 / 60.0;
  EXPECT_EQ(CookObj::progressObj->done(), 1);
  EXPECT_EQ(C::line->x, C::PARKED_X);
  EXPECT_FLOAT_EQ(obj->mClip()->clipRect->x, BaguetteObj::AWAY_X);
  EXPECT_FALSE(obj->listening());
  frames(25);
  EXPECT_FLOAT_EQ(obj->knife()->alpha, 0);
  ASSERT_EQ(step->calls.size(), 1u);
  EXPECT_NEAR(step->calls[0] - done, 0.5, 2.5 / 60);
  step->destroyObj();
  EXPECT_FALSE(obj->touchable);
}

// The second round proves that a show after destroyObj restores everything the first one used up.
// A third show is then broken off in mid-action to prove that nothing is left running.
TEST_F(SawCutTest, EveryBreadFinishesByItsScriptAndStartsAgain) {
  struct Row {
    int id;
    void (*finish)(CutFixture&);
  };
  const Row rows[] = {
      {C::MACBREAD, &finishMacBread},
      {C::ROLLBREAD, &finishRollBread},
      {C::HARDROLL, &finishHardRoll},
      {C::BAGUETTE, &finishBaguette},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(C::className(r.id));
    auto step = driver({r.id});
    auto obj = step->cutter(r.id);
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      // Starting the bar afresh makes done() come to 1 in both rounds instead of adding up.
      CookObj::progressObj->init(0, 2);
      step->showFood(r.id);
      r.finish(*this);
      EXPECT_EQ(step->calls.size(), static_cast<size_t>(round));
      EXPECT_EQ(CookObj::progressObj->done(), 1);
      EXPECT_EQ(CookObj::progressObj->count(), CookObj::progressObj->total());
      EXPECT_FALSE(obj->listening());
      EXPECT_EQ(obj->trackedChannels(), 0u);
      EXPECT_LE(pieces(), 25);
      step->destroyObj();
      EXPECT_EQ(pieces(), 0);
    }
    // Ended in the middle of a saw, nothing of it goes on.
    step->showFood(r.id);
    // 60 frames outlast the slowest entrance, the baguette's 49, so all four breads are listening.
    // The press at (300, 495) meets the baguette's knife and also serves the breads that take a
    // touch anywhere.
    frames(60);
    press(300, 495);
    move(0, 10);
    frames(10);
    step->destroyObj();
    EXPECT_EQ(obj->trackedSound(), "");
    if (auto saw = std::dynamic_pointer_cast<SawObj>(obj)) {
      EXPECT_FALSE(saw->knife()->isRunning());
      EXPECT_TRUE(lastSawStopped());
    }
    // The finger is lifted after the cutter is gone, so a late touch end must not wake it.
    release();
    // Two seconds exceed the longest pause before a callback, 1 s for the roll bread, so one left
    // pending would have raised the count above 2.
    frames(120);
    EXPECT_EQ(step->calls.size(), 2u);
    step->removeFromParent();
  }
}

}  // namespace
}  // namespace game::testing
