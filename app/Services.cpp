#include "app/Services.h"

#include <fstream>
#include <iostream>
#include <vector>

#include "game/Main.h"
#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/backend/device/SdlDeviceBackend.h"
#include "runtime/backend/input/InputPump.h"
#include "runtime/backend/net/CurlHttpBackend.h"
#include "runtime/backend/null/ScriptedHttpBackend.h"
#include "runtime/backend/null/SilentSoundBackend.h"
#include "runtime/backend/render/Display.h"
#include "runtime/backend/sound/MixerSoundBackend.h"
#include "runtime/display/Sprite.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// Strips every trailing slash, so a base address ending in one, two or none gives the same result.
std::string trimmed(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

Services::Services(ServiceOptions options) : _options(std::move(options)) {
  // Seeded before anything else is built, so draws made during construction follow the seed too.
  rt::seedRandom(_options.seed);
  // Made first because the device, the sound and the network attach to it below.
  _app = std::make_unique<rt::App>();
  _app->setDateOrigin(_options.dateOrigin);

  if (_options.display != ServiceOptions::Display::None) {
    _display = rt::Display::open({.headless = _options.display == ServiceOptions::Display::Offscreen});
    // Fonts of the catalogue: the game's "Verdana" (Latin and Korean) and the device font (Japanese).
    const fs::path fonts = _options.catalogue / "fonts";
    rt::Renderer::registerFont("Verdana", (fonts / "NanumGothic.ttf").string());
    rt::FontRegistry::setDeviceFont((fonts / "ipag.ttf").string());
    rt::FontRegistry::setFallbackFont((fonts / "DejaVuSans.ttf").string());
  }

  if (_options.desktopDevice) _deviceBackend = std::make_unique<rt::SdlDeviceBackend>(_options.openUrls);
  // The device gets a plain pointer, null when no desktop device is asked for. The backend is
  // owned here and has to outlive the device.
  _device = std::make_unique<rt::Device>(_options.device, _deviceBackend.get());
  _device->attach(*_app);
  // The overlay keeps the stage's size: the display draws it into the letterboxed stage.
  if (_display) _input = std::make_unique<rt::InputPump>(*_app, *_display, *_device);

  _storage = std::make_unique<rt::Storage>(_options.storage, _options.sdcard);
  _storage->makeDirs(_options.storage);
  _storage->makeDirs(_options.sdcard);

  std::unique_ptr<rt::SoundBackend> soundBackend;
  if (_options.sound == ServiceOptions::Sound::Mixer) {
    std::string why;
    soundBackend = rt::MixerSoundBackend::open(why);
    if (!soundBackend) {
      // One line of ours, not the sound library's; the trace keeps its reason.
      std::cerr << "sound: no audio device, playing silent\n";
      rt::trace("sound", "audio did not open: " + why);
    }
  }
  // Covers both a run that asked for silence and a mixer that did not open, so the sound library
  // has a backend either way.
  if (!soundBackend) {
    auto silent = std::make_unique<rt::SilentSoundBackend>();
    // Taken before the move, which empties the unique_ptr. The sound library owns the backend, so
    // this pointer is good only as long as the library is.
    _silent = silent.get();
    soundBackend = std::move(silent);
  }
  _sound = std::make_unique<rt::SoundLibrary>(std::move(soundBackend));
  _sound->loadFolder((_options.catalogue / "sounds").string());
  _sound->attach(*_app);

  std::unique_ptr<rt::HttpBackend> web;
  if (_options.web == ServiceOptions::Web::Network) {
    auto curl = std::make_unique<rt::CurlHttpBackend>();
    // Stays null with the scripted backend, which is how settleWeb knows there is no network to
    // wait for.
    _curl = curl.get();
    web = std::move(curl);
  } else {
    auto scripted = std::make_unique<rt::ScriptedHttpBackend>();
    _scripted = scripted.get();
    web = std::move(scripted);
  }
  _http = std::make_unique<rt::Http>(std::move(web));
  // A phone's network reports a request that never gets an answer; the game itself sets no time-out.
  if (_options.netTimeout) _http->setDefaultTimeout(*_options.netTimeout);
  _http->attach(*_app);

  // The game borrows these pointers and owns none of them. The destructor clears the record before
  // it frees what they point to.
  game::setPlatform({.app = _app.get(),
                     .device = _device.get(),
                     .storage = _storage.get(),
                     .sound = _sound.get(),
                     .http = _http.get(),
                     .catalogue = _options.catalogue,
                     .portalUrl = trimmed(_options.portalUrl),
                     .contestUrl = trimmed(_options.contestUrl)});
}

// The order matters. The game's objects go first, while the services they may call still exist,
// then the shared instances and the platform record. The network, sound and input go before the
// app they were built on, the input also before the device and the display, and the device before
// its backend. _main is null if startGame was not called.
Services::~Services() {
  if (_main) _main->removeFromParent();
  _main.reset();
  _app->stage().removeChildren();
  game::Instances::resetAll();
  game::setPlatform({});
  _http.reset();
  _sound.reset();
  _input.reset();
  _device.reset();
  _display.reset();
  _app.reset();
  _storage.reset();
  _deviceBackend.reset();
}

// The game hangs in the device's overlay, not on the app's stage, so whoever draws or walks the
// scene has to cover both roots. The reference is good until the destructor drops _main.
game::Main& Services::startGame() {
  _main = std::make_shared<game::Main>();
  _device->overlay().content()->addChild(_main);
  return *_main;
}

// Returns whether it waited. It does nothing when settling is off, the backend is scripted or no
// request is out.
bool Services::settleWeb() {
  if (!_options.settleWeb || !_curl || _http->pendingCount() == 0) return false;
  // The limit is the time-out in milliseconds plus one second: 30 s gives 31000, so a request can
  // reach its own time-out before the wait gives up. With no time-out set it is 1000.
  _curl->settle(static_cast<int>(_options.netTimeout.value_or(0) * 1000) + 1000);
  return true;
}

void Services::frame(double dt) {
  // Settled before the app's frame, so that this frame can deliver the replies.
  settleWeb();
  _app->frame(dt);
}

// The hooks capture this, so the target must not outlive the services. Without an input pump the
// pointer and shot hooks stay empty, and calling an empty std::function throws: scripts that use
// them need a display. A caller may replace frame to add its own pacing.
ScriptTarget Services::scriptTarget() {
  ScriptTarget target;
  target.frame = [this] { frame(rt::App::FRAME_TIME); };
  if (_input) {
    // Script coordinates are stage coordinates; the pump takes window pixels.
    auto toWindow = [this](float x, float y) {
      // Read at each call, so a window resized during a script is followed. With offset (40, 0)
      // and scale 1.5, stage point (100, 200) becomes (190, 300).
      rt::Point o = _display->stageOffset();
      float s = _display->stageScale();
      return rt::Point{o.x + x * s, o.y + y * s};
    };
    target.down = [this, toWindow](float x, float y) {
      auto p = toWindow(x, y);
      _input->pointerDown(p.x, p.y);
    };
    target.move = [this, toWindow](float x, float y) {
      auto p = toWindow(x, y);
      _input->pointerMove(p.x, p.y);
    };
    target.up = [this, toWindow](float x, float y) {
      auto p = toWindow(x, y);
      _input->pointerUp(p.x, p.y);
    };
    target.shot = [this](const std::string& file) { return writeShot(file); };
  }
  target.key = [this](const std::string& key) {
    // Any name but "back" presses enter; the parser lets only those two through.
    if (key == "back")
      _device->backKey();
    else
      _device->keyboard().pressEnter();
  };
  target.type = [this](const std::string& s) { _device->keyboard().typeText(s); };
  target.deactivate = [this] { _device->deactivate(); };
  target.activate = [this] {
    // Resumes the app only after a real deactivation, and before the device reports itself active;
    // on an active device the clock is left alone.
    if (!_device->isActive()) _app->resume();
    _device->activate();
  };
  // Either the game asks to exit or, where there is an input pump, the user closes the window.
  target.finished = [this] { return _device->exitRequested() || (_input && _input->quitRequested()); };
  return target;
}

// Returns an empty string on success, else the reason. It renders the scene afresh without
// advancing the game, so it also works in a headless run, where frames are not drawn as they go.
std::string Services::writeShot(const std::string& file) {
  if (!_display) return "there is no display to draw on";
  _display->renderFrame(_app->stage(), _device->overlay().root().get());
  rt::Bitmap frame = _display->readFrame();
  if (frame.empty()) return "the frame could not be read back";
  std::vector<std::uint8_t> png = rt::encodePng(frame);
  if (png.empty()) return "the frame could not be encoded as PNG";
  std::error_code ec;
  fs::path path(file);
  // The error code keeps a failure here from throwing; if the folder is missing, the stream does
  // not open and the check after the write reports it.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closed before the check, because the last bytes may be flushed only now and a full disk would
  // show up here.
  out.close();
  if (!out) return "cannot write " + file;
  rt::trace("shot", file);
  return {};
}

}  // namespace app
