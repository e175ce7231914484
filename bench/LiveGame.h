#pragma once
// The whole game inside a benchmark, as the desktop host runs it headless: the offscreen display, the
// device and its overlay, storage in a scratch folder, silent sound, the web against the local game
// service, the game's entry object; driven by the host's script language on the virtual clock. A frame
// of the game can then be timed alone (`frame`), and the renderer's own CPU work on the same tree with
// a recording device in place of GL (`RendererWork`).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "bench/Sessions.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/backend/device/SdlDeviceBackend.h"
#include "runtime/backend/input/InputPump.h"
#include "runtime/backend/net/CurlHttpBackend.h"
#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/backend/null/SilentSoundBackend.h"
#include "runtime/backend/render/Display.h"
#include "runtime/backend/render/SdlTextRasterizer.h"
#include "runtime/device/Device.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/Renderer.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace bench {

class LiveGame {
 public:
  /// `serviceUrl`: a game service running elsewhere (another process); empty starts one here.
  explicit LiveGame(const std::string& serviceUrl = {}) {
    rt::setTraceSink([this](std::string_view category, std::string_view message) {
      if (category == "asset") missing.push_back(std::string(message));
      last = std::string(category) + " " + std::string(message);
    });
    if (serviceUrl.empty()) service = startService(scratch.path / "service");
    const std::string url = serviceUrl.empty() ? service->baseUrl() : serviceUrl;
    rateAnswered(scratch.path / "storage");
    app::ServiceOptions options;
    options.display = app::ServiceOptions::Display::Offscreen;
    options.web = app::ServiceOptions::Web::Network;
    options.desktopDevice = true;
    options.settleWeb = true;
    options.device.locale = "en_US";
    options.device.serviceDeviceId = "bench0123456789a";
    options.seed = 7;
    options.dateOrigin = 1'800'000'000'000;
    options.storage = scratch.path / "storage";
    options.sdcard = scratch.path / "sdcard";
    options.catalogue = ZELU_CATALOGUE_DIR;
    options.portalUrl = options.contestUrl = url;
    options.netTimeout = 30;
    services = std::make_unique<app::Services>(std::move(options));
    app = &services->app();
    display = services->display();
    device = &services->device();
    input = services->input();
    const rt::Display::WindowSize screen = display->windowSize();
    device->overlay().setScreenSize(screen.width, screen.height);
    main = &services->startGame();
  }
  ~LiveGame() {
    services.reset();
    rt::setTraceSink({});
    if (service) service->stop();
  }
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  /// One frame of 1/60 s, as the headless host runs it: requests out end first (their reply lands
  /// this frame), then the game's update. True when a request was waited for.
  bool frame() {
    const bool waited = services->settleWeb();
    const auto start = std::chrono::steady_clock::now();
    app->frame(rt::App::FRAME_TIME);
    if (drawEveryFrame) display->renderFrame(app->stage(), device->overlay().root().get());
    lastFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (afterFrame) afterFrame();
    return waited;
  }
  /// The wall time of the last frame's update (and drawing), the network's wait left out.
  double lastFrameMs = 0;
  /// Called at the end of every frame.
  std::function<void()> afterFrame;
  /// Draw each frame on the display as a phone does (textures go to the GPU as they are first drawn);
  /// off, nothing is drawn but shots, as the headless host does.
  bool drawEveryFrame = false;
  void advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
  }

  /// Plays `script` (the host's script language); "" when it ran through, else why not.
  std::string play(const std::string& script) {
    app::ParsedScript parsed = app::parseScript(script);
    if (parsed.error) return parsed.error->describe("script");
    app::ScriptTarget target = services->scriptTarget();
    target.frame = [this] { frame(); };
    app::ScriptOutcome outcome = app::runScript(parsed.commands, target);
    if (!outcome.ok) return "line " + std::to_string(outcome.line) + ": " + outcome.message;
    return {};
  }
  /// A tap at stage point (x, y): a press and a release on the next frame.
  void tap(float x, float y) {
    input->pointerDown(x, y);
    frame();
    input->pointerUp(x, y);
  }

  game::Game& root() const { return *main->getGame(); }
  /// Writes the frame as the display draws it (PNG), for a look at what is measured.
  void shot(const std::string& file) { services->writeShot(file); }

  Scratch scratch;
  std::unique_ptr<gameservice::GameService> service;
  std::unique_ptr<app::Services> services;
  // Its services, by name.
  rt::App* app = nullptr;
  rt::Display* display = nullptr;
  rt::Device* device = nullptr;
  rt::InputPump* input = nullptr;
  game::Main* main = nullptr;
  std::vector<std::string> missing;  // pictures and sounds the game asked for and did not find
  std::string last;                  // the last trace line
};

/// The renderer's own work on a frame of the live game: the stage and the overlay walked, transformed
/// and batched into a recording device in place of GL. Stats of the last frame drawn.
class RendererWork {
 public:
  explicit RendererWork(LiveGame& live) : _live(live), _renderer(_device, &_text) {
    draw();  // text pictures are made once and cached, as on the display
  }
  void draw() {
    _device.reset();
    _renderer.resetStats();
    const rt::Stage& stage = _live.app->stage();
    _renderer.fillRect({0, 0, 480, 800}, stage.color);
    _renderer.render(stage, {}, rt::PixelRect{0, 0, 480, 800});
    _renderer.render(*_live.device->overlay().root(), {}, std::nullopt);
    _renderer.endFrame();
  }
  const rt::Renderer::Stats& stats() const { return _renderer.stats(); }

  /// The batches of the last frame, one a line (texture and its size, blend, vertices, clip), then the
  /// tree's visible leaves in drawing order with runs on one texture folded into one line: what to look
  /// at when a screen draws in more batches than it should.
  void dump(std::ostream& out) const {
    for (const auto& b : _device.batches())
      out << b.texture << " " << (b.texture ? b.texture->pixelWidth() : 0) << "x"
          << (b.texture ? b.texture->pixelHeight() : 0) << " blend " << static_cast<int>(b.blend) << " v "
          << b.vertices << (b.clip ? " clip" : "") << "\n";
    const void* run = nullptr;
    int count = 0;
    std::string first;
    auto flush = [&] {
      if (count) out << "  " << run << " x" << count << " " << first << "\n";
    };
    std::function<void(const rt::DisplayObject&, const std::string&)> walk = [&](const rt::DisplayObject& o,
                                                                                 const std::string& path) {
      if (!o.visible || o.alpha <= 0) return;
      const std::string here = path + "/" + (o.name.empty() ? typeid(o).name() : o.name);
      const void* key = nullptr;
      if (const auto* img = dynamic_cast<const rt::Image*>(&o))
        key = img->texture() ? img->texture()->source().get() : nullptr;
      else if (dynamic_cast<const rt::TextField*>(&o))
        key = "text";
      if (const auto* sp = dynamic_cast<const rt::Sprite*>(&o)) {
        for (int i = 0; i < sp->numChildren(); ++i) walk(*sp->getChildAt(i), here);
        return;
      }
      if (key != run || !count) {
        flush();
        run = key, count = 0, first = here;
      }
      ++count;
    };
    walk(_live.app->stage(), "");
    walk(*_live.device->overlay().root(), "overlay");
    flush();
  }

 private:
  LiveGame& _live;
  rt::RecordingDevice _device;
  rt::SdlTextRasterizer _text;
  rt::Renderer _renderer;
};

}  // namespace bench
