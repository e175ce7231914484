#include "runtime/device/Locale.h"

#include <cctype>
#include <vector>

namespace rt {
namespace {
bool allOf(const std::string& s, int (*pred)(int)) {
  for (unsigned char c : s) {
    if (!pred(c)) return false;
  }
  return !s.empty();
}
}  // namespace

Locale::Locale(std::string name) : _name(std::move(name)) {
  // Encoding and modifier ("en_US.UTF-8@euro") say nothing about language or region.
  std::string core = _name.substr(0, _name.find_first_of(".@"));
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= core.size()) {
    size_t end = core.find_first_of("_-", start);
    if (end == std::string::npos) end = core.size();
    parts.push_back(core.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty() || !allOf(parts[0], isalpha)) return;
  for (char c : parts[0]) _language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // After the language may come a four-letter script ("Hant") before the region.
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if ((p.size() == 2 && allOf(p, isalpha)) || (p.size() == 3 && allOf(p, isdigit))) {
      for (char c : p) _region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      break;
    }
  }
}

}  // namespace rt
