#pragma once
// One web request at a time and its reply. Dispatches Event::COMPLETE when a reply arrives, whatever
// its HTTP status (a 404 or 500 is a reply: status() says which, the caller decides), and
// Event::IO_ERROR (data: the reason as std::string) when the server cannot be reached or the
// connection fails. Both arrive from Http::poll(), never from inside load().
//
// Held by value or by std::shared_ptr; a loader held by shared_ptr may be dropped by its own listener.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"
#include "runtime/net/UrlRequest.h"

namespace rt {

class Http;
struct HttpResult;

class UrlLoader : public EventDispatcher {
 public:
  explicit UrlLoader(Http& http);
  /// Cancels a request under way.
  ~UrlLoader() override;

  /// Starts `request`. A request still under way on this loader is cancelled first: its events never
  /// arrive. Clears the previous reply. Does nothing once the Http is gone.
  void load(const UrlRequest& request);
  /// Cancels the request under way; no event arrives for it. Safe from any listener.
  void close();
  bool isLoading() const { return _id != 0; }

  /// The last reply: HTTP status (0 before any reply and after a transport failure) and body.
  int status() const { return _status; }
  const std::vector<std::uint8_t>& bytes() const { return _body; }
  std::string text() const { return std::string(_body.begin(), _body.end()); }
  /// Why the last request failed; empty after a reply.
  const std::string& error() const { return _error; }
  /// The request last started.
  const UrlRequest& request() const { return _request; }

 private:
  friend class Http;
  void finish(HttpResult result);
  void detach() {
    _http = nullptr;
    _id = 0;
  }

  Http* _http;
  int _id = 0;
  UrlRequest _request;
  int _status = 0;
  std::vector<std::uint8_t> _body;
  std::string _error;
};

}  // namespace rt
