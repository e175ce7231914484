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

#include "bench/Scratch.h"
#include "tests/e2e/Fragments.h"
#include "tools/gameservice/GameService.h"

namespace bench {

namespace fs = std::filesystem;

using e2e::slurp;
using e2e::TITLE_TO_HUB;

/// The gestures of the cake menu and of each scene of the recipe of `dish`, up to (not including)
/// scene `until` when given.
inline std::string cakeOf(int dish, int until = -1) {
  return e2e::cakeGestures(dish, until);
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
