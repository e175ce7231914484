#pragma once
// The web-request service: hands requests of UrlLoaders to a transport and, once a frame, delivers
// what ended as the loaders' events. Events are only ever dispatched from poll(), so a listener never
// runs inside UrlLoader::load() and everything stays on the game's one thread.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "runtime/net/HttpBackend.h"

namespace rt {

class App;
class UrlLoader;

class Http {
 public:
  explicit Http(std::unique_ptr<HttpBackend> backend);
  /// Cancels every request; loaders left behind report not loading and ignore load().
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  /// Delivers every request that ended: COMPLETE or IO_ERROR on its loader, in the order they ended.
  /// A request for anything but an http(s) address, or whose reply outgrew its maxReplyBytes, ends
  /// in IO_ERROR with no body.
  /// Listeners may start, close or destroy loaders, this one included.
  void poll();
  /// Calls poll() in `app`'s Requests phase each frame. `app` must outlive this Http.
  void attach(App& app);

  /// A time-out for requests that set none; none by default.
  void setDefaultTimeout(std::optional<double> seconds) { _defaultTimeout = seconds; }
  /// Requests started and not yet delivered or cancelled.
  int pendingCount() const { return static_cast<int>(_pending.size()); }
  HttpBackend& backend() { return *_backend; }

 private:
  friend class UrlLoader;
  int start(UrlLoader& loader, const UrlRequest& request);
  void cancel(int id);
  void enrol(UrlLoader* loader) { _loaders.insert(loader); }
  void leave(UrlLoader* loader) { _loaders.erase(loader); }

  std::unique_ptr<HttpBackend> _backend;
  std::map<int, UrlLoader*> _pending;
  std::map<int, std::size_t> _limits;  // the reply limit of each pending request
  std::vector<HttpResult> _refused;    // requests refused at start, delivered by the next poll()
  std::map<int, std::string> _traced;  // addresses of pending requests, kept only while tracing
  std::set<UrlLoader*> _loaders;
  std::optional<double> _defaultTimeout;
  int _nextId = 1;
  App* _app = nullptr;
  int _hook = 0;
};

}  // namespace rt
