#pragma once
// The game's platform without a window, a sound card or a network, built by the game's composition
// root: silent sound, scripted web, the device's stand-ins, storage in a scratch folder and the
// generated catalogue. The cooking and cutting benchmarks put one step on its stage; the root takes
// the stage, the single instances and the platform down with it.

#include <cstdint>

#include "app/Services.h"
#include "bench/Scratch.h"
#include "runtime/app/App.h"

namespace bench {

struct SilentGame {
  explicit SilentGame(std::uint64_t seed = 1) : services(options(scratch, seed)), app(services.app()) {}

  static app::ServiceOptions options(const Scratch& folder, std::uint64_t seed) {
    app::ServiceOptions o;
    o.seed = seed;
    o.storage = folder.path / "storage";
    o.sdcard = folder.path / "sdcard";
    o.catalogue = ZELU_CATALOGUE_DIR;
    return o;
  }

  Scratch scratch;
  app::Services services;
  rt::App& app;
};

}  // namespace bench
