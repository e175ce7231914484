#pragma once
// The local game service on a free loopback port and the game's own web client against it, beside the
// harness's scripted web: once started, the platform's web and both servers' addresses are the
// service's. It goes before the harness, in the order the client needs: the single instances first
// (the client's loaders go before the web they belong to), the scripted web handed back, then the
// client (which closes its kept-alive connections, so the service stops at once), then the service.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/backend/net/CurlHttpBackend.h"
#include "runtime/net/Http.h"
#include "tools/gameservice/GameService.h"

namespace game::testing {

class LoopbackService {
 public:
  /// The service keeps its data in `dataDir`; `scripted` is the harness's web, handed back at the end.
  LoopbackService(rt::App& app, rt::Http& scripted, const std::filesystem::path& dataDir)
      : _app(app), _scripted(scripted) {
    settings.dataDir = dataDir;
    auto backend = std::make_unique<rt::CurlHttpBackend>();
    _curl = backend.get();
    _web = std::make_unique<rt::Http>(std::move(backend));
    _web->attach(app);
  }
  ~LoopbackService() {
    Instances::resetAll();
    Platform p = platform();
    p.http = &_scripted;
    setPlatform(p);
    _web.reset();
    if (service) service->stop();
  }
  LoopbackService(const LoopbackService&) = delete;
  LoopbackService& operator=(const LoopbackService&) = delete;

  /// Starts the service with `settings` and points the game's web and servers at it.
  void start() {
    service = std::make_unique<gameservice::GameService>(settings);
    service->start();
    Platform p = platform();
    p.http = _web.get();
    p.portalUrl = p.contestUrl = service->baseUrl();
    setPlatform(p);
  }

  /// Runs frames until `done` holds, waiting up to `waitMs` on the service between frames; false
  /// after `seconds` of real time.
  bool until(const std::function<bool()>& done, int seconds = 10, int waitMs = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      _app.advance(rt::App::FRAME_TIME);
      if (done()) return true;
      _curl->wait(waitMs);
    }
    return false;
  }

  gameservice::ServiceSettings settings;
  std::unique_ptr<gameservice::GameService> service;  // null until started

 private:
  rt::App& _app;
  rt::Http& _scripted;
  rt::CurlHttpBackend* _curl = nullptr;  // owned by _web
  std::unique_ptr<rt::Http> _web;
};

}  // namespace game::testing
