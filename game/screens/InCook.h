#pragma once
// The cooking screen: the room 80 higher than on the hub, the heroine below everything, and the
// session controller that runs customers, menus and the steps of the six cakes.

#include <memory>

#include "game/screens/Screen.h"

namespace game {

class CookObj;

class InCook : public Screen {
 public:
  explicit InCook(Game& game) : Screen(game) {}

  void drawGame() override;
  void initialize() override;
  void disposeTemporarily() override;

  /// Null outside the cooking screen: the controller is made on each entry and let go when the
  /// screen is left, with the two cooking families.
  const std::shared_ptr<CookObj>& cookObj() const { return _cookObj; }

 private:
  std::shared_ptr<CookObj> _cookObj;
};

}  // namespace game
