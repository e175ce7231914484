#include "app/Host.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/ScriptRunner.h"
#include "runtime/app/App.h"
#include "runtime/backend/device/SdlDeviceBackend.h"
#include "runtime/backend/input/InputPump.h"
#include "runtime/backend/render/Display.h"
#include "runtime/device/Device.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/net/Http.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextOverflow.h"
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
  _services.reset();
  rt::setTraceSink({});
}

bool Host::start(std::string& error) {
  if (_options.trace) {
    rt::setTraceSink([](std::string_view category, std::string_view message) {
      std::cerr << "[" << category << "] " << message << "\n";
    });
  }
  ServiceOptions services;
  services.display = _options.headless ? ServiceOptions::Display::Offscreen : ServiceOptions::Display::Window;
  services.sound = _options.headless ? ServiceOptions::Sound::Silent : ServiceOptions::Sound::Mixer;
  services.web = ServiceOptions::Web::Network;
  services.desktopDevice = true;
  // Headless runs never hand addresses to the desktop's opener.
  services.openUrls = !_options.headless;
  // Headless, the virtual clock runs far ahead of the network: every request out ends before the next
  // frame (its reply, its failure or the network's time-out). A reply then lands one frame after its
  // request whatever the real time it took, so a run with a seed meets the same draws every time.
  services.settleWeb = _options.headless;
  services.device.locale = _options.locale;
  // The id a phone's id service answers belongs to the phone, not to the game's seeded draws: two
  // installs started with the same --seed are still two players.
  services.device.serviceDeviceId = desktopDeviceId();
  services.seed = _options.seed ? *_options.seed : static_cast<std::uint64_t>(wallClockMs());
  services.dateOrigin = wallClockMs();
  std::string data = userDataDir();
  services.storage = _options.storage.empty() ? fs::path(data) / "storage" : fs::path(_options.storage);
  services.sdcard = _options.sdcard.empty() ? fs::path(data) / "sdcard" : fs::path(_options.sdcard);
  services.catalogue = _options.catalogue.empty() ? executableDir() + "/catalogue" : _options.catalogue;
  services.portalUrl = _options.portal;
  services.contestUrl = _options.contest;
  services.netTimeout = _options.netTimeout;
  try {
    _services = std::make_unique<Services>(std::move(services));
  } catch (const rt::DisplayError& e) {
    error = std::string("cannot open the display: ") + e.what();
    return false;
  }
  _services->startGame();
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
  _services->frame(dt);
  // Headless nothing is drawn between shots: the texts on show are reported as a window would draw
  // them, looked for every tenth of a second.
  if (_options.headless && rt::tracing() && ++_framesSinceTexts >= 6) {
    _framesSinceTexts = 0;
    traceTexts(_services->app().stage());
    traceTexts(*_services->device().overlay().root());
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
  ScriptTarget target = _services->scriptTarget();
  target.frame = [this] {
    if (_options.headless) return frame(rt::App::FRAME_TIME);
    // In a window the script plays at the window's pace, one virtual frame a drawn frame.
    waitForFrame();
    _services->input()->poll();
    frame(rt::App::FRAME_TIME);
    drawWindow();
  };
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
    for (long i = 0; i < frames && !_services->device().exitRequested(); ++i) frame(rt::App::FRAME_TIME);
  }
  if (code == 0 && !_options.shot.empty()) {
    if (std::string why = _services->writeShot(_options.shot); !why.empty()) {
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
    _pacer = std::make_unique<FramePacer>(rt::App::FRAME_TIME, _services->display()->vsync());
  }
  double wake = _pacer->nextFrameAt(windowClock());
  if (wake <= windowClock()) return;
  std::this_thread::sleep_until(
      _windowOrigin +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wake)));
}

void Host::drawWindow() {
  rt::Display& display = *_services->display();
  _services->input()->takeExposed();
  display.renderFrame(_services->app().stage(), _services->device().overlay().root().get());
  display.present();
  _pacer->presented(windowClock());
  ++_framesDrawn;
}

int Host::runWindow() {
  rt::App& app = _services->app();
  rt::Display& display = *_services->display();
  rt::InputPump& input = *_services->input();
  rt::Device& device = _services->device();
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
  while (!input.quitRequested() && !device.exitRequested()) {
    if (deadline >= 0 && windowClock() - start >= deadline) break;
    if (!display.windowShown() || !device.isActive()) {
      if (drawing) {
        // One last frame, not drawn, hands the deactivation to the game (it pauses its sound).
        drawing = false;
        double now = windowClock();
        frame(now - last);
        last = now;
      }
      // A paused phone game runs no frame and draws nothing; it wakes for events and its downloads.
      input.waitForEvents(PAUSED_WAKE_MS);
      _services->http().poll();
      if (input.takeExposed() && display.windowShown()) {
        display.renderFrame(app.stage(), device.overlay().root().get());
        display.present();
      }
      continue;
    }
    if (!drawing) {
      drawing = true;
      app.resume();  // the paused time is not the game's
      _pacer->restart();
    }
    waitForFrame();
    input.poll();
    if (input.quitRequested()) break;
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
    if (std::string why = _services->writeShot(_options.shot); !why.empty()) {
      std::cerr << "zelu: " << why << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app
