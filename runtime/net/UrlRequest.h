#pragma once
// What to ask of a web server: an address, a method and a body of form variables or multipart parts.
// A plain value; UrlLoader copies it when it starts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

/// Reply bodies longer than a request's `maxReplyBytes` are cut off and reported as a failure: a
/// server that streams forever must not fill the phone's memory. JSON replies are small; a picture
/// the size of the stage fits easily in the second.
inline constexpr std::size_t kMaxJsonReplyBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxPictureReplyBytes = std::size_t{4} << 20;

enum class HttpMethod { Get, Post };

/// One part of a multipart form: a text field, or a file with its file name and content type.
struct MultipartPart {
  std::string name;
  std::string text;  // a text field's value
  bool isFile = false;
  std::string fileName;
  std::string contentType;
  std::vector<std::uint8_t> bytes;  // a file's content
};

struct UrlRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  /// Form variables in order: the form-encoded body of a POST, the query of a GET. Ignored when the
  /// request has multipart parts.
  std::vector<std::pair<std::string, std::string>> variables;
  /// A multipart form in order; non-empty makes the request a multipart POST.
  std::vector<MultipartPart> parts;
  /// Seconds before the request fails as a transport error; none means it waits as long as the
  /// connection lives (the default: the game sets none).
  std::optional<double> timeoutSeconds;
  /// The longest reply body taken; a longer one fails the request as a transport error.
  std::size_t maxReplyBytes = kMaxJsonReplyBytes;

  UrlRequest() = default;
  explicit UrlRequest(std::string address, HttpMethod m = HttpMethod::Get)
      : url(std::move(address)), method(m) {}

  UrlRequest& addVariable(std::string name, std::string value);
  UrlRequest& addField(std::string name, std::string value);
  UrlRequest& addFile(std::string name, std::string fileName, std::string contentType,
                      std::vector<std::uint8_t> bytes);

  bool isMultipart() const { return !parts.empty(); }
  /// POST for multipart forms whatever `method` says, since a multipart body needs one.
  HttpMethod effectiveMethod() const { return isMultipart() ? HttpMethod::Post : method; }
  /// The address sent: `url`, plus the variables as a query for a GET.
  std::string effectiveUrl() const;
  /// The variables as application/x-www-form-urlencoded text ("a=1&b=x%20y").
  std::string formBody() const;
  /// Whether `url` is an http:// or https:// address (scheme in any case). Only those go to the
  /// network: an address from a server naming file://, ftp:// or the like is refused before anything
  /// is read.
  bool isWebAddress() const;
};

/// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - _ . ~).
std::string urlEncode(const std::string& text);

}  // namespace rt
