/*
 * Dispatches a stack-built event that bubbles up from `from` and ends with the call.
 */
#include "game/events/NavigationEvent.h"

#include "runtime/display/DisplayObject.h"

namespace game {

void NavigationEvent::changeScreen(rt::DisplayObject& from, const std::string& id, bool ani) {
  NavigationEvent e(CHANGE_SCREEN, {id, ani}, true);
  from.dispatchEvent(e);
}

}  // namespace game
