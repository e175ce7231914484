/*
 * Turns the two text switches into booleans; only the exact lowercase text counts as on.
 */
#include "game/custom/AdMgrConst.h"

#include <string_view>

namespace game {

bool AdMgrConst::pelvonActive() {
  return pelvon_active == "true";
}

bool AdMgrConst::adwimActive() {
  return adwim_active == "true";
}

}  // namespace game
