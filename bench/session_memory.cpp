// The peak memory of a whole scripted session: starts the local game service and plays a script
// against it in a child process, whose peak resident memory (its rusage from wait4) and peak anonymous
// memory (RssAnon of /proc/PID/status, sampled every 2 ms) it reports, with the most the textures and
// the kept pixels took at a screen change (the game's "[memory]" lines), the longest frame of each
// screen change, the exit code and the session's length.
//
// The child draws on the offscreen display every frame of a screen change and every tenth frame
// otherwise, so textures reach the GPU and the catalogue's pixels are let go as they would be on a
// phone. With --host the child is the Release `zelu`
// headless instead, which draws only its shots.
//
//   bench_session_memory [--script FILE] [--locale L] [--seed N] [--trace FILE] [--host]
//                        [--print-script]
//
// Without --script it plays a long session of a new player chained from the headless sessions'
// gestures: the title to the hub, the six cakes, the decoration screen, a photo entered in the contest
// and the board (--print-script prints it and stops). Benchmark flags (--benchmark_*) are ignored, so
// `scripts/bench` can pass them on.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/LiveGame.h"
#include "bench/Sessions.h"
#include "game/Game.h"

namespace {

struct Args {
  std::string script, locale = "en_US", seed = "7", trace, childService;
  bool ok = true, print = false, host = false;
};

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 < argc)
        into = argv[++i];
      else
        a.ok = false;
    };
    if (arg == "--script")
      value(a.script);
    else if (arg == "--locale")
      value(a.locale);
    else if (arg == "--seed")
      value(a.seed);
    else if (arg == "--trace")
      value(a.trace);
    else if (arg == "--print-script")
      a.print = true;
    else if (arg == "--host")
      a.host = true;
    else if (arg == "--child-of")  // the drawn child: the service's address
      value(a.childService);
    else if (arg.rfind("--benchmark", 0) != 0)
      a.ok = false;
  }
  return a;
}

/// The drawn child: plays `script` in the live game, every frame drawn, and writes to stderr the
/// game's trace and, for each screen change, the longest frame from its event until 1.5 s later.
int playDrawn(const Args& args) {
  std::string script = bench::slurp(args.script);
  bench::LiveGame live(args.childService);
  rt::setTraceSink([&live](std::string_view category, std::string_view message) {
    if (category == "asset") live.missing.push_back(std::string(message));
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
  });
  std::string change;
  int framesLeft = 0;
  double longest = 0;
  auto report = [&] {
    if (!change.empty()) std::fprintf(stderr, "[frame] %s longest %.1f ms\n", change.c_str(), longest);
    change.clear();
  };
  long frames = 0;
  live.afterFrame = [&] {
    game::Game* root = live.main ? live.main->getGame().get() : nullptr;
    if (root && root->isChanging() && framesLeft == 0) {
      report();
      change = root->getNowScreen() + " changing";
      framesLeft = 90;
      longest = 0;
    }
    // Every frame of a change is drawn and timed; between changes every tenth is drawn, which puts
    // every picture on show on the GPU as a phone would, at a tenth of the software driver's cost.
    if (framesLeft == 0 && ++frames % 10 != 0) return;
    const auto start = std::chrono::steady_clock::now();
    live.display->renderFrame(live.app->stage(), live.device->overlay().root().get());
    const double drawn =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (framesLeft > 0) {
      longest = std::max(longest, live.lastFrameMs + drawn);
      if (--framesLeft == 0) {
        change = "to " + (root ? root->getNowScreen() : std::string("?"));
        report();
      }
    }
  };
  const std::string why = live.play(script);
  report();
  if (!why.empty()) {
    std::fprintf(stderr, "the script stopped: %s (last: %s)\n", why.c_str(), live.last.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = parse(argc, argv);
  if (!args.childService.empty()) return playDrawn(args);
  if (!args.ok) {
    std::cerr << "usage: bench_session_memory [--script FILE] [--locale L] [--seed N] [--trace FILE] "
                 "[--print-script]\n";
    return 2;
  }
  if (args.print) {
    std::cout << bench::longSession();
    return 0;
  }
  bench::Scratch scratch;
  std::string script = args.script;
  if (script.empty()) {
    script = (scratch.path / "session.txt").string();
    std::ofstream(script) << bench::longSession();
  }
  const std::string trace = args.trace.empty() ? (scratch.path / "trace.txt").string() : args.trace;
  auto service = bench::startService(scratch.path / "service");
  bench::rateAnswered(scratch.path / "storage");

  std::vector<std::string> drawn = {"/proc/self/exe", "--child-of", service->baseUrl(), "--script", script};
  std::vector<std::string> command = {ZELU_EXECUTABLE,
                                      "--headless",
                                      "--trace",
                                      "--seed",
                                      args.seed,
                                      "--locale",
                                      args.locale,
                                      "--script",
                                      script,
                                      "--storage",
                                      (scratch.path / "storage").string(),
                                      "--sdcard",
                                      (scratch.path / "sdcard").string(),
                                      "--portal",
                                      service->baseUrl(),
                                      "--contest",
                                      service->baseUrl(),
                                      "--catalogue",
                                      ZELU_CATALOGUE_DIR};
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("LP_NUM_THREADS", "2", 0);
    std::FILE* log = std::fopen(trace.c_str(), "w");
    if (log) ::dup2(::fileno(log), STDERR_FILENO);
    std::vector<char*> argvChild;
    for (auto& s : args.host ? command : drawn) argvChild.push_back(s.data());
    argvChild.push_back(nullptr);
    ::execv(argvChild[0], argvChild.data());
    std::perror("execv");
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  double peakAnon = 0;
  const std::string statusFile = "/proc/" + std::to_string(child) + "/status";
  for (;;) {
    const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0) {
      std::perror("wait4");
      return 1;
    }
    std::ifstream in(statusFile);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("RssAnon:", 0) == 0) peakAnon = std::max(peakAnon, std::stod(line.substr(8)) / 1024.0);
    ::usleep(2000);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  service->stop();

  const std::string log = bench::slurp(trace);
  int missing = 0;
  for (std::size_t at = log.find("[asset]"); at != std::string::npos; at = log.find("[asset]", at + 1))
    ++missing;
  // "[memory] Cook textures 41.3 MB, pixels 0.4 MB"
  double textures = 0, pixels = 0, lastPixels = 0;
  int changes = 0;
  for (std::size_t at = log.find("[memory] "); at != std::string::npos; at = log.find("[memory] ", at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    const std::size_t t = line.find(" textures "), p = line.find(", pixels ");
    if (t == std::string::npos || p == std::string::npos) continue;
    textures = std::max(textures, std::stod(line.substr(t + 10)));
    lastPixels = std::stod(line.substr(p + 9));
    pixels = std::max(pixels, lastPixels);
    ++changes;
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::printf("session      %s, %s\n", args.script.empty() ? "built-in long session" : args.script.c_str(),
              args.host ? "the headless host (draws only its shots)" : "drawn");
  std::printf("exit code    %d\n", code);
  std::printf("wall time    %.1f s\n", seconds);
  std::printf("peak RSS     %.1f MB (goal: at most 160 MB)\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("peak anon    %.1f MB (goal: at most 96 MB)\n", peakAnon);
  std::printf("textures     %.1f MB at most over %d screen changes (goal: at most 64 MB)\n", textures,
              changes);
  std::printf(
      "pixels       %.1f MB at most kept in main memory, %.1f MB at the last change (goal: 0 MB of "
      "the catalogue's)\n",
      pixels, lastPixels);
  std::printf("missing      %d asset lookups\n", missing);
  // "[frame] to Cook longest 23.4 ms"
  for (std::size_t at = log.find("[frame] "); at != std::string::npos; at = log.find("[frame] ", at + 1))
    std::printf("change       %s\n", log.substr(at + 8, log.find('\n', at) - at - 8).c_str());
  if (code != 0) {
    const std::size_t from = log.size() > 2000 ? log.size() - 2000 : 0;
    std::fprintf(stderr, "the session failed; the end of its trace:\n%s\n", log.substr(from).c_str());
  }
  return code == 0 ? 0 : 1;
}
