#pragma once
// A fresh game platform for each test: a virtual clock, silent sound that records what played,
// scripted web replies that record what was sent, temporary storage folders, the device stand-ins and
// the generated catalogue. Every single instance of the game is reset when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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

  std::filesystem::path folder;  // removed after the test
  std::unique_ptr<rt::App> app;
  std::unique_ptr<rt::Device> device;
  std::unique_ptr<rt::Storage> storage;
  std::unique_ptr<rt::SoundLibrary> sound;
  rt::SilentSoundBackend* sounds = nullptr;  // owned by `sound`
  std::unique_ptr<rt::Http> http;
  rt::ScriptedHttpBackend* web = nullptr;  // owned by `http`
};

}  // namespace game::testing
