/*
 * Stands in for the network by choosing the answer inside start() and holding it in _ready until
 * poll() hands it over, in the order the requests started. Fixed answers are wrapped as
 * responders, so find() deals with a single kind of rule. Requests are logged before a rule is
 * looked up, so those without a match appear in sent() too.
 */
#include "runtime/backend/null/ScriptedHttpBackend.h"

#include <algorithm>

namespace rt {

using Answer = ScriptedHttpBackend::Answer;

Answer Answer::reply(const std::string& text, int status) {
  return reply(std::vector<std::uint8_t>(text.begin(), text.end()), status);
}

Answer Answer::reply(std::vector<std::uint8_t> bytes, int status) {
  Answer a;
  a.status = status;
  a.body = std::move(bytes);
  return a;
}

Answer Answer::failure(std::string why) {
  Answer a;
  a.kind = Kind::Error;
  a.status = 0;
  a.reason = std::move(why);
  return a;
}

Answer Answer::never() {
  Answer a;
  a.kind = Kind::Never;
  return a;
}

void ScriptedHttpBackend::answerExact(const std::string& url, Answer answer) {
  _exact[url] = [answer](const UrlRequest&) { return answer; };
}

void ScriptedHttpBackend::answerPrefix(const std::string& prefix, Answer answer) {
  _prefix[prefix] = [answer](const UrlRequest&) { return answer; };
}

void ScriptedHttpBackend::respondPrefix(const std::string& prefix, Responder responder) {
  _prefix[prefix] = std::move(responder);
}

ScriptedHttpBackend::Responder ScriptedHttpBackend::find(const std::string& url) const {
  if (const auto it = _exact.find(url); it != _exact.end()) return it->second;
  const Responder* best = nullptr;
  size_t bestLength = 0;
  // For "/a/b/c" with rules "/a" and "/a/b", the lengths are 2 and 4, so the second wins. Two
  // different prefixes of equal length cannot both match, so there are no ties. Testing best first
  // lets a prefix of length 0 serve as a catch-all.
  for (const auto& [prefix, responder] : _prefix)
    if (url.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
      best = &responder;
      bestLength = prefix.size();
    }
  return best ? *best : Responder{};
}

std::vector<UrlRequest> ScriptedHttpBackend::sentTo(const std::string& prefix) const {
  std::vector<UrlRequest> out;
  for (const auto& s : _sent)
    if (s.request.effectiveUrl().starts_with(prefix)) out.push_back(s.request);
  return out;
}

void ScriptedHttpBackend::start(int id, const UrlRequest& request) {
  _sent.push_back(Sent{id, request, false});
  const std::string url = request.effectiveUrl();
  // find() returns a copy, so a responder may replace its own rule while it is running.
  const auto responder = find(url);
  const Answer answer = responder ? responder(request) : Answer::failure("no scripted answer for " + url);
  if (answer.kind == Answer::Kind::Never) {
    // poll() does not look at this list; an id leaves it only through cancel().
    _waiting.push_back(id);
    return;
  }
  HttpResult result;
  result.id = id;
  result.transportError = answer.kind == Answer::Kind::Error;
  // A responder may return an Error that still carries the default status 200, so it is forced to
  // 0.
  result.status = result.transportError ? 0 : answer.status;
  result.body = answer.body;
  result.error = answer.reason;
  _ready.push_back(std::move(result));
}

void ScriptedHttpBackend::cancel(int id) {
  // An answer not yet delivered is withdrawn, while the log entry stays and is only marked.
  std::erase_if(_ready, [id](const HttpResult& r) { return r.id == id; });
  std::erase(_waiting, id);
  for (auto& s : _sent)
    if (s.id == id) s.cancelled = true;
}

void ScriptedHttpBackend::poll(std::vector<HttpResult>& finished) {
  for (auto& r : _ready) finished.push_back(std::move(r));
  _ready.clear();
}

}  // namespace rt
