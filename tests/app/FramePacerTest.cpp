// The window's frame pacing on a virtual clock: a simulated display whose present returns at once,
// or waits for a refresh of 60 or 144 Hz, and frames that take their time to draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FramePacer.h"

namespace {

constexpr double PERIOD = 1.0 / 60;

struct Display {
  bool claimsVsync;
  double refresh;  // seconds between refreshes a present waits for; 0: it returns at once
};

struct Presents {
  std::vector<double> presents;
  bool pacedByVsync = false;
};

/// The host's loop: wait until the pacer lets the frame begin, draw for `work(i)` seconds, present.
template <typename Work>
Presents simulate(const Display& display, int frames, Work work) {
  app::FramePacer pacer(PERIOD, display.claimsVsync);
  Presents run;
  double t = 0;
  for (int i = 0; i < frames; ++i) {
    t = std::max(t, pacer.nextFrameAt(t));
    t += work(i);
    if (display.refresh > 0) t = std::ceil(t / display.refresh - 1e-9) * display.refresh;
    pacer.presented(t);
    run.presents.push_back(t);
  }
  run.pacedByVsync = pacer.pacedByVsync();
  return run;
}

/// The most presents in any one second, from present `from` on.
int mostInOneSecond(const std::vector<double>& presents, std::size_t from) {
  int most = 0;
  for (std::size_t i = from, j = from; i < presents.size(); ++i) {
    while (presents[i] - presents[j] >= 1.0) ++j;
    most = std::max(most, static_cast<int>(i - j + 1));
  }
  return most;
}

TEST(FramePacerTest, NeverMoreThanSixtyFramesASecondOnAnyDisplay) {
  struct Case {
    const char* what;
    Display display;
    bool stillPacedByVsync;
  };
  const Case cases[] = {
      {"no vsync", {false, 0}, false},
      {"vsync claimed but not delivered (a virtual X server)", {true, 0}, false},
      {"a 60 Hz refresh", {true, 1.0 / 60}, true},
      {"a 144 Hz refresh", {true, 1.0 / 144}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Presents run = simulate(c.display, 600, [](int) { return 0.002; });
    // Only the few frames that find out that the presents do not wait may come sooner.
    EXPECT_LE(mostInOneSecond(run.presents, 0), 60 + app::FramePacer::FAST_FRAMES);
    EXPECT_LE(mostInOneSecond(run.presents, app::FramePacer::FAST_FRAMES), 61);
    // Frames that cost little are not thinned out either: the last five seconds hold about 300.
    const auto lastFive = std::count_if(run.presents.begin(), run.presents.end(),
                                        [&](double t) { return t > run.presents.back() - 5; });
    EXPECT_GE(lastFive, 290);
    EXPECT_EQ(run.pacedByVsync, c.stillPacedByVsync);
  }
}

// A frame that took long (a screen's pictures decoding) is not made up with a burst after it, and a
// display too slow for 60 frames draws as fast as it can, never waiting.
TEST(FramePacerTest, SlowFramesAreNeitherMadeUpNorWaitedFor) {
  Presents stall = simulate({false, 0}, 300, [](int i) { return i == 150 ? 0.2 : 0.002; });
  for (std::size_t i = 152; i < 160; ++i) EXPECT_GE(stall.presents[i] - stall.presents[i - 1], PERIOD * 0.99);

  Presents slow = simulate({true, 0}, 300, [](int) { return 0.03; });
  for (std::size_t i = 100; i < 300; ++i) EXPECT_NEAR(slow.presents[i] - slow.presents[i - 1], 0.03, 1e-9);
}

}  // namespace
