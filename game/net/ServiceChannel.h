#pragma once
// How the game-service client's requests travel: one shared request object that carries one request
// at a time (a request started while it is busy waits its turn instead of cancelling the one under
// way), and request objects of their own for the uploads and the video reward. Each reply and each
// failure reaches only the handlers of its own request; a handler may start further requests.
// Replies arrive from Http::poll() on the game's thread, never from inside a send.

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "runtime/net/UrlLoader.h"
#include "runtime/net/UrlRequest.h"

namespace game {

struct ServiceCall {
  rt::UrlRequest request;
  /// False for requests whose reply is not read: any reply counts as arrived.
  bool readsReply = true;
  /// A reply in the servers' form: a JSON object whose `info` and `result` are objects.
  std::function<void(const nlohmann::json& reply)> onReply;
  /// The server could not be reached, the connection failed, or (when the reply is read) the HTTP
  /// status was not a success or the body was not in the servers' form.
  std::function<void()> onFailure;
};

class ServiceChannel {
 public:
  ServiceChannel() = default;
  ~ServiceChannel();
  ServiceChannel(const ServiceChannel&) = delete;
  ServiceChannel& operator=(const ServiceChannel&) = delete;

  /// On the shared request object, after the requests already waiting for it.
  void sendShared(ServiceCall call);
  /// On a request object made for this request alone, dropped when it ends.
  void sendOwn(ServiceCall call);

  /// The shared request object (made on first use; null while the platform has no web service).
  const rt::UrlLoader* sharedLoader() const { return _shared.get(); }
  /// Requests waiting for the shared object, the one under way not counted.
  int waitingCount() const { return static_cast<int>(_waiting.size()); }

 private:
  struct Own {
    std::shared_ptr<rt::UrlLoader> loader;
    ServiceCall call;
  };

  void startNextShared();
  void sharedEnded(bool transportFailed);
  void ownEnded(rt::UrlLoader* loader, bool transportFailed);
  static void deliver(const ServiceCall& call, bool transportFailed, int status, const std::string& body);

  std::unique_ptr<rt::UrlLoader> _shared;
  std::optional<ServiceCall> _current;
  std::deque<ServiceCall> _waiting;
  std::list<Own> _own;
};

}  // namespace game
