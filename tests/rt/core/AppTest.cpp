/*
 * Drives the application by hand, frame by frame, and checks what one frame does and in which
 * order: hooks, queued input, juggler, enter-frame broadcast and rendering. Objects must be on the
 * app's stage to hear the broadcast, and the tests log or count calls through captured locals.
 * Time comes only from the values passed to the frame calls, so the timer and clock results are
 * exact. The last test covers the seeded random numbers, which need no app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/app/Timer.h"
#include "runtime/display/Quad.h"
#include "runtime/events/EnterFrameEvent.h"

using namespace rt;

// The hooks are registered out of phase order on purpose: the log must follow the phases, not the
// order of registration.
TEST(App, FrameRunsPhasesInOrder) {
  App app;
  std::vector<std::string> log;
  auto q = std::make_shared<Quad>(10, 10);
  app.stage().addChild(q);
  app.addFrameHook(FramePhase::Render, [&](double) { log.push_back("render"); });
  app.addFrameHook(FramePhase::DeviceEvents, [&](double) { log.push_back("device"); });
  app.addFrameHook(FramePhase::Requests, [&](double) { log.push_back("requests"); });
  app.addFrameHook(FramePhase::Input, [&](double) {
    log.push_back("input");
    // The point lies inside the 10x10 quad, and the touch begun here must be delivered within the
    // same frame.
    app.touches().touchBegan(1, 5, 5);  // a backend pumping its events
  });
  q->addEventListener(Event::TOUCH, &log, [&](Event&) { log.push_back("touch"); });
  // The key goes in before its listener exists and is still heard, because it is queued until the
  // frame runs.
  app.keyDown(27);
  app.stage().addEventListener(Event::KEY_DOWN, &log,
                               [&](Event& e) { log.push_back("key" + std::to_string(*e.dataAs<int>())); });
  // A delay of 0 still waits for the juggler's turn in the frame; run at once, it would head the
  // log.
  app.juggler().delayedCall(nullptr, 0, [&] { log.push_back("juggler"); });
  q->addEventListener(Event::ENTER_FRAME, &log, [&](Event&) { log.push_back("enterFrame"); });
  app.frame(App::FRAME_TIME);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "touch", "key27", "requests", "device", "juggler",
                                           "enterFrame", "render"}));
}

TEST(App, HooksCanBeRemovedEvenFromInsideAHook) {
  App app;
  int a = 0, b = 0, idB = 0;
  // Captures idB by reference, since the second hook gets its id only afterwards. The removal
  // takes effect within the running phase, so b stays 0 even in the first frame; in the second
  // frame the id is already gone and removing it again does nothing.
  app.addFrameHook(FramePhase::Input, [&](double) {
    ++a;
    app.removeFrameHook(idB);
  });
  idB = app.addFrameHook(FramePhase::Input, [&](double) { ++b; });
  app.runFrames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
}

TEST(App, StallsAreClampedAndResumeGivesZeroTime) {
  App app;
  app.setDateOrigin(1'700'000'000'000);
  std::vector<double> passed;
  auto q = std::make_shared<Quad>(1, 1);
  app.stage().addChild(q);
  q->addEventListener(Event::ENTER_FRAME, &passed,
                      [&](Event& e) { passed.push_back(static_cast<EnterFrameEvent&>(e).passedTime()); });
  app.frame(0.02);
  app.frame(5.0);  // a long stall
  app.resume();
  app.frame(0.5);
  app.frame(-1);  // a host clock going backwards
  // The 5 s stall is cut to the maximum, the first frame after resume() counts as 0 however long
  // it was, and negative time becomes 0.
  EXPECT_EQ(passed, (std::vector<double>{0.02, App::MAX_FRAME_TIME, 0, 0}));
  // 20 + 5000 + 500 ms, with nothing for the negative frame: neither the clamp nor resume()
  // shortens the clocks.
  EXPECT_EQ(app.getTimer(), 5520);  // the clocks keep real time
  EXPECT_EQ(app.dateMs(), 1'700'000'005'520);
}

TEST(App, EnterFrameReachesListenersOnStageOnly) {
  App app;
  auto on = std::make_shared<Quad>(1, 1), off = std::make_shared<Quad>(1, 1);
  app.stage().addChild(on);
  int onCount = 0, offCount = 0;
  on->addEventListener(Event::ENTER_FRAME, &onCount, [&](Event&) {
    ++onCount;
    on->removeFromParent();  // leaving from inside the broadcast is safe
  });
  off->addEventListener(Event::ENTER_FRAME, &offCount, [&](Event&) { ++offCount; });
  app.advance(0.1);
  // Once, although advance() ran six frames: after the first the quad has left the stage.
  EXPECT_EQ(onCount, 1);
  EXPECT_EQ(offCount, 0);

  // A listener that takes a later one off the stage: the later one is not called any more.
  auto first = std::make_shared<Quad>(1, 1), second = std::make_shared<Quad>(1, 1);
  app.stage().addChild(first);
  app.stage().addChild(second);
  int secondCount = 0;
  first->addEventListener(Event::ENTER_FRAME, &secondCount, [&](Event&) { second->removeFromParent(); });
  second->addEventListener(Event::ENTER_FRAME, &secondCount, [&](Event&) { ++secondCount; });
  app.runFrames(1);
  EXPECT_EQ(secondCount, 0);
  EXPECT_EQ(app.frameCount(), 7u);  // advance(0.1) ran six frames
}

TEST(App, TimerTicksOnTheFrameClock) {
  App app;
  // An interval of 100 ms, three times; six frames make up the 100 ms for one tick.
  auto timer = std::make_shared<Timer>(app, 100, 3);
  int ticks = 0, completes = 0;
  timer->addEventListener(Event::TIMER, &ticks, [&](Event&) { ++ticks; });
  timer->addEventListener(Event::TIMER_COMPLETE, &completes, [&](Event&) { ++completes; });
  app.runFrames(10);
  EXPECT_EQ(ticks, 0);  // not started
  timer->start();
  app.runFrames(6);
  EXPECT_EQ(ticks, 1);
  // From about 100 ms this passes the ticks due at 200 and 300 ms. The second of them is the third
  // overall, so the timer also completes and stops.
  app.frame(0.25);  // two ticks due in one frame
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(timer->running());
  timer->reset();
  timer->start();
  // The listener lets go of the test's pointer to the timer while that timer is dispatching.
  // Twelve frames cover two intervals, so a later tick would reach the destroyed timer if it were
  // still scheduled.
  timer->addEventListener(Event::TIMER, timer.get(),
                          [&](Event&) { timer.reset(); });  // destroyed by its listener
  app.runFrames(12);
  EXPECT_EQ(timer, nullptr);
}

TEST(Random, SeedReproducesAFixedSequence) {
  seedRandom(42);
  std::vector<double> first;
  for (int i = 0; i < 5; ++i) first.push_back(rt::random());
  seedRandom(42);
  for (double v : first) EXPECT_EQ(rt::random(), v);
  seedRandom(43);
  EXPECT_NE(rt::random(), first[0]);
  // Each starts at the far end, so the first draw replaces both. With 10000 draws, missing the
  // lowest or highest hundredth is practically impossible, and the fixed seed makes every run the
  // same.
  double lo = 1, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    double r = rt::random();
    lo = std::min(lo, r), hi = std::max(hi, r);
  }
  EXPECT_GE(lo, 0);
  EXPECT_LT(hi, 1);
  EXPECT_LT(lo, 0.01);
  EXPECT_GT(hi, 0.99);
}
