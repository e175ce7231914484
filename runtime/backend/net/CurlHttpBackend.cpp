/*
 * Runs each web request as a curl easy handle attached to one shared multi handle. start() sets a
 * handle up and attaches it, poll() drives the transfers and turns the ended ones into results,
 * and cancel() drops a request without a result. Requests that cannot start wait in
 * _failedToStart, so their failure is also delivered by poll() and not from inside start(). curl
 * holds raw pointers into a Transfer, which therefore must stay at its address until its handle
 * has left the multi handle.
 */
#include "runtime/backend/net/CurlHttpBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace rt {

struct CurlHttpBackend::Transfer {
  int id = 0;
  CURL* easy = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  std::string form;  // the POST body; curl reads it in place, so it lives as long as the transfer
  std::vector<std::uint8_t> body;
  std::size_t maxBody = 0;
  bool tooLong = false;  // the body outgrew maxBody and the transfer was stopped
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the form parts and the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

CURLM* multiOf(void* p) {
  return static_cast<CURLM*>(p);
}

size_t appendBody(char* data, size_t size, size_t count, void* context) {
  auto* t = static_cast<CurlHttpBackend::Transfer*>(context);
  const size_t n = size * count;
  // The inner min keeps the unsigned subtraction from wrapping below zero. With maxBody 1000 and
  // 900 bytes stored, a chunk of 100 still fits and one of 101 stops the transfer.
  if (n > t->maxBody - std::min(t->maxBody, t->body.size())) {
    t->tooLong = true;
    return 0;  // curl stops the transfer with a write error
  }
  t->body.insert(t->body.end(), data, data + n);
  return n;
}

// curl copies the names and data it is given here, so the request need not outlive start().
curl_mime* buildMime(CURL* easy, const UrlRequest& request) {
  curl_mime* mime = curl_mime_init(easy);
  for (const auto& part : request.parts) {
    curl_mimepart* p = curl_mime_addpart(mime);
    curl_mime_name(p, part.name.c_str());
    if (part.isFile) {
      curl_mime_data(p, reinterpret_cast<const char*>(part.bytes.data()), part.bytes.size());
      curl_mime_filename(p, part.fileName.c_str());
      curl_mime_type(p, part.contentType.empty() ? "application/octet-stream" : part.contentType.c_str());
    } else {
      curl_mime_data(p, part.text.data(), part.text.size());
    }
  }
  return mime;
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
  static std::once_flag once;
  // curl's global set-up belongs to the process, so it runs once however many backends are
  // created.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _multi = curl_multi_init();
}

CurlHttpBackend::~CurlHttpBackend() {
  // Handles must leave the multi handle before clear() destroys them, and the multi handle itself
  // is cleaned up last.
  for (auto& [id, t] : _transfers) curl_multi_remove_handle(multiOf(_multi), t->easy);
  _transfers.clear();
  curl_multi_cleanup(multiOf(_multi));
}

void CurlHttpBackend::start(int id, const UrlRequest& request) {
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->url = request.effectiveUrl();
  t->easy = curl_easy_init();
  if (!t->easy || !_multi) {
    _failedToStart.push_back(HttpResult{id, true, 0, {}, "cannot start a web request"});
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
  t->maxBody = request.maxReplyBytes;
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // Refuses a reply whose announced length is already too large; appendBody() catches one that
  // gives no length.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // Limits the whole transfer, not just the connection: 2.5 seconds become 2500 ms.
  if (request.timeoutSeconds)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(*request.timeoutSeconds * 1000));
  // Without this curl holds a multipart body back for a second waiting for "100 Continue".
  t->headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (request.isMultipart()) {
    t->mime = buildMime(e, request);
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
  } else if (request.method == HttpMethod::Post) {
    t->form = request.formBody();
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->form.c_str());
    // With the size given, curl does not look for a terminating zero to find the end of the body.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->form.size()));
  }
  if (curl_multi_add_handle(multiOf(_multi), e) != CURLM_OK) {
    _failedToStart.push_back(HttpResult{id, true, 0, {}, "cannot start a web request for " + t->url});
    return;
  }
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers handed to curl above
  // stay valid.
  _transfers[id] = std::move(t);
}

void CurlHttpBackend::cancel(int id) {
  // The request may be waiting in either place; once removed, it is not reported by a later
  // poll().
  std::erase_if(_failedToStart, [id](const HttpResult& r) { return r.id == id; });
  const auto it = _transfers.find(id);
  if (it == _transfers.end()) return;
  curl_multi_remove_handle(multiOf(_multi), it->second->easy);
  _transfers.erase(it);
}

void CurlHttpBackend::poll(std::vector<HttpResult>& finished) {
  for (auto& r : _failedToStart) finished.push_back(std::move(r));
  _failedToStart.clear();
  if (_transfers.empty()) return;
  int running = 0;
  curl_multi_perform(multiOf(_multi), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(_multi), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    const CURLcode code = msg->data.result;
    HttpResult result;
    result.id = t->id;
    // An HTTP error such as 404 also arrives as CURLE_OK and is passed on with its status and
    // body; transportError means the transfer itself failed.
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      result.status = static_cast<int>(status);
      result.body = std::move(t->body);
    } else {
      result.transportError = true;
      // A stop by appendBody() reaches us as a plain write error, so tooLong is what identifies
      // it.
      if (t->tooLong || code == CURLE_FILESIZE_EXCEEDED)
        result.error = "reply larger than " + std::to_string(t->maxBody) + " bytes";
      else
        result.error = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
      result.error += " (" + t->url + ")";
    }
    // Removing the handle invalidates msg, which is why its result code was copied out earlier.
    curl_multi_remove_handle(multiOf(_multi), t->easy);
    _transfers.erase(t->id);  // t is gone after this
    finished.push_back(std::move(result));
  }
}

void CurlHttpBackend::wait(int maxMs) {
  // A start failure is already waiting for poll(), so there is no reason to sleep.
  if (_transfers.empty() || !_failedToStart.empty()) return;
  curl_multi_poll(multiOf(_multi), nullptr, 0, maxMs, nullptr);
}

void CurlHttpBackend::settle(int maxMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(maxMs);
  while (!_transfers.empty() && _failedToStart.empty()) {
    int running = 0;
    curl_multi_perform(multiOf(_multi), &running);
    // Ended transfers stay in _transfers until poll() collects them, so the end shows in curl's
    // running count and not in the map.
    if (running == 0) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    // Sleeps in slices of at most 100 ms and then checks the deadline again: with maxMs 250 and no
    // network activity, about 100, 100 and 50.
    curl_multi_poll(multiOf(_multi), nullptr, 0, static_cast<int>(std::min<long long>(left, 100)), nullptr);
  }
}

}  // namespace rt
