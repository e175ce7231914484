#pragma once
// The convention of the popups: built once (when first added to the stage, or at first use), drawn
// in the 480 × 800 space, hidden until `init` opens them. Most open with a dim box, a scale from 0.5
// to 1 in 0.3 s with a back ease and the open sound, and close by scaling back down in 0.3 s (to 0.5;
// some to 0.3) before hiding; the root places a centred popup with its turning point at (240, 400).

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Quad;
}

namespace game {

class Game;

class Popup : public rt::Sprite {
 public:
  static constexpr double OPEN_TIME = 0.3;

  /// `game` (may be null: the alarm banner takes none) owns the popup and outlives it. The popup's
  /// build() runs the first time it is on the stage, or at init's ensureBuilt if that comes first.
  explicit Popup(Game* game = nullptr) : _game(game) {
    visible = false;
    buildOnce();
  }

  /// Opens the popup.
  virtual void init() {}
  bool isOpen() const { return visible && !_closing; }
  /// The dim box behind a popup: black, 960 × 1600, centred on `centre` (the stage centre in the
  /// popup's own space: (0, 0) for a popup whose origin is the stage centre, (240, 400) for one drawn
  /// in the 480 × 800 space); it takes every touch that reaches it.
  static std::shared_ptr<rt::Quad> makeDimBox(float alpha = 0.7f, float centreX = 0, float centreY = 0);

 protected:
  /// Shows the popup, scales it in from 0.5 to 1 over 0.3 s with a back ease and plays `sound`
  /// ("" plays nothing).
  void openPop(const std::string& sound = "SOUND_POP_OPEN");
  /// Scales it down to `to` over 0.3 s, then hides it and calls `done`.
  void closePop(float to = 0.5f, std::function<void()> done = {});

  Game* _game;

 private:
  bool _closing = false;
};

}  // namespace game
