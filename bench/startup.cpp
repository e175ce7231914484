// Start-up to the first frame of the splash: the headless host from nothing (display, fonts, device,
// storage, sound, the catalogue and the game's entry) through one frame on the virtual clock, and
// torn down again. The servers' address is a closed loopback port, so nothing waits on the network.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Host.h"

namespace {

void BM_StartUpToTheFirstSplashFrame(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zelu-bench-start-" + std::to_string(::getpid()));
  app::Options options;
  options.headless = true;
  options.seconds = 1.0 / 60;
  options.catalogue = ZELU_CATALOGUE_DIR;
  options.storage = (folder / "storage").string();
  options.sdcard = (folder / "sdcard").string();
  options.portal = options.contest = "http://127.0.0.1:9";
  options.seed = 1;
  for (auto _ : state) {
    app::Host host(options);
    benchmark::DoNotOptimize(host.run());
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpToTheFirstSplashFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
