/*
 * Answers calls to the root while no real one is installed: they are reported through
 * reportUnwired, and getPopupObj returns null.
 */
#include "game/ui/PopupRoot.h"

namespace game {

void PopupRoot::Unwired::showCustomPopup(const std::string& key, const std::any&, const std::any&) {
  reportUnwired("Game.showCustomPopup " + key);
}
std::shared_ptr<rt::DisplayObject> PopupRoot::Unwired::getPopupObj(const std::string& key) {
  reportUnwired("Game.getPopupObj " + key);
  return nullptr;
}
void PopupRoot::Unwired::showMk() {
  reportUnwired("Game.showMk");
}
void PopupRoot::Unwired::hideMk() {
  reportUnwired("Game.hideMk");
}

}  // namespace game
