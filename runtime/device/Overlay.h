#pragma once
// The plain display layer above the GPU view: a second, simple tree drawn by the renderer after the
// stage. Its units are the screen's, and the desktop's screen is the stage's letterboxed area: the host
// draws the overlay with the stage's scale and offset and hands it touches in stage coordinates, so the
// device's views (banner, exit dialog, text inputs, alerts) follow the game through every resize. The
// game's entry object lives in `content()` (the splash, the exit dialog, the text inputs); the native
// services draw in `system()` above it (advert placeholders, toasts, the alert).
//
// Touches: the host offers every touch to the overlay first. A touch that begins on a visible,
// touchable object of the overlay belongs to the overlay in all its phases and the GPU tree never sees
// it; any other touch goes on to the stage.

#include <memory>
#include <set>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchProcessor.h"

namespace rt {

class Keyboard;

class Overlay {
 public:
  /// `keyboard` (not owned, may be null): a touch that begins anywhere but on the focused text input
  /// takes the focus away, as a tap beside a phone's text field does.
  explicit Overlay(Keyboard* keyboard = nullptr);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  /// What the host hands to the renderer after the stage.
  const std::shared_ptr<Stage>& root() const { return _root; }
  /// The game's layer (the entry object goes here).
  const std::shared_ptr<Sprite>& content() const { return _content; }
  /// The native services' layer, above the game's.
  const std::shared_ptr<Sprite>& system() const { return _system; }

  /// The screen in overlay units: the stage's 480 x 800 unless set (a test's landscape phone). Views
  /// lay themselves out for the size they find when they open.
  void setScreenSize(int width, int height);
  int screenWidth() const { return _width; }
  int screenHeight() const { return _height; }

  /// Whether a touch beginning at (x, y), in overlay units, would land on the overlay.
  bool takesTouch(float x, float y) const;
  /// Raw touches from the host. `touchBegan` returns whether the overlay took the touch; the others
  /// return whether the touch is one the overlay took (the host then keeps it from the stage).
  bool touchBegan(int id, float x, float y);
  bool touchMoved(int id, float x, float y);
  bool touchEnded(int id, float x, float y);
  /// The application went to the background: every overlay touch ends, cancelled.
  void cancelTouches();
  /// Dispatches the queued touches; the host calls it once a frame in the input phase.
  void process(double now);

  /// The GPU tree's root, whose visibility and touches `setVisibleGame` and `touchableGame` switch.
  /// Held weakly; both do nothing while there is none.
  void setGameRoot(const std::shared_ptr<DisplayObject>& root) { _game = root; }
  void setVisibleGame(bool visible);
  void touchableGame(bool touchable);

 private:
  DisplayObject* hit(float x, float y) const;

  std::shared_ptr<Stage> _root = std::make_shared<Stage>();
  std::shared_ptr<Sprite> _content = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> _system = std::make_shared<Sprite>();
  std::unique_ptr<TouchProcessor> _touches;
  std::set<int> _owned;
  std::weak_ptr<DisplayObject> _game;
  Keyboard* _keyboard;
  int _width = static_cast<int>(Stage::WIDTH);
  int _height = static_cast<int>(Stage::HEIGHT);
};

}  // namespace rt
