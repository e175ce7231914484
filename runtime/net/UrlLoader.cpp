/*
 * Ties one loader to the Http service: it enrols on construction, holds the id of its running
 * request and turns the result into an event.
 */
#include "runtime/net/UrlLoader.h"

#include "runtime/net/Http.h"

namespace rt {

UrlLoader::UrlLoader(Http& http) : _http(&http) {
  _http->enrol(this);
}

UrlLoader::~UrlLoader() {
  if (!_http) return;
  close();
  _http->leave(this);
}

void UrlLoader::load(const UrlRequest& request) {
  if (!_http) return;
  close();
  _request = request;
  _status = 0;
  _body.clear();
  _error.clear();
  _id = _http->start(*this, _request);
}

void UrlLoader::close() {
  if (_http && _id) _http->cancel(_id);
  _id = 0;
}

void UrlLoader::finish(HttpResult result) {
  // Cleared before dispatching, so a listener sees isLoading() false and may call load() again.
  _id = 0;
  _status = result.status;
  _body = std::move(result.body);
  if (result.transportError) {
    _error = result.error.empty() ? "request failed" : result.error;
    dispatchEventWith(Event::IO_ERROR, false, _error);
  } else {
    dispatchEventWith(Event::COMPLETE);
  }
}

}  // namespace rt
