#pragma once
// The one way SDL's events enter the game. Each frame the host calls poll(); every event SDL has
// queued is decoded here and nowhere else:
//   pointer (left mouse button; SDL makes mouse events of touches, never the reverse): the device
//     overlay first, and when it does not take the touch, the stage in stage coordinates;
//   window resized: the display fits the stage again (the overlay, in stage coordinates, follows it);
//   window exposed: takeExposed() tells the host to show the last frame again while it draws nothing;
//   render device or targets lost: the display rebuilds its textures;
//   text, the back and editing keys, focus, minimising and the background notices: the device;
//   the window closed: quitRequested().
// A device that comes back active makes the next frame give the game logic zero time.
//
// This header names no SDL type: the host includes it and only forwards.

namespace rt {

class App;
class Device;
class Display;

class InputPump {
 public:
  /// All three are borrowed and must outlive the pump. Needs the display open (SDL's video started).
  /// Turns SDL's text input off until a text field asks for it.
  InputPump(App& app, Display& display, Device& device);
  InputPump(const InputPump&) = delete;
  InputPump& operator=(const InputPump&) = delete;

  /// Routes every queued SDL event. Not for headless runs on the virtual clock: a window system's
  /// focus or size notice must not reach a scripted session.
  void poll();
  /// As poll(), but first sleeps until an event comes or `timeoutMs` pass: the loop of a window that
  /// draws nothing (hidden, minimised, in the background). Returns whether an event came.
  bool waitForEvents(int timeoutMs);
  /// Whether the window was uncovered since the last call (its pixels may need drawing again).
  bool takeExposed();
  /// Whether the window was closed.
  bool quitRequested() const { return _quit; }

  /// One finger (id 0) at a window point, turned into stage coordinates: the overlay takes it when it
  /// begins on it (and then keeps it in every phase), else the stage. A move with no finger down is a hover
  /// on the stage. Scripts come in here too, after turning stage points into window points.
  void pointerDown(float x, float y);
  void pointerMove(float x, float y);
  void pointerUp(float x, float y);

  /// What a resize event does: the stage is fitted to the window again.
  void resized();

 private:
  void route(const void* sdlEvent);

  App& _app;
  Display& _display;
  Device& _device;
  bool _pointerDown = false;
  bool _pointerOnOverlay = false;
  bool _quit = false;
  bool _exposed = false;
};

}  // namespace rt
