#pragma once
// PLACEHOLDER until the eating screen is built: the labelled placeholder screen under the eating
// screen's names, with the one call the game-service client makes of it.

#include "game/screens/PlaceholderScreen.h"

namespace game {

class InEat : public PlaceholderScreen {
 public:
  explicit InEat(Game& game) : PlaceholderScreen(game, "InEat", "eat") {}

  /// The eaten-dish counter with `count`, popping in when `pop`.
  void showBubble(int count, bool pop = false);
  int bubbleCount() const { return _bubble; }

 private:
  int _bubble = -1;
};

}  // namespace game
