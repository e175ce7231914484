// The containers the player tips: tilt by whole pixels, the pour and its count, reports and bar on
// the virtual clock, the fade and self-destruction, colours, and the same timelines without
// particles on a software driver.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/cook/material/ChocoObj.h"
#include "game/cook/material/KettleObj.h"
#include "game/cook/material/LiquidObj.h"
#include "game/cook/material/PowderObj.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/Bone.h"
#include "tests/game/cookmaterial/MaterialFixture.h"

namespace game::testing {
namespace {

// Drives the tipped containers through scripted drags, frame by frame, and measures what reaches
// the bar, the report list and the sound log. A gesture test stages its object with `place`, arms
// it with `init` and only then calls `pickUp`, because touch comes on some frames after arming. An
// upward drag then tips the container until it pours, and `framesUntil` runs to an event whose
// time is compared with an earlier one. The recorder appends to one list for the whole test, so
// the tests that loop over containers clear it for each one.
constexpr double FRAME = 1.0 / 60;
// `place` puts the container here and `pickUp` presses here, so the finger lands on it only while
// both use the same point.
constexpr float X = 350, Y = 420;

class PouredTest : public MaterialFixture {
 protected:
  // Returns the concrete type, so a test keeps access to the kind's own methods such as
  // `mainStream`.
  template <class T>
  std::shared_ptr<T> place(std::shared_ptr<T> obj) {
    staged(obj);
    obj->x = X, obj->y = Y;
    return obj;
  }
  /// Arms nothing; waits until touch is on, then puts the finger on the container.
  void pickUp() {
    // These 19 frames and the one `press` runs make 20, a third of a second, after which the
    // container takes the finger.
    frames(19);
    press(X, Y);
  }
  // The result points into `reports`, which may move its storage when the next report is appended,
  // so read it before running more frames. It is null when no report has the code.
  const Report* firstWithCode(int code) const {
    for (const Report& r : reports)
      if (r.code == code) return &r;
    return nullptr;
  }
  bool hasCode(int code) const { return firstWithCode(code) != nullptr; }
};

TEST_F(PouredTest, MilkTipsByWholePixelsAndNeverPoursShortOfItsEndAngle) {
  auto milk = place(std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::MILK));
  milk->init();
  EXPECT_FLOAT_EQ(milk->body()->x, 300);  // sliding in from 300 px further right
  pickUp();
  EXPECT_FALSE(milk->arrow()->visible);
  EXPECT_EQ(plays("SOUND_TOUCH"), 1u);
  // Twenty moves of 0.6 px add up to 12 px, yet the distance stays 0: the fraction of each move is
  // dropped, not saved for the next.
  for (int i = 0; i < 20; ++i) move(0, -0.6f);
  EXPECT_EQ(milk->distance(), 0);
  // One pixel turns the body by one degree: 7 * -5 = -35, and -45 - 35 = -80, one degree short of
  // the -81 at which milk pours.
  for (int i = 0; i < 7; ++i) move(0, -5);
  EXPECT_EQ(milk->distance(), -35);
  EXPECT_NEAR(degrees(milk->body()->rotation), -80, 1e-3);
  EXPECT_FALSE(milk->isPouring());
  frames(30);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(bar->count(), 0);
  release();
  frames(6);
  EXPECT_NEAR(degrees(milk->body()->rotation), -45, 1e-3);
}

TEST_F(PouredTest, MilkPoursAtItsEndAngleReportsAFrameBehindTheBarAndIsGoneAfterOneAndAHalfSeconds) {
  auto milk = place(std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::MILK));
  milk->init();
  pickUp();
  // The drag is cut off at the end angle: 50 px are asked for, 36 are counted, and -45 - 36 = -81.
  move(0, -50);
  EXPECT_EQ(milk->distance(), -36);
  EXPECT_NEAR(degrees(milk->body()->rotation), -81, 1e-3);
  EXPECT_TRUE(milk->isPouring());
  EXPECT_EQ(bar->count(), 1);  // the first pouring frame is the frame of the move
  EXPECT_TRUE(reports.empty());
  frames(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_DOUBLE_EQ(reports[0].value, 0.01);
  // Once milk pours, moving the finger back down no longer turns the body, so the angle holds at
  // -81.
  move(0, 30);
  move(20, -10);
  EXPECT_NEAR(degrees(milk->body()->rotation), -81, 1e-3);
  EXPECT_TRUE(milk->mainStream().isEmitting());
  EXPECT_FALSE(milk->splashStream().isEmitting());
  // With the single frame and the two moves above, this makes 19 frames since the pour began, just
  // past the 18 frames that 0.3 s take.
  frames(16);
  EXPECT_TRUE(milk->splashStream().isEmitting()) << "the splash follows 0.3 s after the pour";

  framesUntil([&] { return bar->count() == 100; });
  const double full = now();
  EXPECT_EQ(bursts(), 1u);
  EXPECT_EQ(plays("SOUND_WATER_POUR"), 1u) << "once per pour";
  EXPECT_FALSE(milk->touchable);
  framesUntil([&] { return hasCode(1); });
  // An event can only be seen at a whole frame, so the margin is one and a half frames, 0.025 s:
  // one frame of rounding passes, two do not.
  EXPECT_NEAR(firstWithCode(1)->t - full, 0.5, 1.5 * FRAME);
  EXPECT_FLOAT_EQ(milk->body()->alpha, 0);
  EXPECT_TRUE(milk->visible);
  // Report n - 1 carries n hundredths, which shows that no step was skipped, doubled or out of
  // order before the completion.
  for (int n = 1; n <= 100; ++n) EXPECT_DOUBLE_EQ(reports[n - 1].value, n / 100.0) << n;
  framesUntil([&] { return !milk->visible; });
  EXPECT_NEAR(now() - full, 1.5, 1.5 * FRAME);
  EXPECT_FALSE(milk->mainStream().onClock());
}

TEST_F(PouredTest, ALiftedFingerKeepsTheCountAndTheNextTipNeedsTheFullDrag) {
  auto milk = place(std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::MILK));
  milk->init();
  pickUp();
  move(0, -36);
  // The move itself poured the first step, so 59 more frames bring the count to 60.
  frames(59);
  EXPECT_EQ(milk->count(), 60);
  release();
  EXPECT_FALSE(milk->isPouring());
  EXPECT_EQ(plays("SOUND_WATER_POUR"), 1u);
  frames(10);
  EXPECT_EQ(milk->count(), 60);
  press(X, Y);
  // The drag is measured anew from each press: 35 px are again one short, and the 36th pixel
  // resumes the count at 61 rather than at 1.
  move(0, -35);
  EXPECT_FALSE(milk->isPouring());
  move(0, -1);
  EXPECT_EQ(milk->count(), 61);
  EXPECT_EQ(plays("SOUND_WATER_POUR"), 2u) << "a new pour plays its sound again";
}

// Every kind: its tip, end angle, sound, the lag of the reports and the completion 0.5 s after the
// last report. With a lag of 1 s the completion falls on the moment of the destroy and still arrives.
TEST_F(PouredTest, EveryLiquidKindPoursAndCompletesOnItsOwnTimeline) {
  for (const LiquidObj::Kind& k : LiquidObj::KINDS) {
    SCOPED_TRACE(k.name);
    reports.clear();
    auto obj = place(std::make_shared<LiquidObj>(cook.get(), recorder(), k.name));
    EXPECT_EQ(obj->restAngle(), k.rest);
    obj->init();
    pickUp();
    // Sound counts run on through the whole test, so each kind is compared with the count before
    // its own pour.
    const size_t sounds0 = plays(k.sound);
    // Stops one degree short of the end angle. For milk this is -81 + 45 + 1 = -35, and the next
    // pixel starts the pour.
    move(0, static_cast<float>(k.end - k.rest + 1));
    EXPECT_FALSE(obj->isPouring());
    move(0, -1);
    ASSERT_TRUE(obj->isPouring());
    EXPECT_NEAR(degrees(obj->body()->rotation), k.end, 1e-3);
    EXPECT_EQ(plays(k.sound), sounds0 + 1);
    // This wait relies on `init` having emptied the bar: a count of 100 left by the previous kind
    // would end it at once and set `full` too early.
    framesUntil([&] { return bar->count() == 100; });
    const double full = now();
    framesUntil([&] { return !obj->visible; }, 200);
    EXPECT_NEAR(now() - full, LiquidObj::DESTROY_AFTER, 1.5 * FRAME);
    // One hundred steps and one completion; the checks below use the fixed places 99 and 100.
    ASSERT_EQ(reports.size(), 101u);
    EXPECT_NEAR(reports[99].t - full, k.delay, 1.5 * FRAME);
    EXPECT_EQ(reports[100].code, 1);
    EXPECT_NEAR(reports[100].t - full, 0.5 + k.delay, 1.5 * FRAME);
    // The finger is still down from `pickUp`, so it is lifted before the next kind is pressed.
    release();
    app->stage().removeChild(obj);
  }
}

TEST_F(PouredTest, StreamColoursFollowTheKindOrTheStepsColour) {
  auto dough = place(std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::BOWL_SAUCE));
  // The colour passed here replaces both the start and the end colour of the stream, so the sauce
  // does not change hue as it falls.
  dough->init(false, LiquidObj::Rgba{1, 1, 0.9f, 1});
  ASSERT_TRUE(dough->mainStream());
  const rt::ParticleColor nearWhite{1, 1, 0.9f, 1};
  EXPECT_EQ(dough->mainStream().system()->startColor(), nearWhite);
  EXPECT_EQ(dough->mainStream().system()->endColor(), nearWhite);
  EXPECT_FALSE(dough->splashStream());
  dough->init();  // the step's colour stays for good
  EXPECT_EQ(dough->mainStream().system()->startColor(), nearWhite);
  // A lower child index is drawn earlier, so the body covers the start of the stream. The milk
  // below has the opposite order.
  EXPECT_LT(dough->getChildIndex(dough->mainStream().system().get()),
            dough->getChildIndex(dough->body().get()))
      << "a bowl pours from behind its rim";

  auto milk = place(std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::MILK));
  milk->init(false, LiquidObj::Rgba{1, 0, 0, 1});
  const rt::ParticleColor own = milk->mainStream().system()->config().startColor;
  EXPECT_EQ(milk->mainStream().system()->startColor(), own) << "milk keeps its configuration's colours";
  EXPECT_FLOAT_EQ(milk->splashStream().system()->x, -1000) << "the splash is moved out of sight";
  EXPECT_GT(milk->getChildIndex(milk->mainStream().system().get()), milk->getChildIndex(milk->body().get()));

  auto kettle = place(std::make_shared<KettleObj>(cook.get(), recorder()));
  kettle->init(KettleObj::BROWN, 0);
  const rt::ParticleColor brownStart{0.7f, 0.3f, 0.2f, 1}, brownEnd{0.7f, 0.2f, 0.2f, 1};
  EXPECT_EQ(kettle->stream().system()->startColor(), brownStart);
  EXPECT_EQ(kettle->stream().system()->endColor(), brownEnd);
}

TEST_F(PouredTest, KettleReportsEachFrameWithItsBarStepAndCompletesAsItIsDestroyed) {
  auto kettle = place(std::make_shared<KettleObj>(cook.get(), recorder()));
  kettle->init(KettleObj::PINK);
  pickUp();
  move(0, -22);
  ASSERT_TRUE(kettle->isPouring());
  EXPECT_NEAR(degrees(kettle->body()->rotation), KettleObj::END, 1e-3);
  // The kettle has no lag: the move gave step 1 with its report, and 99 single frames lead to 100,
  // with list and bar equal before each.
  for (int i = 0; i < 99; ++i) {
    ASSERT_EQ(static_cast<int>(reports.size()), bar->count());
    EXPECT_DOUBLE_EQ(reports.back().value, bar->count() / 100.0);
    frames(1);
  }
  ASSERT_EQ(bar->count(), 100);
  const double full = now();
  EXPECT_EQ(bursts(), 1u);
  // Stops at whichever comes first, so a destroy that swallowed the completion fails at the
  // assertion below instead of running to the frame limit.
  framesUntil([&] { return hasCode(1) || !kettle->visible; });
  ASSERT_TRUE(hasCode(1)) << "the destroy of the same moment must not cancel the report";
  EXPECT_NEAR(firstWithCode(1)->t - full, 0.5, 1.5 * FRAME);
  EXPECT_FALSE(kettle->visible);
  EXPECT_EQ(reports.size(), 101u);
}

TEST_F(PouredTest, PowderReachesTheBarNineTenthsOfASecondLateAndCompletesWithItsLastStep) {
  auto powder = place(std::make_shared<PowderObj>(cook.get(), recorder(), PowderObj::POWDER));
  powder->init();
  pickUp();
  move(0, -40);
  ASSERT_TRUE(powder->isPouring());
  const double start = now();
  // `count` runs ahead of the bar: 40 steps have been poured here while the bar still shows none,
  // since the first needs 0.9 s, or 54 frames, to arrive.
  frames(39);
  EXPECT_EQ(powder->count(), 40);
  release();
  EXPECT_FALSE(powder->isPouring());
  EXPECT_EQ(bar->count(), 0);
  framesUntil([&] { return bar->count() > 0; });
  EXPECT_NEAR(now() - start, 0.9, 1.5 * FRAME);
  EXPECT_EQ(reports.size(), 1u) << "the report comes just before its bar step";
  frames(60);
  EXPECT_EQ(bar->count(), 40) << "steps already scheduled arrive after the release";
  EXPECT_EQ(reports.size(), 40u);
  EXPECT_FALSE(powder->secondStream().isEmitting());
  press(X, Y);
  // The second pour goes on from 40, so only 60 more steps are needed and the list still ends with
  // 100 steps and one completion.
  move(0, -40);
  framesUntil([&] { return hasCode(1); });
  ASSERT_EQ(reports.size(), 101u);
  EXPECT_DOUBLE_EQ(reports[99].value, 1.0);
  EXPECT_DOUBLE_EQ(reports[100].t, reports[99].t);
  EXPECT_EQ(bursts(), 1u);
  framesUntil([&] { return !powder->visible; });
  EXPECT_NEAR(now() - reports[100].t, 0.5, 1.5 * FRAME);
}

TEST_F(PouredTest, ChocolateDropsItsPiecesInTheTabletsLookAndTellsTheStepOnceAfterTheFall) {
  auto choco = place(std::make_shared<ChocoObj>(recorder()));
  // A total that chocolate would not set itself; finding 7 and 0 at the end shows that it leaves
  // the bar alone.
  bar->initBar(7);
  choco->init(4);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(choco->body())->currentFrame(), 4);
  ASSERT_TRUE(choco->fall());
  EXPECT_FALSE(choco->fall()->visible);
  pickUp();
  move(0, -30);
  EXPECT_TRUE(choco->fall()->visible);
  EXPECT_EQ(choco->fall()->animation().lastAnimationName(), "a1");
  release();
  // Long enough for a turn back to show: milk is at rest again within seven frames of its release.
  frames(10);
  EXPECT_NEAR(degrees(choco->body()->rotation), ChocoObj::END, 1e-3) << "a release no longer turns it back";
  // The bones are numbered from 1. Each piece has its own nested armature, whose clip must match
  // the tablet's look: `init(4)` leads to "t4".
  for (int i = 1; i <= ChocoObj::PIECES; ++i) {
    rt::Armature* piece = choco->fall()->getBone("choco_" + std::to_string(i))->childArmature();
    ASSERT_TRUE(piece) << i;
    EXPECT_EQ(piece->animation().lastAnimationName(), "t4") << i;
  }
  framesUntil([&] { return choco->fall()->animation().isComplete(); });
  const double end = now();
  EXPECT_EQ(plays("SOUND_MAT_PUTDOWN"), 2u);
  EXPECT_EQ(bursts(), 1u);
  framesUntil([&] { return !reports.empty() || !choco->visible; });
  ASSERT_EQ(reports.size(), 1u) << "the destroy of the same moment must not cancel the report";
  EXPECT_EQ(reports[0].code, 0);
  EXPECT_NEAR(reports[0].t - end, 0.5, 1.5 * FRAME);
  EXPECT_FALSE(choco->visible);
  frames(60);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(bar->total(), 7);
  EXPECT_EQ(bar->count(), 0);
}

TEST_F(PouredTest, DestroyByTheStepCancelsWhatIsStillPending) {
  auto cream = place(std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::CREAM));
  cream->init();
  pickUp();
  move(0, -23);
  frames(10);
  cream->destroy();
  // Taken after the destroy, so a step still on its way at that moment would show up as growth
  // during the next second.
  const size_t got = reports.size();
  frames(60);
  EXPECT_EQ(reports.size(), got);
  EXPECT_FALSE(cream->visible);
  EXPECT_FALSE(cream->mainStream().onClock());
}

// The same gestures give the same reports, bar and sounds with or without particles.
TEST_F(PouredTest, ASoftwareDriverGivesTheSameTimelinesWithoutParticles) {
  struct Run {
    std::vector<Report> reports;
    size_t sounds;
  };
  using Make = std::function<std::shared_ptr<TiltObj>()>;
  const std::vector<std::pair<const char*, Make>> makers = {
      {"milk", [this] { return std::make_shared<LiquidObj>(cook.get(), recorder(), LiquidObj::MILK); }},
      {"kettle", [this] { return std::make_shared<KettleObj>(cook.get(), recorder()); }},
      {"powder", [this] { return std::make_shared<PowderObj>(cook.get(), recorder(), PowderObj::POWDER); }},
      {"chocolate", [this] { return std::make_shared<ChocoObj>(recorder()); }},
  };
  for (const auto& [name, make] : makers) {
    SCOPED_TRACE(name);
    std::vector<Run> runs;
    for (const char* driver : {"Mesa Intel(R) Graphics", "llvmpipe (Software Rasterizer)"}) {
      // Set before the object is made and armed, so that the choice between particles and none
      // already sees this driver.
      rt::Renderer::setDriverDescriptionOverride(driver);
      reports.clear();
      auto obj = place(make());
      const double start = now();
      if (auto* l = dynamic_cast<LiquidObj*>(obj.get())) {
        l->init();
        // `runs` is empty only during the first pass, the hardware driver, so streams are expected
        // there and must be absent in the second.
        EXPECT_EQ(static_cast<bool>(l->mainStream()), runs.empty());
      } else if (auto* k = dynamic_cast<KettleObj*>(obj.get())) {
        k->init(KettleObj::MINT);
        EXPECT_EQ(static_cast<bool>(k->stream()), runs.empty());
      } else if (auto* p = dynamic_cast<PowderObj*>(obj.get())) {
        p->init();
        EXPECT_EQ(static_cast<bool>(p->mainStream()), runs.empty());
      } else {
        static_cast<ChocoObj*>(obj.get())->init(0);
      }
      const size_t sounds0 = sounds->plays().size();
      pickUp();
      // 60 px is more than the 36, 22, 40 and 30 px that tip these four elsewhere in the tests, so
      // one gesture serves them all.
      move(0, -60);
      frames(40);
      release();
      press(X, Y);
      move(0, -60);
      frames(240);
      release();
      Run run{reports, sounds->plays().size() - sounds0};
      // The second run starts later on the same clock, so times are taken relative to each run's
      // own start before they are compared.
      for (Report& r : run.reports) r.t -= start;
      runs.push_back(run);
      app->stage().removeChild(obj);
    }
    ASSERT_EQ(runs[0].reports.size(), runs[1].reports.size());
    // Two empty lists would also be equal, so this makes sure that something was compared.
    EXPECT_FALSE(runs[0].reports.empty());
    for (size_t i = 0; i < runs[0].reports.size(); ++i) {
      EXPECT_NEAR(runs[0].reports[i].t, runs[1].reports[i].t, 1e-9) << i;
      EXPECT_EQ(runs[0].reports[i].code, runs[1].reports[i].code) << i;
      EXPECT_DOUBLE_EQ(runs[0].reports[i].value, runs[1].reports[i].value) << i;
    }
    EXPECT_EQ(runs[0].sounds, runs[1].sounds);
  }
}

}  // namespace
}  // namespace game::testing
