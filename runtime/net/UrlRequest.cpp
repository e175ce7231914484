/*
 * Turns a request's variables into form text and decides which address is sent and whether it is a
 * web address. formBody() serves as the query that effectiveUrl() appends for a GET, with
 * urlEncode() escaping names and values.
 */
#include "runtime/net/UrlRequest.h"

#include <string_view>

namespace rt {

std::string urlEncode(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Taken as unsigned so that bytes from 0x80 up give table indexes 0 to 15: byte 0xC3 becomes
  // "%C3", a space "%20".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

UrlRequest& UrlRequest::addVariable(std::string name, std::string value) {
  variables.emplace_back(std::move(name), std::move(value));
  return *this;
}

UrlRequest& UrlRequest::addField(std::string name, std::string value) {
  MultipartPart part;
  part.name = std::move(name);
  part.text = std::move(value);
  parts.push_back(std::move(part));
  return *this;
}

UrlRequest& UrlRequest::addFile(std::string name, std::string fileName, std::string contentType,
                                std::vector<std::uint8_t> bytes) {
  MultipartPart part;
  part.name = std::move(name);
  part.isFile = true;
  part.fileName = std::move(fileName);
  part.contentType = std::move(contentType);
  part.bytes = std::move(bytes);
  parts.push_back(std::move(part));
  return *this;
}

std::string UrlRequest::formBody() const {
  std::string body;
  for (const auto& [name, value] : variables) {
    // Even an empty name and value add "=", so the body is non-empty after the first pair and
    // later ones get their '&'.
    if (!body.empty()) body += '&';
    body += urlEncode(name) + '=' + urlEncode(value);
  }
  return body;
}

bool UrlRequest::isWebAddress() const {
  auto schemeIs = [this](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      const char c = url[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
    }
    return true;
  };
  return schemeIs("http://") || schemeIs("https://");
}

std::string UrlRequest::effectiveUrl() const {
  if (effectiveMethod() != HttpMethod::Get || variables.empty()) return url;
  // An address that already has a query is extended: "/a?x=1" with y=2 becomes "/a?x=1&y=2".
  return url + (url.find('?') == std::string::npos ? '?' : '&') + formBody();
}

}  // namespace rt
