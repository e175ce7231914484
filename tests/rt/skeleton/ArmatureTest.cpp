/*
 * Plays a small test rig and checks bone poses, events, slot displays, child armatures,
 * cross-fades and the clock that drives several armatures. Each fixture test gets a fresh hero;
 * run() moves it in 1/60 s frames and drawn() records the quads it would paint. Changes to a slot
 * or a bone's alpha are followed by advanceTime(0), which applies them without moving time. The
 * last two tests drive armatures through a WorldClock instead of advancing them directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/skeleton/WorldClock.h"
#include "tests/rt/skeleton/SkeletonFixture.h"

namespace rt {
namespace {

using test::RecordingPainter;

class ArmatureTest : public ::testing::Test {
 protected:
  // Must stay declared before hero, whose initializer uses it; members are initialized in order of
  // declaration.
  test::Regions regions{"body0", "body1", "body3", "digit1", "digit2"};
  std::shared_ptr<Armature> hero = Armature::build(test::rigData(), "hero", regions.lookup());

  // Steps of 1/60 s, as frames do.
  void run(Armature& a, double seconds) {
    // Rounding to the nearest step keeps a product that falls just under a whole number from
    // losing a frame: 0.35 s gives 21 steps.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) a.advanceTime(1.0 / 60);
  }
  RecordingPainter drawn() {
    RecordingPainter p;
    p.drawChild(*hero);
    return p;
  }
};

TEST_F(ArmatureTest, LinearKeysPutTheBoneHalfWayAndCarryItsChildren) {
  ASSERT_TRUE(hero->animation().gotoAndPlay("wave"));
  run(*hero, 0.5);
  EXPECT_NEAR(hero->getBone("arm")->pose().rotation, 45, 1e-3);
  // The hand hangs 20 px along the turned arm, and its child armature is drawn there.
  Point hand = hero->getBone("hand")->worldMatrix().transform({0, 0});
  // The arm turns about x 10, so at 45 degrees the hand is at about (24.14, 14.14).
  EXPECT_NEAR(hand.x, 10 + 20 * std::cos(deg(45)), 1e-3);
  EXPECT_NEAR(hand.y, 20 * std::sin(deg(45)), 1e-3);
  RecordingPainter p = drawn();
  ASSERT_EQ(p.names(), (std::vector<std::string>{"body0", "digit1"}));
  Point drawnAt = p.quads[1].matrix.transform({0, 0});
  EXPECT_NEAR(drawnAt.x, hand.x, 1e-3);
  EXPECT_NEAR(drawnAt.y, hand.y, 1e-3);
  // For a pure rotation the matrix entry b is the sine of the angle, here about 0.707.
  EXPECT_NEAR(p.quads[1].matrix.b, std::sin(deg(45)), 1e-3) << "the digit turns with the arm";
}

TEST_F(ArmatureTest, LoopedAnimationReportsEachLoopAndItsFrameEventOnTime) {
  struct Heard {
    std::string type;
    double at;
    ArmatureEventData data;
  };
  std::vector<Heard> heard;
  double now = 0;
  for (const char* type : {ArmatureEvent::START, ArmatureEvent::FRAME_EVENT, ArmatureEvent::LOOP_COMPLETE,
                           ArmatureEvent::COMPLETE})
    hero->addEventListener(type, this, [&](Event& e) {
      // The event data is copied into the list, since it is read long after the event has been
      // handled.
      heard.push_back({e.type(), now, *e.dataAs<ArmatureEventData>()});
    });
  hero->animation().gotoAndPlay("wave");
  // now moves on before the armature does, so a notice is stamped with the time at the end of its
  // frame.
  for (int i = 0; i < 180; ++i) now += 1.0 / 60, hero->advanceTime(1.0 / 60);

  std::vector<double> hits, loops;
  for (const Heard& h : heard) {
    if (h.type == ArmatureEvent::FRAME_EVENT) {
      hits.push_back(h.at);
      EXPECT_EQ(h.data.eventName, "hit");
      EXPECT_EQ(h.data.label, "handLA_legRB");
    }
    if (h.type == ArmatureEvent::LOOP_COMPLETE) loops.push_back(h.at);
    EXPECT_EQ(h.data.animationName, "wave");
  }
  EXPECT_EQ(heard.front().type, ArmatureEvent::START);
  ASSERT_EQ(hits.size(), 3u);
  // The third loop ends on the very last frame, where rounding decides whether it is passed, so
  // two are enough.
  ASSERT_GE(loops.size(), 2u);
  // The margin is a frame and a half, 25 ms: an event due at 0.5 s may be reported one frame
  // later, at about 0.517 s.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(hits[k], k + 0.5, 1.5 / 60);
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(loops[k], k + 1, 1.5 / 60);
  EXPECT_TRUE(hero->animation().isPlaying());
}

TEST_F(ArmatureTest, FinitePlayCompletesOnceAndAListenerMayStartTheNext) {
  int starts = 0, loops = 0, completes = 0;
  hero->addEventListener(ArmatureEvent::START, this, [&](Event&) { ++starts; });
  hero->addEventListener(ArmatureEvent::LOOP_COMPLETE, this, [&](Event&) { ++loops; });
  hero->addEventListener(ArmatureEvent::COMPLETE, this, [&](Event&) {
    // The heroine chains her idle animations this way.
    if (++completes == 1) hero->animation().gotoAndPlay("wave");
  });
  hero->animation().gotoAndPlay("twice");  // 2 loops of 0.5 s
  run(*hero, 1.0);
  // Two loops give one LOOP_COMPLETE, because the end of the last loop is reported as COMPLETE
  // instead.
  EXPECT_EQ(loops, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(hero->animation().lastAnimationName(), "wave");
  run(*hero, 0.5);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(completes, 1);
  // "wave" turns 1.5 degrees per frame, so a margin of 1.6 allows it to have started one frame
  // early or late.
  EXPECT_NEAR(hero->getBone("arm")->pose().rotation, 45, 1.6) << "wave plays from its start";

  hero->animation().gotoAndPlay("twice", 0, 1);  // an explicit loop count wins over the file's
  run(*hero, 0.5);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(hero->animation().isPlaying());
  EXPECT_TRUE(hero->animation().isComplete());
  EXPECT_NEAR(hero->getBone("arm")->pose().x, 100, 1e-3) << "a completed play rests on its last pose";
}

TEST_F(ArmatureTest, NoticesOfAPlayEndWhenAListenerStartsAnother) {
  std::vector<std::string> heard;
  hero->addEventListener(ArmatureEvent::FRAME_EVENT, this, [&](Event& e) {
    heard.push_back(e.type());
    hero->animation().gotoAndPlay("twice");
  });
  hero->addEventListener(ArmatureEvent::LOOP_COMPLETE, this, [&](Event& e) { heard.push_back(e.type()); });
  hero->animation().gotoAndPlay("wave");
  // Both moments fall within this single step. The frame event comes first and its listener starts
  // "twice", so the loop end of the replaced "wave" must not be delivered.
  hero->advanceTime(1.2);  // passes the frame event at 0.5 and the loop end at 1.0
  EXPECT_EQ(heard, std::vector<std::string>{ArmatureEvent::FRAME_EVENT});
  EXPECT_EQ(hero->animation().lastAnimationName(), "twice");
}

TEST_F(ArmatureTest, SlotShowsTheRegionOfTheLabelItIsGiven) {
  Slot& body = *hero->getSlot("body");
  EXPECT_TRUE(body.setDisplayByLabel("cloth3"));
  // A step of zero brings the new display into the next drawing.
  hero->advanceTime(0);
  EXPECT_EQ(drawn().names().front(), "body3");
  EXPECT_FALSE(body.setDisplayByLabel("cloth9"));
  EXPECT_EQ(body.displayLabel(), "cloth3") << "an unknown label changes nothing";
  // Index -1 hides the slot: the drawing below has just the digit.
  EXPECT_TRUE(body.setDisplayIndex(-1));
  hero->advanceTime(0);
  EXPECT_EQ(drawn().names(), std::vector<std::string>{"digit1"});
  // Bounds cover what is shown: the 16 px digit on the hand at (30, 0), not the hidden outfits at 0.
  EXPECT_EQ(hero->getBounds(hero.get()), (Rect{30, 0, 16, 16}));

  // Slot keys apply when the playhead enters them; a display set by hand in between holds.
  hero->animation().gotoAndPlay("dress");
  hero->advanceTime(0);
  EXPECT_EQ(drawn().names().front(), "body1");
  // The next 0.25 s enters no slot key, so the display set here stays. The key that brings back
  // body0 at half alpha is entered during the 0.5 s after that.
  body.setDisplayByLabel("cloth3");
  run(*hero, 0.25);
  EXPECT_EQ(drawn().names().front(), "body3");
  run(*hero, 0.5);
  RecordingPainter p = drawn();
  EXPECT_EQ(p.quads.front().texture, "body0");
  EXPECT_FLOAT_EQ(p.quads.front().alpha, 0.5f);
}

TEST_F(ArmatureTest, ChildArmatureSelectsAFrameAndTheBoneSetsItsAlpha) {
  Bone& hand = *hero->getBone("hand");
  Armature* digit = hand.childArmature();
  ASSERT_NE(digit, nullptr);
  EXPECT_EQ(hero->getBone("arm")->childArmature(), nullptr);
  // The child armature has its own animations. Stopping it on "i2" changes what the hero draws
  // without the hero being advanced.
  ASSERT_TRUE(digit->animation().gotoAndStop("i2"));
  EXPECT_FALSE(digit->animation().isPlaying());
  EXPECT_EQ(drawn().names().back(), "digit2");

  hand.setDisplayAlpha(0.5f);
  hero->advanceTime(0);
  EXPECT_FLOAT_EQ(drawn().quads.back().alpha, 0.5f);
  // At alpha 0 the child leaves no quad at all, rather than a transparent one.
  hand.setDisplayAlpha(0);
  hero->advanceTime(0);
  EXPECT_EQ(drawn().names(), std::vector<std::string>{"body0"});
  EXPECT_FLOAT_EQ(hand.displayAlpha(), 0) << "an animation never resets it";
  EXPECT_EQ(hero->getBone("nope"), nullptr);
  EXPECT_EQ(hero->getSlot("nope"), nullptr);
  EXPECT_FALSE(hero->animation().gotoAndPlay("nope"));
}

TEST_F(ArmatureTest, CrossFadesBonesLinearlyFromThePreviousPose) {
  hero->animation().gotoAndPlay("wave");
  run(*hero, 0.5);  // arm at 45 degrees, x 10 (its setup)
  hero->animation().gotoAndPlay("twice", 0.5f);
  run(*hero, 0.25);  // half-way through the fade; "twice" alone would be at rotation 0, x 50
  // Half of 45 and 0 degrees is 22.5. The old pose is the one held when the fade began; had "wave"
  // run on to 67.5, the result would be 33.75.
  EXPECT_NEAR(hero->getBone("arm")->pose().rotation, 22.5, 1e-3);
  // Half-way from the old x 10 to the new x 50.
  EXPECT_NEAR(hero->getBone("arm")->pose().x, 30, 1e-3);
  // 0.25 + 0.35 = 0.6 s of 0.5 s loops leaves 0.1 s, and at 200 px per second x is 20.
  run(*hero, 0.35);  // 0.1 s into the second loop
  EXPECT_NEAR(hero->getBone("arm")->pose().x, 20, 1e-3) << "fade over, the new animation alone";
}

TEST_F(ArmatureTest, TimeScaleSetsTheSpeed) {
  hero->animation().timeScale = 2;
  hero->animation().gotoAndPlay("wave");
  // At double speed 0.25 s counts as 0.5 s, half of the quarter turn.
  run(*hero, 0.25);
  EXPECT_NEAR(hero->getBone("arm")->pose().rotation, 45, 1e-3);
}

TEST(WorldClock, AdvancingTwiceInOneFrameDoesNotSpeedUp) {
  test::Regions regions{};
  auto data = test::rigData();
  auto a = Armature::build(data, "hero", regions.lookup());
  auto b = Armature::build(data, "hero", regions.lookup());
  WorldClock clock;
  clock.add(a);
  // Adding an armature again must not list it twice, or it would be advanced twice per step.
  clock.add(a);
  clock.add(b);
  EXPECT_EQ(clock.numArmatures(), 2);
  a->animation().gotoAndPlay("wave");
  b->animation().gotoAndPlay("wave");
  // Frames 0 to 30 give 31 readings but 30 intervals, 0.5 s in all. The second call of each frame
  // brings the same time and so must add nothing.
  for (int frame = 0; frame <= 30; ++frame) {
    double t = 100 + frame / 60.0;  // the App's running time, one value per frame
    clock.advanceTo(t);             // the heroine's per-frame handler
    clock.advanceTo(t);             // another animated object in the same frame
  }
  EXPECT_NEAR(a->getBone("arm")->pose().rotation, 45, 1e-3);
  EXPECT_NEAR(b->getBone("arm")->pose().rotation, 45, 1e-3);
}

TEST(WorldClock, ArmaturesLeaveItWhenRemovedOrDestroyed) {
  test::Regions regions{};
  auto data = test::rigData();
  auto a = Armature::build(data, "hero", regions.lookup());
  auto b = Armature::build(data, "hero", regions.lookup());
  WorldClock clock;
  clock.add(a);
  clock.add(b);
  // One loop of "twice" lasts 0.5 s, so the first advance below completes it and fires the
  // listener.
  a->animation().gotoAndPlay("twice", 0, 1);
  b->animation().gotoAndPlay("wave");
  // a's completion takes b off the clock within the same advance: b must not move any further.
  a->addEventListener(ArmatureEvent::COMPLETE, &clock, [&](Event&) { clock.remove(b.get()); });
  clock.advanceTime(0.5);
  // Recorded after the advance that removed b. The next 0.25 s would turn a running "wave" by 22.5
  // degrees.
  float frozen = b->getBone("arm")->pose().rotation;
  clock.advanceTime(0.25);
  EXPECT_FALSE(clock.contains(b.get()));
  EXPECT_EQ(b->getBone("arm")->pose().rotation, frozen);
  a.reset();
  EXPECT_EQ(clock.numArmatures(), 0) << "the clock does not keep an armature alive";
  // Advancing after an armature has been destroyed must work as well.
  clock.advanceTime(0.1);
}

}  // namespace
}  // namespace rt
