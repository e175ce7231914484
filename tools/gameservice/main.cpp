// The local stand-in of the game's portal and contest servers. See README.md.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/gameservice/GameService.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout
        << "usage: gameservice --data DIR [--listen HOST:PORT] [--settings FILE] [--fault ACTION=KIND]...\n"
           "       [--version V] [--prob P] [--prob2 P] [--grant ID:GOLD:HEART[:REMAD]]...\n"
           "       [--video-reward N] [--max-body BYTES] [--utc-offset SECONDS] [--request-log FILE]\n"
           "See tools/gameservice/README.md.\n";
    return 0;
  }
  // Block the stop signals before any server thread exists, so only the watcher below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    gameservice::GameService service(gameservice::ServiceSettings::fromCommandLine(args));
    std::printf("gameservice listening on %s\n", service.baseUrl().substr(7).c_str());
    std::fflush(stdout);
    std::atomic<bool> signalled{false};
    std::thread watcher([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      signalled = true;
      service.stop();
    });
    service.run();
    // run() also ends when the server fails; wake the watcher so it can be joined.
    if (!signalled) pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gameservice: %s\n", e.what());
    return 1;
  }
  return 0;
}
