#pragma once
// One running game: the stage, the main juggler, the touch processor and the clocks hang off an App.
//
// Process-wide state of rt, and why it is not on the App: a phone process runs one game on one screen
// with one GPU context and one set of fonts, and these are reached from places that have no App at
// hand (a render texture drawing text, game code choosing its effects by the graphics driver).
//   the random source (Random.h): the one seedable source of every draw, seeded by the host or a test;
//   the trace sink (Trace.h): where diagnostics go, set by the host or a test;
//   the font registry (FontRegistry.h): font names to files, set by the host at start;
//   the renderer's primary renderer, shared text rasterizer and driver description (Renderer.h):
//     set by the Display when it opens and cleared when it closes, so a render texture or a capture
//     draws with the display's text and GPU; without a display they are null and "none";
//   the mixer's open flag (backend/sound): SDL_mixer has one audio device per process;
//   curl's global start-up (backend/net), done once for the process as libcurl requires;
//   the picture codec's lastImageError() (image/ImageCodec.h): why the latest decode or encode failed.
// Tests that change one of them put it back; the game's harness reseeds the random source each case.
//
// App::frame(dt): Input hooks, queued touches and keys, Requests hooks, DeviceEvents hooks, the
// juggler and timers, ENTER_FRAME on the stage, Render hooks. ENTER_FRAME goes to the objects on the
// stage that listen when it starts, minus those an earlier listener takes off the stage.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/anim/Juggler.h"
#include "runtime/app/FramePhase.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchProcessor.h"

namespace rt {

class Timer;

class App {
 public:
  static constexpr double FRAME_RATE = 60;
  static constexpr double FRAME_TIME = 1 / FRAME_RATE;
  /// The longest frame the game logic is given: a longer stall is not replayed.
  static constexpr double MAX_FRAME_TIME = 0.25;

  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Stage& stage() { return *_stage; }
  const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
  Juggler& juggler() { return _juggler; }
  TouchProcessor& touches() { return *_touches; }

  /// Runs one frame. `dt` is real seconds since the last frame: the clocks take it whole, the game
  /// logic at most MAX_FRAME_TIME of it (nothing after resume()). Not re-entrant.
  void frame(double dt);
  /// Runs `n` frames of FRAME_TIME each: the virtual clock of tests.
  void runFrames(int n);
  /// Runs frames of FRAME_TIME until at least `seconds` have passed.
  void advance(double seconds);
  /// The next frame gives the game logic zero time (the application is coming back from the background).
  void resume() { _resumed = true; }
  std::uint64_t frameCount() const { return _frames; }

  /// Adds `fn(dt)` to `phase`; hooks of one phase run in the order they were added. Returns an id.
  /// Safe to call from a hook (the new hook first runs next frame).
  int addFrameHook(FramePhase phase, std::function<void(double)> fn);
  void removeFrameHook(int id);

  /// Queues a key press for the input phase: Event::KEY_DOWN / KEY_UP on the stage, data = key code.
  void keyDown(int keyCode);
  void keyUp(int keyCode);

  /// Milliseconds since the App started, on the frame clock.
  std::int64_t getTimer() const { return static_cast<std::int64_t>(_clock * 1000); }
  /// Seconds since the App started, on the frame clock.
  double clock() const { return _clock; }
  /// Milliseconds since the epoch: the origin (set by the host, or fixed by tests) plus getTimer().
  std::int64_t dateMs() const { return _dateOrigin + getTimer(); }
  /// The wall-clock time at getTimer() == 0.
  void setDateOrigin(std::int64_t msSinceEpoch) { _dateOrigin = msSinceEpoch; }

  /// Timers register themselves; not for other callers.
  void addTimer(Timer* t);
  void removeTimer(Timer* t);

 private:
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void(double)> fn;
    bool removed = false;
  };
  void runHooks(FramePhase phase, double dt);
  void dispatchKeys();

  std::shared_ptr<Stage> _stage;
  Juggler _juggler;
  std::unique_ptr<TouchProcessor> _touches;
  std::vector<std::shared_ptr<Hook>> _hooks;
  int _nextHook = 1;
  std::vector<std::pair<bool, int>> _keys;  // (down, code)
  std::vector<Timer*> _timers;
  double _clock = 0;
  std::int64_t _dateOrigin = 0;
  std::uint64_t _frames = 0;
  bool _resumed = false;
  bool _inFrame = false;
};

}  // namespace rt
