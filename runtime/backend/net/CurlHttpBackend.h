#pragma once
// Web requests through libcurl's multi interface on the game thread: poll() moves every transfer on
// without blocking, so no thread of ours is involved. Proxies from the environment are ignored
// (NOPROXY "*"): the game talks to its servers directly, and a proxy variable must not catch
// loopback servers in tests. Only http and https are spoken, redirects included, and a reply body
// stops at its request's maxReplyBytes.

#include <map>
#include <memory>
#include <vector>

#include "runtime/net/HttpBackend.h"

namespace rt {

class CurlHttpBackend : public HttpBackend {
 public:
  CurlHttpBackend();
  ~CurlHttpBackend() override;
  CurlHttpBackend(const CurlHttpBackend&) = delete;
  CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

  void start(int id, const UrlRequest& request) override;
  void cancel(int id) override;
  void poll(std::vector<HttpResult>& finished) override;

  /// Blocks until a transfer has something to do or `maxMs` pass: for loops that only wait on the
  /// network (tools, tests), never for the game's frame loop.
  void wait(int maxMs);
  /// Blocks until every transfer has ended or `maxMs` pass; what ended is reported by the next poll().
  void settle(int maxMs);
  int activeCount() const { return static_cast<int>(_transfers.size()); }

  struct Transfer;  // one request under way; public only for curl's callbacks

 private:
  void* _multi = nullptr;  // CURLM*, kept out of this header
  std::map<int, std::unique_ptr<Transfer>> _transfers;
  std::vector<HttpResult> _failedToStart;
};

}  // namespace rt
