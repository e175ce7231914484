#include "runtime/net/Http.h"

#include "runtime/app/App.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/trace/Trace.h"

namespace rt {

Http::Http(std::unique_ptr<HttpBackend> backend) : _backend(std::move(backend)) {}

Http::~Http() {
  if (_app) _app->removeFrameHook(_hook);
  for (const auto& [id, loader] : _pending) _backend->cancel(id);
  for (UrlLoader* loader : _loaders) loader->detach();
}

void Http::attach(App& app) {
  if (_app) _app->removeFrameHook(_hook);
  _app = &app;
  _hook = app.addFrameHook(FramePhase::Requests, [this](double) { poll(); });
}

int Http::start(UrlLoader& loader, const UrlRequest& request) {
  const int id = _nextId++;
  _pending[id] = &loader;
  if (tracing()) {
    // The address only: bodies carry the player's ids.
    std::string address = request.url.substr(0, request.url.find('?'));
    trace("request", std::string(request.effectiveMethod() == HttpMethod::Post ? "POST " : "GET ") + address);
    _traced[id] = std::move(address);
  }
  if (!request.timeoutSeconds && _defaultTimeout) {
    UrlRequest timed = request;
    timed.timeoutSeconds = _defaultTimeout;
    _backend->start(id, timed);
  } else {
    _backend->start(id, request);
  }
  return id;
}

void Http::cancel(int id) {
  _traced.erase(id);
  if (_pending.erase(id)) _backend->cancel(id);
}

void Http::poll() {
  std::vector<HttpResult> finished;
  _backend->poll(finished);
  for (auto& result : finished) {
    // Looked up afresh each time: an earlier listener may have closed or destroyed this loader.
    const auto it = _pending.find(result.id);
    if (it == _pending.end()) continue;
    UrlLoader* loader = it->second;
    _pending.erase(it);
    if (auto t = _traced.find(result.id); t != _traced.end()) {
      trace("request",
            t->second + (result.transportError ? " failed: " + result.error
                                               : " -> " + std::to_string(result.status) + " (" +
                                                     std::to_string(result.body.size()) + " bytes)"));
      _traced.erase(t);
    }
    loader->finish(std::move(result));
  }
}

}  // namespace rt
