#pragma once
// The local game service on loopback, with the game's real web stack (curl) pointed at it in place of
// the harness's scripted replies, for the tests of the client against the service itself.

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/app/App.h"
#include "runtime/backend/net/CurlHttpBackend.h"
#include "runtime/net/Http.h"
#include "tools/gameservice/GameService.h"

namespace game::testing {

class LoopbackService {
 public:
  /// A service keeping its data under `dataDir`, not started yet; `harnessHttp` is the web the
  /// platform goes back to when this ends.
  LoopbackService(rt::App& app, rt::Http& harnessHttp, std::filesystem::path dataDir)
      : _app(app), _harnessHttp(harnessHttp) {
    settings.dataDir = std::move(dataDir);
    auto backend = std::make_unique<rt::CurlHttpBackend>();
    _curl = backend.get();
    _http = std::make_unique<rt::Http>(std::move(backend));
    _http->attach(app);
  }
  /// The client's loaders go before the web service they belong to; closing the kept-alive
  /// connections first lets the service stop at once.
  ~LoopbackService() {
    Instances::resetAll();
    Platform p = platform();
    p.http = &_harnessHttp;
    setPlatform(p);
    _http.reset();
    if (service) service->stop();
  }
  LoopbackService(const LoopbackService&) = delete;
  LoopbackService& operator=(const LoopbackService&) = delete;

  /// Starts the service with `settings` and points the game's portal and contest server at it.
  void start() {
    service = std::make_unique<gameservice::GameService>(settings);
    service->start();
    Platform p = platform();
    p.http = _http.get();
    p.portalUrl = p.contestUrl = service->baseUrl();
    setPlatform(p);
  }

  /// Runs frames until `done` holds, giving the service `waitMs` of real time between frames; false
  /// after `seconds` of real time.
  bool until(const std::function<bool()>& done, int seconds = 10, int waitMs = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      _app.advance(1.0 / 60);
      if (done()) return true;
      _curl->wait(waitMs);
    }
    return false;
  }

  gameservice::ServiceSettings settings;
  std::unique_ptr<gameservice::GameService> service;

 private:
  rt::App& _app;
  rt::Http& _harnessHttp;
  std::unique_ptr<rt::Http> _http;
  rt::CurlHttpBackend* _curl = nullptr;
};

}  // namespace game::testing
