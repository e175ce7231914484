// The peak memory of a whole scripted session: starts the local game service, runs the Release `zelu`
// headless on a script against it as a child process and reports the child's peak resident memory
// (its rusage from wait4), beside its exit code and the session's length.
//
//   bench_session_memory [--script FILE] [--locale L] [--seed N] [--trace FILE] [--print-script]
//
// Without --script it plays a long session of a new player chained from the headless sessions'
// gestures: the title to the hub, the six cakes, the decoration screen, a photo entered in the contest
// and the board (--print-script prints it and stops). Benchmark flags (--benchmark_*) are ignored, so
// `scripts/bench` can pass them on.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/Sessions.h"

namespace {

struct Args {
  std::string script, locale = "en_US", seed = "7", trace;
  bool ok = true, print = false;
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
    else if (arg.rfind("--benchmark", 0) != 0)
      a.ok = false;
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = parse(argc, argv);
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
    for (auto& s : command) argvChild.push_back(s.data());
    argvChild.push_back(nullptr);
    ::execv(argvChild[0], argvChild.data());
    std::perror("execv");
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  service->stop();

  const std::string log = bench::slurp(trace);
  int missing = 0;
  for (std::size_t at = log.find("[asset]"); at != std::string::npos; at = log.find("[asset]", at + 1))
    ++missing;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::printf("session      %s\n", args.script.empty() ? "built-in long session" : args.script.c_str());
  std::printf("exit code    %d\n", code);
  std::printf("wall time    %.1f s\n", seconds);
  std::printf("peak RSS     %.1f MB (goal: under 100 MB)\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("missing      %d asset lookups\n", missing);
  if (code != 0) {
    const std::size_t from = log.size() > 2000 ? log.size() - 2000 : 0;
    std::fprintf(stderr, "the session failed; the end of its trace:\n%s\n", log.substr(from).c_str());
  }
  return code == 0 ? 0 : 1;
}
