/*
 * Drives a Juggler by hand with fixed time steps and checks what its tweens, delayed calls and
 * movie clips do to display objects. Most tests schedule work on the fixture's quad, advance some
 * sixtieths of a second and compare properties, callback flags and the number of entries left. No
 * real clock is involved, so a frame count stands for an exact time: 30 frames are half a second.
 * Much of the coverage concerns endings: completion, take-over by a later tween, cancelling, and
 * disposal or destruction of the object concerned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Juggler.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "tests/rt/core/Watched.h"

using namespace rt;

namespace {

constexpr double kStep = 1.0 / 60;

class JugglerFixture : public ::testing::Test {
 protected:
  Juggler j;
  std::shared_ptr<Quad> q = std::make_shared<Quad>(10, 10);
  void frames(int n) {
    for (int i = 0; i < n; ++i) j.advanceTime(kStep);
  }
};

}  // namespace

// At half time easeOutBack gives 1.0876975, so x overshoots to 108.77 and alpha drops below 0 to
// about -0.088. Tweened values are therefore not clamped on the way, yet the last step must land
// on the end value itself.
TEST_F(JugglerFixture, TweenFollowsItsCurveAndEndsExactly) {
  bool done = false;
  j.tween(*q, 1.0, {{"x", 100}, {"alpha", 0}},
          {.transition = Transitions::easeOutBack, .onComplete = [&] { done = true; }});
  frames(30);
  EXPECT_NEAR(q->x, 108.76975f, 1e-3);
  EXPECT_NEAR(q->alpha, 1 - 1.0876975f, 1e-4);
  frames(29);
  EXPECT_FALSE(done);
  frames(1);  // 60 steps of 1/60 s make the second despite rounding
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(q->x, 100);
  EXPECT_EQ(j.size(), 0u);

  // Landing exactly matters for counters: from a large value, rounding must not miss a small end.
  q->x = 987654321;
  // In float arithmetic start + (end - start) would give 64 here, as neighbouring floats near
  // 987654321 lie 64 apart. Hence the exact comparison with 40.
  j.tween(*q, 0.5, {{"x", 40}});
  frames(30);
  EXPECT_EQ(q->x, 40);
}

// Both tweens wait 30 frames and then run for 30. Halfway, y is between -80 and 0 at -40, and
// scale between 1 and 3 at 2. The one name "scale" drives scaleX and scaleY together.
TEST_F(JugglerFixture, DelayFromAndScale) {
  q->y = 0;
  j.tween(*q, 0.5, {{"y", -80}}, {.delay = 0.5, .from = true});
  EXPECT_FLOAT_EQ(q->y, -80);  // a from-tween shows its start value at once
  j.tween(*q, 0.5, {{"scale", 3}}, {.delay = 0.5});
  frames(30);
  EXPECT_FLOAT_EQ(q->y, -80);
  EXPECT_FLOAT_EQ(q->scaleX, 1);
  frames(15);
  EXPECT_NEAR(q->y, -40, 1e-3);
  EXPECT_NEAR(q->scaleY, 2, 1e-3);
  frames(15);
  EXPECT_FLOAT_EQ(q->y, 0);
  EXPECT_FLOAT_EQ(q->scaleX, 3);
}

// Three runs of 30 frames go 0 to 10, back to 0 and to 10 again, so an odd repeat count with
// reverse ends on the target value. onRepeat fires between runs, hence twice for three runs, and
// the last run reports onComplete instead.
TEST_F(JugglerFixture, RepeatReverseAndCallbacks) {
  std::vector<std::string> log;
  auto t = std::make_shared<Tween>(*q, 0.5);
  t->animate("x", 10).setRepeatCount(3).setReverse(true);
  t->onStart([&] { log.push_back("start"); }).onRepeat([&] { log.push_back("repeat"); }).onComplete([&] {
    log.push_back("complete");
  });
  j.add(t);
  frames(30);
  EXPECT_FLOAT_EQ(q->x, 10);
  frames(15);
  EXPECT_NEAR(q->x, 5, 1e-3);  // on the way back
  frames(15);
  EXPECT_NEAR(q->x, 0, 1e-3);
  frames(30);
  EXPECT_FLOAT_EQ(q->x, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "repeat", "repeat", "complete"}));
}

// Blending the packed number as a whole would carry between channels, so each one moves by itself.
// Halfway from ff0000 to 00ff80, red and green are 127.5, rounded to 80 hex, and blue is 40 hex. A
// 24-bit colour fits a float exactly, so the cast loses nothing.
TEST_F(JugglerFixture, TintInterpolatesEachChannel) {
  q->setColor(0xff0000);
  j.tween(*q, 1, {{"color", static_cast<float>(0x00ff80)}});
  frames(30);
  EXPECT_EQ(q->color(), 0x808040u);
  frames(30);
  EXPECT_EQ(q->color(), 0x00ff80u);
  j.tween(*q, 1, {{"color", static_cast<float>(0xffffff)}}, {.from = true});
  frames(30);
  EXPECT_EQ(q->color(), 0x80ffc0u);
}

// A property defined at run time is tweened through its getter and setter, just like a built-in
// one.
TEST_F(JugglerFixture, DefinedAndClipProperties) {
  float shown = 0;
  q->defineProperty(
      "value", [&] { return shown; }, [&](float v) { shown = v; });
  j.tween(*q, 1, {{"value", 60}});
  std::vector<std::shared_ptr<Texture>> frames10(10);
  auto clip = std::make_shared<MovieClip>(frames10, 12);
  clip->pause();
  // Halfway from 0 to 9 is 4.5, which must show as frame 4. The clip itself is not added to the
  // juggler, so the tween alone moves its frame.
  j.tween(*clip, 1, {{"currentFrame", 9}});
  frames(30);
  EXPECT_NEAR(shown, 30, 1e-3);
  EXPECT_EQ(clip->currentFrame(), 4);
}

// After 30 frames both values are 50. The new tween brings x from there back to 0 while y goes on
// to 100, and both finish on frame 60.
TEST_F(JugglerFixture, NewTweenTakesOverOnlyItsProperties) {
  j.tween(*q, 1, {{"x", 100}, {"y", 100}});
  frames(30);
  j.tween(*q, 0.5, {{"x", 0}});  // takes x over from the running tween
  frames(30);
  EXPECT_FLOAT_EQ(q->x, 0);
  EXPECT_FLOAT_EQ(q->y, 100);  // y kept running on the old tween
  EXPECT_EQ(j.size(), 0u);
}

// A closing popup (alpha to 0, removed on completion) reopened halfway: the reopening tween takes
// alpha, so the closing one has nothing left to drive and must end without any further callback.
TEST_F(JugglerFixture, TweenWhoseEveryPropertyWasTakenOverEndsSilently) {
  int updates = 0, repeats = 0;
  bool closed = false;
  JuggleId closing = j.tween(*q, 1, {{"alpha", 0}},
                             {.repeatCount = 2,
                              .onUpdate = [&] { ++updates; },
                              .onComplete = [&] { closed = true; },
                              .onRepeat = [&] { ++repeats; }});
  frames(30);
  // The counter is kept because the closing tween did update during its first half; from here on
  // it must not move.
  int updatesBefore = updates;
  bool reopened = false;
  j.tween(*q, 0.2, {{"alpha", 1}}, {.onComplete = [&] { reopened = true; }});
  // The take-over happens as the new tween is added, with no advance in between, so the old id is
  // already dead here.
  EXPECT_FALSE(j.isPending(closing));
  EXPECT_EQ(j.getTween(closing), nullptr);
  // 150 frames outlast both runs of the closing tween, so a late onRepeat or onComplete would have
  // shown by now.
  frames(150);
  EXPECT_TRUE(reopened);
  EXPECT_FALSE(closed);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(repeats, 0);
  EXPECT_FLOAT_EQ(q->alpha, 1);
  EXPECT_EQ(j.size(), 0u);
}

// Taking over only some of the properties, or from a tween that drives none, ends nothing.
TEST_F(JugglerFixture, PartlyTakenOrPropertylessTweensRunToTheirEnd) {
  bool partDone = false, timerDone = false;
  j.tween(*q, 1, {{"x", 100}, {"alpha", 0}}, {.onComplete = [&] { partDone = true; }});
  // A tween without properties serves as a plain timer. Having nothing to drive from the start
  // must not be mistaken for having lost everything to another tween.
  auto timer = std::make_shared<Tween>(*q, 1);
  timer->onComplete([&] { timerDone = true; });
  j.add(timer);
  frames(10);
  j.tween(*q, 0.1, {{"alpha", 1}});
  frames(60);
  EXPECT_TRUE(partDone);
  EXPECT_TRUE(timerDone);
  EXPECT_FLOAT_EQ(q->x, 100);
  EXPECT_FLOAT_EQ(q->alpha, 1);
}

// The take-over also happens when the later tween starts after its delay, inside an advance.
TEST_F(JugglerFixture, DelayedTweenTakingEverythingOverEndsTheOldOneWhenItStarts) {
  bool closed = false;
  j.tween(*q, 1, {{"alpha", 0}}, {.onComplete = [&] { closed = true; }});
  j.tween(*q, 0.2, {{"alpha", 1}}, {.delay = 0.3});
  // The delay of 0.3 s ends on frame 18, so by frame 20 the old tween is gone and one entry
  // remains. Had it survived, it would have set closed and pulled alpha towards 0 until frame 60.
  frames(20);
  EXPECT_EQ(j.size(), 1u);
  frames(60);
  EXPECT_FALSE(closed);
  EXPECT_FLOAT_EQ(q->alpha, 1);
}

// The second tween must start from the 0.5 just set, not from the 0.75 the first had reached. One
// of its 18 frames then adds 0.5 / 18. The first tween must not write scale again either, or it
// would overwrite this value.
TEST_F(JugglerFixture, RestartedTweenStartsFromTheValueSetJustBefore) {
  q->setScale(0.5f);
  j.tween(*q, 0.3, {{"scale", 1}});
  frames(9);
  q->setScale(0.5f);  // opened again while the first opening runs
  j.tween(*q, 0.3, {{"scale", 1}});
  frames(1);
  EXPECT_NEAR(q->scaleX, 0.5f + 0.5f / 18, 1e-4);
}

// Four ways to stop a tween at half time must have the same effect: x stays at 50, nothing
// completes and the id is no longer pending. The tween names no owner, yet removeDelayedCalls with
// its target finds it, so the target counts as owner.
TEST_F(JugglerFixture, CancelByIdTargetOwnerAndDisposal) {
  struct Case {
    const char* name;
    void (*cancel)(Juggler&, Quad&, JuggleId);
  };
  const Case cases[] = {
      {"by id", [](Juggler& j, Quad&, JuggleId id) { EXPECT_TRUE(j.cancel(id)); }},
      {"by target", [](Juggler& j, Quad& q, JuggleId) { j.removeTweens(&q); }},
      {"by owner", [](Juggler& j, Quad& q, JuggleId) { j.removeDelayedCalls(&q); }},
      {"by disposal", [](Juggler&, Quad& q, JuggleId) { q.dispose(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Juggler jug;
    auto quad = std::make_shared<Quad>(1, 1);
    bool completed = false;
    JuggleId id = jug.tween(*quad, 1, {{"x", 100}}, {.onComplete = [&] { completed = true; }});
    jug.advanceTime(0.5);
    c.cancel(jug, *quad, id);
    jug.advanceTime(1);
    EXPECT_FLOAT_EQ(quad->x, 50);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(jug.isPending(id));
  }
}

// At 0.01 s the tween is shorter than a frame, so its first update is also its last. Cancelling
// inside that update must still suppress the onComplete due in the same advance.
TEST_F(JugglerFixture, TweenCancelledFromItsOwnUpdateStopsAtOnce) {
  int updates = 0;
  bool completed = false;
  j.tween(*q, 0.01, {{"x", 10}},
          {.onUpdate =
               [&] {
                 ++updates;
                 j.removeTweens(q.get());
               },
           .onComplete = [&] { completed = true; }});
  frames(2);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(completed);
}

// A repeat count of 0 means endless. With a length of 0 no run uses up any time, so an advance
// that kept going until its time was spent would not return.
TEST_F(JugglerFixture, ZeroLengthTweenRepeatingForeverTakesOneRunPerAdvance) {
  int repeats = 0;
  auto t = std::make_shared<Tween>(*q, 0);
  t->animate("x", 5).setRepeatCount(0).onRepeat([&] { ++repeats; });
  j.add(t);
  frames(3);
  EXPECT_EQ(repeats, 3);
  EXPECT_FLOAT_EQ(q->x, 5);
}

// The juggler does not keep a tween's target alive: dropping the last reference here destroys the
// quad, and the tween must go without an update.
TEST_F(JugglerFixture, TweenOfDestroyedObjectNeverTouchesIt) {
  auto doomed = std::make_shared<Quad>(1, 1);
  bool updated = false;
  j.tween(*doomed, 1, {{"x", 100}}, {.onUpdate = [&] { updated = true; }});
  doomed.reset();  // under the address sanitizer a stray write would show here
  frames(10);
  EXPECT_FALSE(updated);
  EXPECT_EQ(j.size(), 0u);
}

// Tween completions and delayed calls share one time line, even within a single advance. Equal due
// times keep the order of scheduling, so b precedes c, which has no owner at all.
TEST_F(JugglerFixture, DelayedCallsRunInDueOrderThenSchedulingOrder) {
  std::vector<std::string> log;
  j.delayedCall(q.get(), 0.05, [&] { log.push_back("b@0.05"); });
  j.delayedCall(q.get(), 0.01, [&] { log.push_back("a@0.01"); });
  j.delayedCall(nullptr, 0.05, [&] { log.push_back("c@0.05"); });
  j.tween(*q, 0.03, {{"x", 1}}, {.onComplete = [&] { log.push_back("tween@0.03"); }});
  j.advanceTime(0.1);  // one long frame: all due, in time order
  EXPECT_EQ(log, (std::vector<std::string>{"a@0.01", "tween@0.03", "b@0.05", "c@0.05"}));
}

TEST_F(JugglerFixture, ChainedShortCallsMoveOneStepPerFrame) {
  int steps = 0;
  // A lambda cannot name itself, so the chain goes through a std::function captured by reference.
  // A call scheduled while the juggler is advancing waits for the next advance, even though its
  // 0.01 s is less than a frame.
  std::function<void()> next = [&] {
    if (++steps < 5) j.delayedCall(q.get(), 0.01, next);
  };
  j.delayedCall(q.get(), 0.01, next);
  frames(1);
  EXPECT_EQ(steps, 1);
  frames(3);
  EXPECT_EQ(steps, 4);
  j.delayedCall(q.get(), 0, [&] { steps = 100; });
  EXPECT_EQ(steps, 4);  // never at once, only in the next advance
}

// Adding 1/60 thirty times need not give exactly 0.5. The call must still run on frame 30, neither
// a frame early nor a frame late.
TEST_F(JugglerFixture, DueTimeIsHitOnTheExactFrame) {
  int frame = 0, ranAt = -1;
  j.delayedCall(nullptr, 0.5, [&] { ranAt = frame; });
  for (frame = 1; frame <= 40; ++frame) j.advanceTime(kStep);
  EXPECT_EQ(ranAt, 30);
}

// The 10 frames pass the due time of 0.1 s, so anything left uncancelled would have run. Removing
// by owner also stops the tween on that object, whose x stays 0.
TEST_F(JugglerFixture, RemoveDelayedCallsCancelsOwnersCallsAndTweensOnly) {
  auto other = std::make_shared<Quad>(1, 1);
  int mine = 0, theirs = 0;
  j.delayedCall(q.get(), 0.1, [&] { ++mine; });
  j.tween(*q, 0.1, {{"x", 5}});
  j.delayedCall(other.get(), 0.1, [&] { ++theirs; });
  j.removeDelayedCalls(q.get());
  frames(10);
  EXPECT_EQ(mine, 0);
  EXPECT_FLOAT_EQ(q->x, 0);
  EXPECT_EQ(theirs, 1);
}

// The parts are not children of the screen; the owner option is the one link between them. The
// tween on q has no such owner and runs to its end.
TEST_F(JugglerFixture, ScreenCancelsTweensOfItsPartsThroughTheOwner) {
  auto screen = std::make_shared<Sprite>();
  auto part = std::make_shared<Quad>(1, 1), other = std::make_shared<Quad>(1, 1);
  j.tween(*part, 1, {{"x", 100}}, {.owner = screen.get()});
  j.tween(*other, 1, {{"x", 100}}, {.owner = screen.get()});
  j.tween(*q, 1, {{"x", 100}});
  frames(30);
  j.removeDelayedCalls(screen.get());
  frames(30);
  EXPECT_FLOAT_EQ(part->x, 50);
  EXPECT_FLOAT_EQ(other->x, 50);
  EXPECT_FLOAT_EQ(q->x, 100);

  j.tween(*part, 1, {{"x", 0}}, {.owner = screen.get()});
  screen->dispose();  // disposing the owner ends them as well
  frames(30);
  EXPECT_FLOAT_EQ(part->x, 50);
}

TEST_F(JugglerFixture, OwnerDisposedInsideItsOwnCallStaysValid) {
  bool destroyed = false, aliveDuringCall = false;
  {
    auto holder = std::make_shared<Sprite>();
    auto child = std::make_shared<Watched>(&destroyed);
    holder->addChild(child);
    Quad* raw = child.get();
    // The callback holds its own copy of holder, which keeps the sprite and its child alive once
    // the outer scope ends. It is mutable so that it can reset that copy.
    j.delayedCall(raw, 0.01, [&, holder]() mutable {
      holder->removeChildren(0, -1, true);  // the owner's last strong reference goes
      holder.reset();
      // Read after the references are gone: the juggler must keep the owner alive until the call
      // returns, and let go of it afterwards.
      aliveDuringCall = !destroyed;
    });
    j.delayedCall(raw, 0.01, [] { FAIL() << "a disposed owner's call ran"; });
  }
  frames(1);
  EXPECT_TRUE(aliveDuringCall);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(j.size(), 0u);
}

// Four frames at 10 per second last 0.4 s. At 0.25 s frame 2 shows; at 0.5 s the clip has stopped
// on frame 3 and reported COMPLETE, which must not come again on a later advance.
TEST_F(JugglerFixture, ClipsAdvanceAndCompleteWhileHeldWeakly) {
  std::vector<std::shared_ptr<Texture>> frames4(4);
  auto clip = std::make_shared<MovieClip>(frames4, 10);
  clip->loop = false;
  int completes = 0;
  clip->addEventListener(Event::COMPLETE, &completes, [&](Event&) { ++completes; });
  j.add(clip);
  j.advanceTime(0.25);
  EXPECT_EQ(clip->currentFrame(), 2);
  j.advanceTime(0.25);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(completes, 1);
  j.advanceTime(0.25);
  EXPECT_EQ(completes, 1);
  clip->setCurrentFrame(1);
  EXPECT_EQ(clip->currentFrame(), 1);
  std::weak_ptr<MovieClip> weak = clip;
  clip.reset();
  EXPECT_TRUE(weak.expired());  // the juggler does not keep a clip alive
  j.advanceTime(0.1);
  EXPECT_EQ(j.size(), 0u);
}
