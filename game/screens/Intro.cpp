#include "game/screens/Intro.h"

#include "game/ui/PopMsg.h"
#include "runtime/trace/Trace.h"

namespace game {

void Intro::chkAndGoGame() {
  rt::trace("placeholder", "Intro.chkAndGoGame (not built yet): going on to the hub");
  changeScreen("introToGame");
}

void Intro::disposeTemporarily() {
  PlaceholderScreen::disposeTemporarily();
  PopMsg::getInstance().hideLoading();
}

}  // namespace game
