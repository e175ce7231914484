#pragma once
// PLACEHOLDER until the title screen is built: the labelled placeholder screen under the title's
// names, with the one call the game-service client makes of it. Its back button sends "introToGame".

#include "game/screens/PlaceholderScreen.h"

namespace game {

class Intro : public PlaceholderScreen {
 public:
  explicit Intro(Game& game) : PlaceholderScreen(game, "Intro", "intro") {}

  /// The game info has arrived with success: go on to the hub.
  void chkAndGoGame();
  /// Leaving the title also hides the spinner the game info left on.
  void disposeTemporarily() override;
};

}  // namespace game
