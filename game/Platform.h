#pragma once
// What the game reaches of the phone runtime: the frame loop (stage, juggler, clocks), the device
// services, the two storage folders, sound, web requests, the asset catalogue's folder and the
// addresses of the two game-service servers. The host (or a test's harness) fills it in once before
// the game starts; the game reads it where the phone's runtime would hand out its own globals.

#include <filesystem>
#include <string>

namespace rt {
class App;
class Device;
class Http;
class SoundLibrary;
class Storage;
}  // namespace rt

namespace game {

struct Platform {
  rt::App* app = nullptr;
  rt::Device* device = nullptr;
  rt::Storage* storage = nullptr;
  rt::SoundLibrary* sound = nullptr;
  rt::Http* http = nullptr;
  std::filesystem::path catalogue;  // the folder of the generated asset catalogue
  std::string portalUrl;            // base address of the portal server, no trailing slash
  std::string contestUrl;           // base address of the contest server, no trailing slash
};

/// The platform of this run. Every member is null or empty until `setPlatform`.
const Platform& platform();
/// Installs the platform; the pointers must outlive the game.
void setPlatform(const Platform& p);

}  // namespace game
