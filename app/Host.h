#pragma once
// The desktop host: builds the run's services from its command line (app::Services) and drives the
// frame loop, in a window (real time, at most 60 frames a second, nothing run or drawn while the
// window is hidden, minimised or in the background) or headless (the virtual clock as fast as it
// goes, for scripts and shots).

#include <chrono>
#include <memory>
#include <string>

#include "app/FramePacer.h"
#include "app/Options.h"
#include "app/Services.h"

namespace rt {
class DisplayObject;
}  // namespace rt

namespace app {

class Host {
 public:
  explicit Host(Options options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// Runs the session and returns the process's exit code: 0 done, 1 a failure of the run (no display,
  /// a shot that could not be written), 2 a bad script.
  int run();

 private:
  bool start(std::string& error);
  int runHeadless();
  int runWindow();
  void frame(double dt);
  /// Seconds since the window's first frame, on the steady clock.
  double windowClock() const;
  /// Sleeps until the pacer lets the window's next frame begin.
  void waitForFrame();
  /// Draws and shows the window's frame and tells the pacer.
  void drawWindow();
  /// Reports every text field on show (see rt::TextField::traceShown).
  static void traceTexts(const rt::DisplayObject& object);
  int runScriptFile();

  /// How long a window that draws nothing sleeps at most between looks at its downloads.
  static constexpr int PAUSED_WAKE_MS = 100;

  Options _options;
  int _framesSinceTexts = 0;
  std::unique_ptr<Services> _services;
  std::unique_ptr<FramePacer> _pacer;  // the window's, made at its first frame
  std::chrono::steady_clock::time_point _windowOrigin;
  long _framesDrawn = 0;
};

}  // namespace app
