#include "runtime/net/Http.h"

#include <utility>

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
  _limits[id] = request.maxReplyBytes;
  if (!request.isWebAddress()) {
    // Refused here rather than in the transport, so no backend ever reads a local file or another
    // protocol's address that a server named.
    _refused.push_back(HttpResult{id, true, 0, {}, "not a web address: " + request.url.substr(0, 64)});
    return id;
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
  _limits.erase(id);
  std::erase_if(_refused, [id](const HttpResult& r) { return r.id == id; });
  if (_pending.erase(id)) _backend->cancel(id);
}

void Http::poll() {
  std::vector<HttpResult> finished = std::exchange(_refused, {});
  _backend->poll(finished);
  for (auto& result : finished) {
    // Looked up afresh each time: an earlier listener may have closed or destroyed this loader.
    const auto it = _pending.find(result.id);
    if (it == _pending.end()) continue;
    UrlLoader* loader = it->second;
    _pending.erase(it);
    if (auto limit = _limits.find(result.id); limit != _limits.end()) {
      // The transport cuts a long reply off as it comes; this holds every backend to the same rule.
      if (!result.transportError && result.body.size() > limit->second) {
        result.transportError = true;
        result.error = "reply larger than " + std::to_string(limit->second) + " bytes";
      }
      if (result.transportError) result.body.clear();
      _limits.erase(limit);
    }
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
