#pragma once
// Scripted sessions for the benchmarks: the gestures of the headless end-to-end sessions (the way from
// the title into the hub, the cooking fragments of each cake, the decoration screen) chained into one
// long session of a new player, and the local game service started as those sessions start it.

#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "game/cook/CookObj.h"
#include "tools/gameservice/GameService.h"

namespace bench {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// From the title into the hub of a new install: Play, the interstitial's X, the new-games popup's X,
/// the picture notice's X and the notice's OK.
constexpr const char* TITLE_TO_HUB =
    "wait 4\ntap 240 604\nwait 8\ntap 436 44\nwait 1\ntap 434 28\nwait 1\ntap 414 142\nwait 1\n"
    "tap 233 465\nwait 2\n";

/// The cake menu's buttons, in dish order.
constexpr std::array<std::pair<int, int>, 6> CAKE_BUTTON = {
    {{72, 450}, {232, 450}, {392, 450}, {72, 600}, {232, 600}, {392, 600}}};

inline std::string fragmentName(int scene) {
  using game::CookObj;
  switch (scene) {
    case CookObj::SCENE_YES_NO:
      return "yesno";
    case CookObj::SCENE_MENU:
      return "menu";
    case CookObj::SCENE_BOWL:
      return "bowl";
    case CookObj::SCENE_CUT:
      return "cut";
    case CookObj::SCENE_PAN:
      return "pan";
    case CookObj::SCENE_STEAM:
      return "steam";
    case CookObj::SCENE_POUR:
      return "pour";
    case CookObj::SCENE_OVEN:
      return "oven";
    case CookObj::SCENE_FREEZE:
      return "freeze";
    case CookObj::SCENE_SAW:
      return "saw";
    case CookObj::SCENE_CREAM:
      return "cream";
    case CookObj::SCENE_CREAM2:
      return "cream2";
    case CookObj::SCENE_DECO:
      return "deco";
    case CookObj::SCENE_TOPPING:
      return "topping";
    case CookObj::SCENE_SERVE:
      return "serve";
    default:
      return "unknown";
  }
}

/// A fragment's text with its "sweep" lines spelled out: one short stroke down every 8 px across the
/// cutting board.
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

/// The cooking fragment of `scene` for `dish` ("NAME-DISH.txt", else "NAME.txt"); empty when none.
inline std::string fragment(int scene, int dish) {
  const fs::path dir = fs::path(ZELU_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "cook";
  const std::string name = fragmentName(scene);
  for (const fs::path& f : {dir / (name + "-" + std::to_string(dish) + ".txt"), dir / (name + ".txt")})
    if (fs::exists(f)) return expanded(slurp(f));
  return {};
}

/// The gestures of the cake menu and of each scene of the recipe of `dish`, up to (not including)
/// scene `until` when given.
inline std::string cakeOf(int dish, int until = -1) {
  std::string script = "wait 3\ntap 240 565\nwait 1.5\n";
  script += "tap " + std::to_string(CAKE_BUTTON[dish].first) + " " +
            std::to_string(CAKE_BUTTON[dish].second) + "\n";
  for (int scene : game::CookObj::recipeOf(dish)) {
    if (scene == until) break;
    script += "# scene " + std::to_string(scene) + "\n" + fragment(scene, dish);
  }
  return script;
}

/// A new player's long session: the title to the hub, the six cakes for six customers, back in the
/// hub, the decoration screen with three toppings bought, a photo taken, saved and entered in the
/// contest, the board.
inline std::string longSession() {
  std::string s = std::string(TITLE_TO_HUB) + "tap 47 655\nwait 5\n";
  for (int dish = 0; dish < 6; ++dish) {
    s += cakeOf(dish);
    // The fourth reward's hearts reach level 1: the level popup opens over the kitchen.
    if (dish == 3) s += "tap 414 110\nwait 1\n";
  }
  // The exit to the hub; the collection reward's message; the random vote may open (its "no data"
  // message's OK, then its X where the hub has nothing to tap).
  s += "tap 425 650\nwait 6\ntap 233 465\nwait 1\ntap 233 465\nwait 1\ntap 400 60\nwait 1\n";
  s +=
      "tap 240 655\nwait 3\n"
      "tap 33 203\nwait 0.3\ntap 33 203\nwait 0.3\ntap 33 203\nwait 0.5\ndrag 240 435 150 520 0.4\nwait 0.5\n"
      "tap 430 665\nwait 2\ntap 240 600\nwait 0.5\ntap 80 605\nwait 1\ntap 166 465\nwait 3\n";
  return s;
}

/// A scratch folder of this process, removed with the object.
struct Scratch {
  Scratch() {
    static std::atomic<int> counter{0};
    path = fs::temp_directory_path() /
           ("zelu-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  fs::path path;
};

/// The local game service over a data folder, with no interstitial after a screen change or a step.
inline std::unique_ptr<gameservice::GameService> startService(const fs::path& data) {
  fs::create_directories(data);
  gameservice::ServiceSettings settings;
  settings.dataDir = data;
  settings.versionPatch["full_banner_prob"] = 0;
  settings.versionPatch["full_banner_prob2"] = 0;
  auto service = std::make_unique<gameservice::GameService>(settings);
  service->start();
  return service;
}

/// Marks the rate prompt answered in a player's storage folder, so no native prompt opens.
inline void rateAnswered(const fs::path& storage) {
  fs::create_directories(storage);
  std::ofstream(storage / "com.tez.ScoreBoard", std::ios::binary) << std::string(
      "\x00\x01"
      "1",
      3);
}

}  // namespace bench
