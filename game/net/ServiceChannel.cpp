#include "game/net/ServiceChannel.h"

#include <utility>

#include "game/Platform.h"
#include "runtime/events/Event.h"
#include "runtime/io/Utf8.h"
#include "runtime/trace/Trace.h"

namespace game {

ServiceChannel::~ServiceChannel() = default;

void ServiceChannel::sendShared(ServiceCall call) {
  if (!platform().http) {
    rt::trace("net", "no web service for " + call.request.url);
    if (call.onFailure) call.onFailure();
    return;
  }
  if (!_shared) {
    _shared = std::make_unique<rt::UrlLoader>(*platform().http);
    _shared->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { sharedEnded(false); });
    _shared->addEventListener(rt::Event::IO_ERROR, this, [this](rt::Event&) { sharedEnded(true); });
  }
  _waiting.push_back(std::move(call));
  if (!_current) startNextShared();
}

void ServiceChannel::startNextShared() {
  if (_current || _waiting.empty()) return;
  _current = std::move(_waiting.front());
  _waiting.pop_front();
  _shared->load(_current->request);
}

void ServiceChannel::sharedEnded(bool transportFailed) {
  if (!_current) return;
  ServiceCall call = std::move(*_current);
  _current.reset();
  std::string body = transportFailed ? std::string() : _shared->text();
  const int status = _shared->status();
  // The next request goes out before this one's handlers run, so requests those handlers start
  // queue behind the ones already waiting.
  startNextShared();
  deliver(call, transportFailed, status, body);
}

void ServiceChannel::sendOwn(ServiceCall call) {
  if (!platform().http) {
    rt::trace("net", "no web service for " + call.request.url);
    if (call.onFailure) call.onFailure();
    return;
  }
  auto loader = std::make_shared<rt::UrlLoader>(*platform().http);
  rt::UrlLoader* raw = loader.get();
  loader->addEventListener(rt::Event::COMPLETE, this, [this, raw](rt::Event&) { ownEnded(raw, false); });
  loader->addEventListener(rt::Event::IO_ERROR, this, [this, raw](rt::Event&) { ownEnded(raw, true); });
  _own.push_back({loader, std::move(call)});
  loader->load(_own.back().call.request);
}

void ServiceChannel::ownEnded(rt::UrlLoader* loader, bool transportFailed) {
  for (auto it = _own.begin(); it != _own.end(); ++it) {
    if (it->loader.get() != loader) continue;
    ServiceCall call = std::move(it->call);
    std::string body = transportFailed ? std::string() : loader->text();
    const int status = loader->status();
    // Keep the loader alive until its own dispatch has returned.
    auto keep = it->loader;
    _own.erase(it);
    deliver(call, transportFailed, status, body);
    return;
  }
}

void ServiceChannel::deliver(const ServiceCall& call, bool transportFailed, int status,
                             const std::string& body) {
  if (transportFailed) {
    if (call.onFailure) call.onFailure();
    return;
  }
  if (!call.readsReply) {
    if (call.onReply) call.onReply(nlohmann::json());
    return;
  }
  // The JSON reader refuses invalid UTF-8 outright; a reply with one bad byte in a nick keeps the
  // rest of what it says.
  if (status < 200 || status > 299) {
    // A server that failed (HTTP 500 and the like) did not do what was asked, whatever its body says.
    rt::trace("net", "HTTP " + std::to_string(status) + " from " + call.request.url);
    if (call.onFailure) call.onFailure();
    return;
  }
  nlohmann::json reply = nlohmann::json::parse(rt::toValidUtf8(body), nullptr, false);
  bool wellFormed = reply.is_object() && reply.contains("info") && reply["info"].is_object() &&
                    reply.contains("result") && reply["result"].is_object();
  if (!wellFormed) {
    rt::trace("net", "reply not in the servers' form from " + call.request.url);
    if (call.onFailure) call.onFailure();
    return;
  }
  if (!call.onReply) return;
  try {
    call.onReply(reply);
  } catch (const nlohmann::json::exception& e) {
    // A reply of an unexpected shape must end this request, not the game.
    rt::trace("net", "reply not usable from " + call.request.url + ": " + e.what());
    if (call.onFailure) call.onFailure();
  }
}

}  // namespace game
