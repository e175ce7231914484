#pragma once
// What Http asks of a transport. Implementations: CurlHttpBackend (libcurl multi, polled) and
// ScriptedHttpBackend (answers by address; tests). Request ids come from Http and are never reused.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/net/UrlRequest.h"

namespace rt {

/// How one request ended: a reply (any HTTP status) or a transport failure.
struct HttpResult {
  int id = 0;
  bool transportError = false;
  int status = 0;  // the HTTP status of a reply; 0 on a transport failure
  std::vector<std::uint8_t> body;
  std::string error;  // why the transport failed
};

class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  /// Starts `request` as `id`. Must not report anything before the next poll().
  virtual void start(int id, const UrlRequest& request) = 0;
  /// Forgets `id`; it is never reported. Unknown or finished ids are ignored.
  virtual void cancel(int id) = 0;
  /// Moves transfers on without blocking and appends those that ended since the last call.
  virtual void poll(std::vector<HttpResult>& finished) = 0;
};

}  // namespace rt
