#pragma once
// The device's locale as its name gives it ("ko_KR", "ja-JP", "en_US.UTF-8", "zh-Hant-TW"): the name
// kept as it came, and its language and region parts for callers that need them.

#include <string>

namespace rt {

class Locale {
 public:
  Locale() = default;
  explicit Locale(std::string name);

  /// The name as given; "" when unknown.
  const std::string& name() const { return _name; }
  /// The language part in lower case ("ko"); "" when the name has none.
  const std::string& language() const { return _language; }
  /// The two-letter or three-digit region in upper case ("KR"); "" when the name has none.
  const std::string& region() const { return _region; }

 private:
  std::string _name, _language, _region;
};

}  // namespace rt
