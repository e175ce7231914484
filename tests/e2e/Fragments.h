#pragma once
// The gestures a player makes, as script fragments for headless runs of `zelu`, shared by the
// end-to-end tests and the benchmarks: the way from the title into the hub, and the cooking fragments
// in tests/e2e/scripts/cook/ ("NAME-DISH.txt" for one cake, else "NAME.txt"). A fragment line "sweep"
// strokes down across the whole cutting board, one short stroke every 8 px, so it meets a guide line
// wherever the cutter stands it. Nothing here needs a test framework.

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "game/cook/CookObj.h"

namespace e2e {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Stage taps the player makes on the way from the title into the hub of a new install: Play, the
/// interstitial's X, the new-games popup's X, the picture notice's X and the notice's OK.
constexpr const char* TITLE_TO_HUB =
    "wait 4\ntap 240 604\nwait 8\ntap 436 44\nwait 1\ntap 434 28\nwait 1\ntap 414 142\nwait 1\n"
    "tap 233 465\nwait 2\n";

// The cake menu's buttons, in dish order.
constexpr std::array<std::pair<int, int>, 6> CAKE_BUTTON = {
    {{72, 450}, {232, 450}, {392, 450}, {72, 600}, {232, 600}, {392, 600}}};

inline std::string fragmentName(int scene) {
  switch (scene) {
    case game::CookObj::SCENE_YES_NO:
      return "yesno";
    case game::CookObj::SCENE_MENU:
      return "menu";
    case game::CookObj::SCENE_BOWL:
      return "bowl";
    case game::CookObj::SCENE_CUT:
      return "cut";
    case game::CookObj::SCENE_PAN:
      return "pan";
    case game::CookObj::SCENE_STEAM:
      return "steam";
    case game::CookObj::SCENE_POUR:
      return "pour";
    case game::CookObj::SCENE_OVEN:
      return "oven";
    case game::CookObj::SCENE_FREEZE:
      return "freeze";
    case game::CookObj::SCENE_SAW:
      return "saw";
    case game::CookObj::SCENE_CREAM:
      return "cream";
    case game::CookObj::SCENE_CREAM2:
      return "cream2";
    case game::CookObj::SCENE_DECO:
      return "deco";
    case game::CookObj::SCENE_TOPPING:
      return "topping";
    case game::CookObj::SCENE_SERVE:
      return "serve";
    default:
      return "unknown";
  }
}

inline std::string expanded(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line != "sweep") {
      out += line + "\n";
      continue;
    }
    for (int x = 60; x <= 420; x += 8) {
      const std::string at = std::to_string(x);
      out += "down " + at + " 500\nmove " + at + " 512\nup " + at + " 512\n";
    }
  }
  return out;
}

/// The fragment of `scene` for `dish`; empty when there is none.
inline std::string fragment(int scene, int dish) {
  const fs::path dir = fs::path(ZELU_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "cook";
  const std::string name = fragmentName(scene);
  for (const fs::path& f : {dir / (name + "-" + std::to_string(dish) + ".txt"), dir / (name + ".txt")})
    if (fs::exists(f)) return expanded(slurp(f));
  return {};
}

/// The gestures of the cake menu and of each scene of the recipe of `dish`, up to (not including)
/// scene `until` when given; an empty name for a scene without gestures.
inline std::string cakeGestures(int dish, int until = -1, std::string* missing = nullptr) {
  // The plate: the cake menu. It stands at y 540 for the first order and at 585 after a serving.
  std::string script = "wait 3\ntap 240 565\nwait 1.5\n";
  script += "tap " + std::to_string(CAKE_BUTTON[dish].first) + " " +
            std::to_string(CAKE_BUTTON[dish].second) + "\n";
  for (int scene : game::CookObj::recipeOf(dish)) {
    if (scene == until) break;
    const std::string part = fragment(scene, dish);
    if (part.empty() && missing) *missing += " " + std::to_string(scene);
    script += "# scene " + std::to_string(scene) + "\n" + part;
  }
  return script;
}

}  // namespace e2e
