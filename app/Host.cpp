#include "app/Host.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/ScriptRunner.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/backend/device/SdlDeviceBackend.h"
#include "runtime/backend/input/InputPump.h"
#include "runtime/backend/net/CurlHttpBackend.h"
#include "runtime/backend/null/SilentSoundBackend.h"
#include "runtime/backend/render/Display.h"
#include "runtime/backend/sound/MixerSoundBackend.h"
#include "runtime/device/Device.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextOverflow.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace app {
namespace fs = std::filesystem;

namespace {

std::string executableDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

std::string userDataDir() {
  std::string dir = rt::SdlDeviceBackend::userDataFolder("tez", "zelu");
  return dir.empty() ? "./zelu-data/" : dir;
}

/// Sixteen hex digits, as a phone's id service answers; the game keeps the first one it gets.
std::string desktopDeviceId() {
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(entropy)];
  return id;
}

std::int64_t wallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Host::Host(Options options) : _options(std::move(options)) {}

Host::~Host() {
  // The game goes first, then the services, which hold on to the app's juggler and stage.
  if (_main) _main->removeFromParent();
  _main.reset();
  // The root too, while the device lives: the hub's nickname plate holds the device's keyboard.
  if (_app) _app->stage().removeChildren();
  game::Instances::resetAll();
  game::setPlatform({});
  _http.reset();
  _sound.reset();
  _input.reset();
  _device.reset();
  _display.reset();
  _app.reset();
  rt::setTraceSink({});
}

bool Host::start(std::string& error) {
  if (_options.trace) {
    rt::setTraceSink([](std::string_view category, std::string_view message) {
      std::cerr << "[" << category << "] " << message << "\n";
    });
  }
  rt::seedRandom(_options.seed ? *_options.seed : static_cast<std::uint64_t>(wallClockMs()));
  _catalogue = _options.catalogue.empty() ? executableDir() + "/catalogue" : _options.catalogue;

  _app = std::make_unique<rt::App>();
  _app->setDateOrigin(wallClockMs());

  try {
    _display = rt::Display::open({.headless = _options.headless});
  } catch (const rt::DisplayError& e) {
    error = std::string("cannot open the display: ") + e.what();
    return false;
  }

  // Fonts of the catalogue: the game's "Verdana" (Latin and Korean) and the device font (Japanese).
  std::string fonts = _catalogue + "/fonts/";
  rt::Renderer::registerFont("Verdana", fonts + "NanumGothic.ttf");
  rt::FontRegistry::setDeviceFont(fonts + "ipag.ttf");
  rt::FontRegistry::setFallbackFont(fonts + "DejaVuSans.ttf");

  rt::DeviceSettings settings;
  settings.locale = _options.locale;
  // The id a phone's id service answers belongs to the phone, not to the game's seeded draws: two
  // installs started with the same --seed are still two players.
  settings.serviceDeviceId = desktopDeviceId();
  // Headless runs never hand addresses to the desktop's opener.
  _deviceBackend = std::make_unique<rt::SdlDeviceBackend>(!_options.headless);
  _device = std::make_unique<rt::Device>(settings, _deviceBackend.get());
  _device->attach(*_app);
  // The overlay keeps the stage's size: the display draws it into the letterboxed stage.
  _input = std::make_unique<rt::InputPump>(*_app, *_display, *_device);

  std::string data = userDataDir();
  fs::path storageDir = _options.storage.empty() ? fs::path(data) / "storage" : fs::path(_options.storage);
  fs::path sdcardDir = _options.sdcard.empty() ? fs::path(data) / "sdcard" : fs::path(_options.sdcard);
  _storage = std::make_unique<rt::Storage>(storageDir, sdcardDir);
  _storage->makeDirs(storageDir);
  _storage->makeDirs(sdcardDir);

  std::unique_ptr<rt::SoundBackend> soundBackend;
  if (!_options.headless) {
    std::string why;
    soundBackend = rt::MixerSoundBackend::open(why);
    if (!soundBackend) {
      // One line of ours, not the sound library's; the trace keeps its reason.
      std::cerr << "sound: no audio device, playing silent\n";
      rt::trace("sound", "audio did not open: " + why);
    }
  }
  if (!soundBackend) soundBackend = std::make_unique<rt::SilentSoundBackend>();
  _sound = std::make_unique<rt::SoundLibrary>(std::move(soundBackend));
  _sound->loadFolder(_catalogue + "/sounds");
  _sound->attach(*_app);

  auto curl = std::make_unique<rt::CurlHttpBackend>();
  _curl = curl.get();
  _http = std::make_unique<rt::Http>(std::move(curl));
  // A phone's network reports a request that never gets an answer; the game itself sets no time-out.
  _http->setDefaultTimeout(_options.netTimeout);
  _http->attach(*_app);

  auto trimmed = [](std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
  };
  game::setPlatform({.app = _app.get(),
                     .device = _device.get(),
                     .storage = _storage.get(),
                     .sound = _sound.get(),
                     .http = _http.get(),
                     .catalogue = _catalogue,
                     .portalUrl = trimmed(_options.portal),
                     .contestUrl = trimmed(_options.contest)});

  // The game: its entry object on the plain layer above the stage starts everything.
  _main = std::make_shared<game::Main>();
  _device->overlay().content()->addChild(_main);
  return true;
}

int Host::run() {
  std::string error;
  if (!start(error)) {
    std::cerr << "zelu: " << error << "\n";
    return 1;
  }
  return _options.headless ? runHeadless() : runWindow();
}

void Host::frame(double dt) {
  // Headless, the virtual clock runs far ahead of the network: every request out ends before the next
  // frame (its reply, its failure or the network's time-out). A reply then lands one frame after its
  // request whatever the real time it took, so a run with a seed meets the same draws every time.
  if (_options.headless && _http->pendingCount() > 0)
    _curl->settle(static_cast<int>(_options.netTimeout * 1000) + 1000);
  _app->frame(dt);
  // Headless nothing is drawn between shots: the texts on show are reported as a window would draw
  // them, looked for every tenth of a second.
  if (_options.headless && rt::tracing() && ++_framesSinceTexts >= 6) {
    _framesSinceTexts = 0;
    traceTexts(_app->stage());
    traceTexts(*_device->overlay().root());
  }
}

void Host::traceTexts(const rt::DisplayObject& object) {
  if (!object.visible || object.alpha <= 0 || object.scaleX == 0 || object.scaleY == 0) return;
  if (const auto* text = dynamic_cast<const rt::TextField*>(&object)) {
    text->traceShown();
    if (rt::TextRasterizer* rasterizer = rt::Renderer::sharedTextRasterizer())
      rt::TextOverflow::check(*text, *rasterizer);
  }
  if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&object))
    for (const auto& child : sprite->children()) traceTexts(*child);
}

std::string Host::writeShot(const std::string& file) {
  _display->renderFrame(_app->stage(), _device->overlay().root().get());
  rt::Bitmap frame = _display->readFrame();
  if (frame.empty()) return "the frame could not be read back";
  std::vector<std::uint8_t> png = rt::encodePng(frame);
  if (png.empty()) return "the frame could not be encoded as PNG";
  std::error_code ec;
  fs::path path(file);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) return "cannot write " + file;
  rt::trace("shot", file);
  return {};
}

int Host::runScriptFile() {
  std::ifstream in(_options.script, std::ios::binary);
  if (!in) {
    std::cerr << "zelu: cannot read the script " << _options.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  ParsedScript parsed = parseScript(text.str());
  if (parsed.error) {
    std::cerr << "zelu: " << parsed.error->describe(_options.script) << "\n";
    return 2;
  }
  ScriptTarget target;
  target.frame = [this] {
    if (_options.headless) return frame(rt::App::FRAME_TIME);
    // In a window the script plays at the window's pace, one virtual frame a drawn frame.
    waitForFrame();
    _input->poll();
    frame(rt::App::FRAME_TIME);
    drawWindow();
  };
  // Script coordinates are stage coordinates; in a window they are turned into window pixels first.
  auto toDevice = [this](float x, float y) {
    rt::Point o = _display->stageOffset();
    float s = _display->stageScale();
    return rt::Point{o.x + x * s, o.y + y * s};
  };
  target.down = [this, toDevice](float x, float y) {
    auto p = toDevice(x, y);
    _input->pointerDown(p.x, p.y);
  };
  target.move = [this, toDevice](float x, float y) {
    auto p = toDevice(x, y);
    _input->pointerMove(p.x, p.y);
  };
  target.up = [this, toDevice](float x, float y) {
    auto p = toDevice(x, y);
    _input->pointerUp(p.x, p.y);
  };
  target.key = [this](const std::string& key) {
    if (key == "back")
      _device->backKey();
    else
      _device->keyboard().pressEnter();
  };
  target.type = [this](const std::string& s) { _device->keyboard().typeText(s); };
  target.deactivate = [this] { _device->deactivate(); };
  target.activate = [this] {
    if (!_device->isActive()) _app->resume();
    _device->activate();
  };
  target.shot = [this](const std::string& file) { return writeShot(file); };
  target.finished = [this] { return _device->exitRequested() || _input->quitRequested(); };
  ScriptOutcome outcome = runScript(parsed.commands, target);
  if (!outcome.ok) {
    std::cerr << "zelu: " << _options.script << ":" << outcome.line << ": " << outcome.message << "\n";
    return 1;
  }
  return 0;
}

int Host::runHeadless() {
  int code = 0;
  if (!_options.script.empty()) {
    code = runScriptFile();
  } else {
    long frames = static_cast<long>(std::ceil(_options.seconds.value_or(0) * rt::App::FRAME_RATE - 1e-6));
    frame(0);
    for (long i = 0; i < frames && !_device->exitRequested(); ++i) frame(rt::App::FRAME_TIME);
  }
  if (code == 0 && !_options.shot.empty()) {
    if (std::string why = writeShot(_options.shot); !why.empty()) {
      std::cerr << "zelu: " << why << "\n";
      return 1;
    }
  }
  return code;
}

double Host::windowClock() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _windowOrigin).count();
}

void Host::waitForFrame() {
  if (!_pacer) {
    _windowOrigin = std::chrono::steady_clock::now();
    _pacer = std::make_unique<FramePacer>(rt::App::FRAME_TIME, _display->vsync());
  }
  double wake = _pacer->nextFrameAt(windowClock());
  if (wake <= windowClock()) return;
  std::this_thread::sleep_until(
      _windowOrigin +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wake)));
}

void Host::drawWindow() {
  _input->takeExposed();
  _display->renderFrame(_app->stage(), _device->overlay().root().get());
  _display->present();
  _pacer->presented(windowClock());
  ++_framesDrawn;
}

int Host::runWindow() {
  if (!_options.script.empty()) {
    int code = runScriptFile();
    if (code != 0) return code;
  }
  waitForFrame();
  const double start = windowClock();
  const long scripted = _framesDrawn;
  double last = start;
  const double deadline = _options.seconds.value_or(-1);
  bool drawing = true;
  while (!_input->quitRequested() && !_device->exitRequested()) {
    if (deadline >= 0 && windowClock() - start >= deadline) break;
    if (!_display->windowShown() || !_device->isActive()) {
      if (drawing) {
        // One last frame, not drawn, hands the deactivation to the game (it pauses its sound).
        drawing = false;
        double now = windowClock();
        frame(now - last);
        last = now;
      }
      // A paused phone game runs no frame and draws nothing; it wakes for events and its downloads.
      _input->waitForEvents(PAUSED_WAKE_MS);
      _http->poll();
      if (_input->takeExposed() && _display->windowShown()) {
        _display->renderFrame(_app->stage(), _device->overlay().root().get());
        _display->present();
      }
      continue;
    }
    if (!drawing) {
      drawing = true;
      _app->resume();  // the paused time is not the game's
      _pacer->restart();
    }
    waitForFrame();
    _input->poll();
    if (_input->quitRequested()) break;
    double now = windowClock();
    frame(now - last);
    last = now;
    drawWindow();
  }
  // The live run's figure; a script's frames before it are not counted.
  rt::trace("frame", std::to_string(_framesDrawn - scripted) + " frames drawn in " +
                         std::to_string(windowClock() - start) + " s" +
                         (_pacer->pacedByVsync() ? ", paced by vsync" : ", paced by sleeping"));
  if (!_options.shot.empty()) {
    if (std::string why = writeShot(_options.shot); !why.empty()) {
      std::cerr << "zelu: " << why << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app
