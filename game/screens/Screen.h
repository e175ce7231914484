#pragma once
// The convention of the nine screens: constructed once by the root with the root, hidden; `drawGame`
// builds the content (once, or on entry, as the screen needs); `initialize` runs at every entry and
// shows the screen; `disposeTemporarily` runs at every leave, hides it and lets go of what the screen
// holds only while shown (listeners, delayed calls, atlases). The root owns every screen for the run.

#include <string>

#include "runtime/display/Sprite.h"

namespace game {

class Game;

class Screen : public rt::Sprite {
 public:
  /// `game` owns the screen and outlives it.
  explicit Screen(Game& game) : _game(game) { visible = false; }

  /// Builds the content. Called by the screen itself, or by the root (`makeScreen`) for the hub.
  virtual void drawGame() {}
  /// Entry: the root calls it 0.4 s into a change, after the left screen's disposeTemporarily.
  virtual void initialize() = 0;
  /// Leave: the root calls it 0.4 s into a change.
  virtual void disposeTemporarily() = 0;

  Game& getGame() const { return _game; }

 protected:
  /// Sends change id `id` ("gameToCook") with the transition, bubbling from this screen.
  void changeScreen(const std::string& id);

  Game& _game;
};

}  // namespace game
