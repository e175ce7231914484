/*
 * Writes the unwired trace line here, keeping Trace.h out of Wired.h.
 */
#include "game/util/Wired.h"

#include <string>

#include "runtime/trace/Trace.h"

namespace game {

void reportUnwired(std::string_view what) {
  rt::trace("wiring", std::string(what) + ": not wired");
}

}  // namespace game
