#pragma once
// The gestures that cook a cake as a player cooks it, for headless sessions: script fragments in
// tests/e2e/scripts/cook/, "NAME-DISH.txt" for one cake, else "NAME.txt". A fragment line "sweep"
// strokes down across the whole cutting board, one short stroke every 8 px, so it meets a guide line
// wherever the cutter stands it.

#include <array>
#include <sstream>
#include <string>
#include <utility>

#include "game/cook/CookObj.h"
#include "tests/e2e/Session.h"

namespace e2e {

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

/// One cake for the customer who has ordered: the plate, the cake menu, each scene of the recipe.
inline std::string cakeOf(int dish) {
  // The plate: the cake menu. It stands at y 540 for the first order and at 585 after a serving.
  std::string script = "wait 3\ntap 240 565\nwait 1.5\n";
  script += "tap " + std::to_string(CAKE_BUTTON[dish].first) + " " +
            std::to_string(CAKE_BUTTON[dish].second) + "\n";
  for (int scene : game::CookObj::recipeOf(dish)) {
    const std::string part = fragment(scene, dish);
    EXPECT_FALSE(part.empty()) << "no gestures for scene " << scene << " of cake " << dish;
    script += "# scene " + std::to_string(scene) + "\n" + part;
  }
  return script;
}

}  // namespace e2e
