#pragma once
// When the window's next frame may be drawn: never more than one frame a period (60 a second).
// Where the display waits for its refresh (vsync), present() paces the loop; a display may claim
// vsync and return at once (a virtual X server has no refresh) or refresh faster than 60 Hz, so the
// pacer times the presents and, when they come faster than the period, paces by sleeping instead.
// Pure arithmetic on the times it is given (seconds on any steady clock): the host sleeps.

namespace app {

class FramePacer {
 public:
  /// `period` in seconds; `vsync`: whether the display says its present waits for the refresh.
  FramePacer(double period, bool vsync);

  /// A frame was presented at `now`.
  void presented(double now);
  /// When the next frame may begin: `now` or later. Sleeping until then keeps at most one frame a
  /// period, with no burst after a slow frame or a pause (missed frames are not drawn later).
  double nextFrameAt(double now) const;
  /// The loop was paused (nothing drawn): the next present starts the timing afresh.
  void restart();

  /// Whether the presents are trusted to pace the loop (false once they came too fast).
  bool pacedByVsync() const { return _vsync; }

  /// Presents in a row that came faster than the period before vsync is no longer trusted: more than
  /// a driver queues ahead of a real refresh, and few enough that only a blink of the start runs fast.
  static constexpr int FAST_FRAMES = 5;

 private:
  double _period;
  bool _vsync;
  bool _started = false;
  double _last = 0;  // time of the last present
  double _due = 0;   // when the next frame may begin, while pacing by sleeping
  int _fastInARow = 0;
};

}  // namespace app
