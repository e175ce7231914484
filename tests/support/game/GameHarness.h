#pragma once
// A fresh game platform for each test, built on the game's own composition root (app::Services): a
// virtual clock, silent sound that records what played, scripted web replies that record what was
// sent, temporary storage folders, the device stand-ins and the generated catalogue; no display.
// Every single instance of the game is reset when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Services.h"
#include "game/Platform.h"
#include "runtime/app/App.h"
#include "runtime/backend/null/ScriptedHttpBackend.h"
#include "runtime/backend/null/SilentSoundBackend.h"
#include "runtime/device/Device.h"
#include "runtime/net/Http.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/storage/Storage.h"

namespace game::testing {

class GameHarness : public ::testing::Test {
 protected:
  GameHarness();
  ~GameHarness() override;

  /// Runs frames of 1/60 s until `seconds` have passed.
  void advance(double seconds) { app->advance(seconds); }

  std::filesystem::path folder;           // removed after the test
  std::unique_ptr<app::Services> wiring;  // the composition root the case runs on
  // Its services, by name.
  rt::App* app = nullptr;
  rt::Device* device = nullptr;
  rt::Storage* storage = nullptr;
  rt::SoundLibrary* sound = nullptr;
  rt::SilentSoundBackend* sounds = nullptr;
  rt::Http* http = nullptr;
  rt::ScriptedHttpBackend* web = nullptr;
};

}  // namespace game::testing
