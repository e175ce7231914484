// Screen changes in the live game, each frame drawn on the offscreen display as the host draws it:
//   ScreenChange/<screen>  the longest frame (update and draw, uploads included) from the change event
//                          until the transition picture is gone, going in and coming back (goal: 50 ms),
//                          in wall time and in the process's CPU time (which a busy machine does not
//                          inflate);
//                          the textures on the GPU and the pixels kept in main memory at the end.
//   TenRounds              ten rounds of cook -> eat -> wash -> hub: the resident memory of the process
//                          after each round, its growth since the second round (goal: within 5 MB),
//                          and the most the textures took at any frame (goal: 64 MB); beside them the
//                          heap's bytes in use and its free bytes, which tell growth from fragmentation.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/LiveGame.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/FoodMgr.h"

namespace {

using bench::LiveGame;

constexpr double MB = 1024.0 * 1024.0;

/// A field of /proc/self/status in MB ("VmRSS", "RssAnon"), 0 when absent.
double statusMb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

/// CPU time of the whole process (every thread: the software driver's rasterisers, the decoders) in ms.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Watch {
  double longestMs = 0;
  double longestCpuMs = 0;  // the frame that took the most CPU: the work, whatever else runs
  std::size_t mostTextures = 0;
};

/// One frame as the windowed host runs it at 60 frames a second: `before` (a tap's handler), the update,
/// the stage and the overlay drawn and waited for (what presenting costs: the software driver
/// rasterises then), then the rest of the 1/60 s slept away, so the decoders on workers have the time
/// they would have in the game.
double drawnFrame(LiveGame& live, Watch& watch, const std::function<void()>& before = {}) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = processCpuMs();
  if (before) before();
  live.frame();
  // The wait for the local service is left out: the game goes on while a request is out.
  const auto updated = std::chrono::steady_clock::now();
  const double network =
      std::chrono::duration<double, std::milli>(updated - start).count() - live.lastFrameMs;
  live.display->renderFrame(live.app->stage(), live.device->overlay().root().get());
  (void)live.display->renderer().device().readPixels({0, 0, 1, 1});
  const auto end = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - start).count() - std::max(network, 0.0);
  if (ms > 50 && std::getenv("ZELU_BENCH_SLOW"))
    std::fprintf(stderr, "slow frame %.1f ms: network %.1f, update %.1f, draw %.1f (%s)\n", ms, network,
                 std::chrono::duration<double, std::milli>(updated - start).count(),
                 std::chrono::duration<double, std::milli>(end - updated).count(), live.last.c_str());
  watch.longestMs = std::max(watch.longestMs, ms);
  watch.longestCpuMs = std::max(watch.longestCpuMs, processCpuMs() - cpu);
  watch.mostTextures = std::max(watch.mostTextures, live.display->renderer().memory().textureBytes);
  std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  return ms;
}

/// Sends `change` from the root in a frame of its own, as a tap does, and draws frames until the
/// transition is over.
void change(LiveGame& live, const std::string& id, Watch& watch) {
  drawnFrame(live, watch, [&] { game::NavigationEvent::changeScreen(live.root(), id, true); });
  for (int i = 0; i < 90; ++i) drawnFrame(live, watch);
}

bool toHub(benchmark::State& state, LiveGame& live) {
  const std::string why = live.play(bench::TITLE_TO_HUB);
  if (!why.empty()) {
    state.SkipWithError(("the way to the hub failed: " + why).c_str());
    return false;
  }
  for (int m = 0; m < 6; ++m) game::FoodMgr::getInstance().addMakeFood(m);
  Watch settle;
  for (int i = 0; i < 30; ++i) drawnFrame(live, settle);
  return true;
}

/// The median frame of the hub at rest: what drawing a frame costs on this machine now, the floor
/// under every frame of a change.
double restingFrameMs(LiveGame& live) {
  Watch rest;
  std::vector<double> frames;
  for (int i = 0; i < 31; ++i) frames.push_back(drawnFrame(live, rest));
  std::nth_element(frames.begin(), frames.begin() + 15, frames.end());
  return frames[15];
}

void ScreenChange(benchmark::State& state, const std::string& screen) {
  LiveGame live;
  if (!toHub(state, live)) return;
  std::string lower = screen;
  lower[0] = static_cast<char>(std::tolower(lower[0]));
  const double resting = restingFrameMs(live);
  Watch in, out;
  for (auto _ : state) {
    game::FoodMgr::getInstance().incDishNum();
    change(live, "gameTo" + screen, in);
    change(live, lower + "ToGame", out);
  }
  const rt::Renderer::Memory memory = live.display->renderer().memory();
  state.counters["hub_frame_ms"] = resting;
  state.counters["in_ms"] = in.longestMs;
  state.counters["out_ms"] = out.longestMs;
  state.counters["in_cpu_ms"] = in.longestCpuMs;
  state.counters["out_cpu_ms"] = out.longestCpuMs;
  state.counters["textures_MB"] = static_cast<double>(std::max(in.mostTextures, out.mostTextures)) / MB;
  state.counters["pixels_MB"] = static_cast<double>(memory.pixelBytes) / MB;
  if (!live.missing.empty()) state.SkipWithError(("missing: " + live.missing.front()).c_str());
}
BENCHMARK_CAPTURE(ScreenChange, Cook, std::string("Cook"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenChange, Eat, std::string("Eat"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenChange, Wash, std::string("Wash"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenChange, Deco, std::string("Deco"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenChange, Zelu, std::string("Zelu"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenChange, Board, std::string("Board"))->Iterations(1)->Unit(benchmark::kMillisecond);

void TenRounds(benchmark::State& state) {
  LiveGame live;
  if (!toHub(state, live)) return;
  Watch watch;
  double second = 0, last = 0, most = 0;
  for (auto _ : state) {
    const char* wanted = std::getenv("ZELU_BENCH_ROUNDS");
    const int rounds = wanted ? std::max(2, std::atoi(wanted)) : 10;
    for (int round = 1; round <= rounds; ++round) {
      for (const char* screen : {"Cook", "Eat", "Wash"}) {
        std::string lower = screen;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        game::FoodMgr::getInstance().incDishNum();
        change(live, std::string("gameTo") + screen, watch);
        change(live, lower + "ToGame", watch);
      }
      last = statusMb("VmRSS");
      most = std::max(most, last);
      if (round == 2) second = last;
      const struct mallinfo2 heap = mallinfo2();
      std::fprintf(stderr,
                   "round %2d: resident %.1f MB, anonymous %.1f MB, textures %.1f MB, heap in use %.1f MB "
                   "(%.1f MB mapped alone), free in the heap %.1f MB\n",
                   round, last, statusMb("RssAnon"),
                   static_cast<double>(live.display->renderer().memory().textureBytes) / MB,
                   static_cast<double>(heap.uordblks + heap.hblkhd) / MB,
                   static_cast<double>(heap.hblkhd) / MB, static_cast<double>(heap.fordblks) / MB);
    }
  }
  state.counters["rss_round2_MB"] = second;
  state.counters["rss_round10_MB"] = last;
  state.counters["growth_MB"] = last - second;
  state.counters["most_textures_MB"] = static_cast<double>(watch.mostTextures) / MB;
  state.counters["longest_frame_ms"] = watch.longestMs;
  state.counters["longest_frame_cpu_ms"] = watch.longestCpuMs;
}
BENCHMARK(TenRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
