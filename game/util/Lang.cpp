/*
 * Reads the language from Main on each call, caching nothing.
 */
#include "game/util/Lang.h"

#include "game/Main.h"

namespace game {

const std::string& Lang::current() {
  return Main::LANG;
}

}  // namespace game
