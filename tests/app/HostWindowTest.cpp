// The host's window loop on an X display (scripts/test runs it under xvfb-run; skipped without one):
// at most 60 frames a second, and none at all while the application is in the background.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/FramePacer.h"
#include "app/Host.h"
#include "runtime/trace/Trace.h"

namespace {

namespace fs = std::filesystem;

struct Drawn {
  long frames = -1;
  double seconds = 0;
};

/// Runs the game in a window for `seconds` after `script` and reads the loop's closing trace line.
Drawn runWindow(const std::string& script, double seconds) {
  const fs::path dir = fs::temp_directory_path() / ("zelu-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  app::Options options;
  options.seconds = seconds;
  options.script = (dir / "script.txt").string();
  options.storage = (dir / "storage").string();
  options.sdcard = (dir / "sdcard").string();
  options.catalogue = ZELU_CATALOGUE_DIR;
  options.seed = 1;
  Drawn drawn;
  rt::setTraceSink([&drawn](std::string_view category, std::string_view message) {
    std::smatch m;
    const std::string text(message);
    if (category == "frame" &&
        std::regex_search(text, m, std::regex(R"(^(\d+) frames drawn in ([0-9.]+) s)")))
      drawn = {std::stol(m[1]), std::stod(m[2])};
  });
  {
    app::Host host(options);
    EXPECT_EQ(host.run(), 0);
  }
  rt::setTraceSink({});
  fs::remove_all(dir);
  return drawn;
}

TEST(HostWindowTest, AtMostSixtyFramesASecondAndNoneInTheBackground) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
  const Drawn live = runWindow("wait 0.5\n", 1.5);
  ASSERT_GE(live.frames, 1);
  EXPECT_LE(live.frames, live.seconds * 60 + app::FramePacer::FAST_FRAMES + 1);

  const Drawn away = runWindow("wait 0.5\ndeactivate\nwait 0.1\n", 1.0);
  EXPECT_EQ(away.frames, 0);
}

}  // namespace
