/*
 * Passes a screen's change id to NavigationEvent, with the screen as sender.
 */
#include "game/screens/Screen.h"

#include "game/events/NavigationEvent.h"

namespace game {

void Screen::changeScreen(const std::string& id) {
  NavigationEvent::changeScreen(*this, id, true);
}

}  // namespace game
