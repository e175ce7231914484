#pragma once
// The ad configuration of this build.

#include <string_view>

namespace game {

struct AdMgrConst {
  static constexpr std::string_view pelvon_active = "true";
  static constexpr std::string_view adwim_active = "true";
};

}  // namespace game
