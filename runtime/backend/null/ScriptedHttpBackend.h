#pragma once
// A transport for tests: answers each request by its address from a script and records every
// request. Answers are delivered at the first poll() after the request started.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/net/HttpBackend.h"

namespace rt {

class ScriptedHttpBackend : public HttpBackend {
 public:
  struct Answer {
    enum class Kind { Reply, Error, Never };
    Kind kind = Kind::Reply;
    int status = 200;
    std::vector<std::uint8_t> body;
    std::string reason;  // of a failure

    static Answer reply(const std::string& text, int status = 200);
    static Answer reply(std::vector<std::uint8_t> bytes, int status = 200);
    /// A transport failure with `why` as its reason.
    static Answer failure(std::string why = "connection refused");
    /// No answer at all: the request stays pending until cancelled.
    static Answer never();
  };
  using Responder = std::function<Answer(const UrlRequest&)>;

  /// A request that was started, as it was started (effectiveUrl() is the address matched).
  struct Sent {
    int id = 0;
    UrlRequest request;
    bool cancelled = false;
  };

  /// Answers requests whose address is exactly `url`, or starts with `prefix`. An exact rule wins over
  /// prefix rules, the longest prefix over shorter ones; a later rule for the same text replaces the
  /// earlier one. Requests that match nothing fail with a transport error naming the address.
  void answerExact(const std::string& url, Answer answer);
  void answerPrefix(const std::string& prefix, Answer answer);
  /// The same with an answer computed from the request (echo servers, counters).
  void respondPrefix(const std::string& prefix, Responder responder);

  const std::vector<Sent>& sent() const { return _sent; }
  /// The requests whose address starts with `prefix`, in order.
  std::vector<UrlRequest> sentTo(const std::string& prefix) const;
  void clearSent() { _sent.clear(); }

  void start(int id, const UrlRequest& request) override;
  void cancel(int id) override;
  void poll(std::vector<HttpResult>& finished) override;

 private:
  Responder find(const std::string& url) const;

  std::map<std::string, Responder> _exact;
  std::map<std::string, Responder> _prefix;
  std::vector<Sent> _sent;
  std::vector<HttpResult> _ready;
  std::vector<int> _waiting;  // answered "never"
};

}  // namespace rt
