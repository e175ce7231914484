#include "game/custom/AdMgrConst.h"

#include <string_view>

namespace game {

bool AdMgrConst::pelvonActive() {
  return std::string_view(pelvon_active) == "true";
}

bool AdMgrConst::adwimActive() {
  return std::string_view(adwim_active) == "true";
}

}  // namespace game
