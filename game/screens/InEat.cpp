#include "game/screens/InEat.h"

#include <string>

#include "runtime/trace/Trace.h"

namespace game {

void InEat::showBubble(int count, bool) {
  _bubble = count;
  rt::trace("placeholder", "InEat.showBubble " + std::to_string(count) + " (not built yet)");
}

}  // namespace game
