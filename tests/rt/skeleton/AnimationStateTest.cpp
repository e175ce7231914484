/*
 * Checks the clock of a single animation: which frame events and loop ends each step reports, and
 * which pose a bone timeline gives at a time. advance() appends its notices to a list the caller
 * owns, and trace() turns that list into a short string to compare. Sampling is a static function
 * and needs no running state.
 */
#include <gtest/gtest.h>

#include "runtime/skeleton/AnimationState.h"

namespace rt {
namespace {

using Kind = AnimationNotice::Kind;

AnimationData anim(float duration, std::vector<FrameEventData> events = {}) {
  AnimationData a;
  a.name = "a";
  a.duration = duration;
  a.events = std::move(events);
  return a;
}

// An event adds its name, a passed loop end adds "|" and completion adds "!".
std::string trace(const std::vector<AnimationNotice>& notices) {
  std::string s;
  for (const AnimationNotice& n : notices)
    s += n.kind == Kind::FrameEvent ? n.event->name : n.kind == Kind::LoopComplete ? "|" : "!";
  return s;
}

TEST(AnimationState, FiresEventsAndLoopEndsInTimeOrder) {
  AnimationData data = anim(1, {{0, "s", ""}, {0.5f, "m", ""}, {1, "e", ""}});
  struct Case {
    int loops;
    std::vector<double> steps;
    std::string expected;
  };
  // An event exactly at the end of a step waits for the next step, except at completion. In the
  // first case the steps end at 0.25, 0.5, 1 and 1.5: they give "s", nothing, "m" and "e|s", while
  // the second loop's "m" at 1.5 is still due.
  const Case cases[] = {
      {0, {0.25, 0.25, 0.5, 0.5}, "sme|s"},  // a step ending on a loop's end does not pass it yet
      {0, {2.6}, "sme|sme|sm"},              // one long step replays every loop it passes
      {2, {1.5, 1.0}, "sme|sme!"},           // the last loop's end is reached, not passed
      {1, {0.5, 0.0, 0.5, 0.5}, "sme!"},     // nothing after completion
  };
  for (const Case& c : cases) {
    AnimationState state(data, c.loops);
    std::vector<AnimationNotice> out;
    for (double s : c.steps) state.advance(s, out);
    EXPECT_EQ(trace(out), c.expected) << "loops " << c.loops;
  }
}

TEST(AnimationState, LoopsOnAFixedStepEachFireOnce) {
  AnimationData data = anim(0.5f, {{0.25f, "hit", "bite"}});
  AnimationState state(data, 0);
  std::vector<AnimationNotice> out;
  for (int i = 0; i < 180; ++i) state.advance(1.0 / 60, out);  // 3 s = 6 loops
  int hits = 0, loops = 0;
  for (const AnimationNotice& n : out) (n.kind == Kind::FrameEvent ? hits : loops)++;
  EXPECT_EQ(hits, 6);
  // The sixth loop ends on the last step, where rounding of the summed 1/60 s decides whether it
  // is passed.
  EXPECT_GE(loops, 5);
  EXPECT_LE(loops, 6);
  EXPECT_FALSE(state.finished());
}

TEST(AnimationState, SamplesEasedAndHeldKeys) {
  BoneTimeline tl;
  BoneKey k0, k1, k2;
  k0.t = 0, k0.rotation = 0;
  // Without an ease the value holds until the next key, so 1.5 still gives 90, not 135.
  k1.t = 1, k1.rotation = 90, k1.ease = nullptr;  // step from here on
  k2.t = 2, k2.rotation = 180, k2.x = 10;
  tl.keys = {k0, k1, k2};
  BoneTransform setup{5, 6, 7, 1, 1};
  struct Case {
    float t;
    float rotation, x;
  };
  // Times outside the keys take the nearest one: 9 gives the last key and -1 the first. x is 5
  // from the setup until the key at 2 sets it to 10.
  const Case cases[] = {{0.5f, 45, 5}, {1.5f, 90, 5}, {2, 180, 10}, {9, 180, 10}, {-1, 0, 5}};
  for (const Case& c : cases) {
    BoneTransform p = AnimationState::sampleBone(tl, setup, c.t);
    EXPECT_FLOAT_EQ(p.rotation, c.rotation) << c.t;
    EXPECT_FLOAT_EQ(p.x, c.x) << c.t;
    EXPECT_FLOAT_EQ(p.y, 6) << "an omitted value keeps the setup";
  }
}

}  // namespace
}  // namespace rt
