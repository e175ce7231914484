#pragma once
// The composition root: the runtime's services for one run of the game, wired together and handed to
// the game as its platform, and torn down again in the one order that is safe. The desktop host, the
// test harness and the benchmarks all build on it; what differs between them is chosen by
// ServiceOptions: a window, the offscreen display or none; the desktop's device services or the
// stand-ins; the sound card or silent sound; the network or scripted replies.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"
#include "runtime/device/Device.h"

namespace rt {
class App;
class CurlHttpBackend;
class Display;
class Http;
class InputPump;
class ScriptedHttpBackend;
class SdlDeviceBackend;
class SilentSoundBackend;
class SoundLibrary;
class Storage;
}  // namespace rt

namespace game {
class Main;
}

namespace app {

struct ServiceOptions {
  /// Offscreen draws on SDL's offscreen driver (headless runs, shots); None opens no display, so
  /// there is no renderer and no input pump (logic tests).
  enum class Display { None, Offscreen, Window };
  /// Mixer opens the sound card and plays silent (with one line on stderr) when it cannot.
  enum class Sound { Silent, Mixer };
  /// Scripted answers from the test's own table and records what was sent.
  enum class Web { Scripted, Network };

  Display display = Display::None;
  Sound sound = Sound::Silent;
  Web web = Web::Scripted;
  /// The desktop's device services (system locale, opener, text input); false keeps the device's
  /// own stand-ins, which only record.
  bool desktopDevice = false;
  /// With the desktop's device services: hand web and store addresses to the system's opener.
  bool openUrls = false;
  /// Every request out ends before the next frame (its reply, its failure or the network's time-out),
  /// so a run on the virtual clock meets the same replies whatever the real time they took.
  bool settleWeb = false;
  rt::DeviceSettings device;
  std::uint64_t seed = 1;         // the game's random draws
  std::int64_t dateOrigin = 0;    // the wall clock at the first frame, ms since 1970
  std::filesystem::path storage;  // the application storage folder (made when missing)
  std::filesystem::path sdcard;   // the shared storage folder (made when missing)
  std::filesystem::path catalogue;
  std::string portalUrl;  // trailing slashes are dropped
  std::string contestUrl;
  /// Seconds before the network reports a request that gets no answer; none sets no time-out.
  std::optional<double> netTimeout;
};

class Services {
 public:
  /// Builds every service and installs the platform. Throws rt::DisplayError when the display asked
  /// for cannot open; nothing is left installed then.
  explicit Services(ServiceOptions options);
  /// The game first (its entry object and whatever is on the stage, while the device lives: the hub's
  /// nickname plate holds the device's keyboard), every single instance, the platform, then the
  /// services, which hold on to the app's juggler and stage.
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  /// Starts the game: its entry object on the plain layer above the stage. Once a run.
  game::Main& startGame();

  /// One frame of `dt` seconds, after the requests out have ended when the web settles.
  void frame(double dt);
  /// Waits for every request out to end when the web settles; whether there was one.
  bool settleWeb();

  /// The script commands against this run: a frame is one frame of 1/60 s, presses go through the
  /// input pump in stage coordinates, keys and text to the device, a shot to `writeShot`. Without a
  /// display the caller fills in `down`, `move`, `up` and `shot`.
  ScriptTarget scriptTarget();
  /// Draws the stage and the plain layer and writes them as a PNG; "" or why it could not.
  std::string writeShot(const std::string& file);

  const ServiceOptions& options() const { return _options; }
  rt::App& app() const { return *_app; }
  rt::Display* display() const { return _display.get(); }  // null without a display
  rt::InputPump* input() const { return _input.get(); }    // null without a display
  rt::Device& device() const { return *_device; }
  rt::Storage& storage() const { return *_storage; }
  rt::SoundLibrary& sound() const { return *_sound; }
  rt::Http& http() const { return *_http; }
  rt::SilentSoundBackend* silentSound() const { return _silent; }     // what played; null with the mixer
  rt::ScriptedHttpBackend* scriptedWeb() const { return _scripted; }  // null on the network
  rt::CurlHttpBackend* network() const { return _curl; }              // null when scripted
  game::Main* main() const { return _main.get(); }                    // null before startGame

 private:
  ServiceOptions _options;
  std::unique_ptr<rt::App> _app;
  std::unique_ptr<rt::Display> _display;
  std::unique_ptr<rt::SdlDeviceBackend> _deviceBackend;
  std::unique_ptr<rt::Device> _device;
  std::unique_ptr<rt::InputPump> _input;
  std::unique_ptr<rt::Storage> _storage;
  std::unique_ptr<rt::SoundLibrary> _sound;
  rt::SilentSoundBackend* _silent = nullptr;  // owned by _sound
  std::unique_ptr<rt::Http> _http;
  rt::ScriptedHttpBackend* _scripted = nullptr;  // owned by _http
  rt::CurlHttpBackend* _curl = nullptr;          // owned by _http
  std::shared_ptr<game::Main> _main;
};

}  // namespace app
