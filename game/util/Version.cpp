#include "game/util/Version.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace game {

std::vector<long long> Version::parts(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::vector<long long> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    long long n = 0;
    for (char c : part) {
      if (c < '0' || c > '9') break;
      // A part too long to hold stays at the largest value rather than wrapping.
      if (n > (std::numeric_limits<long long>::max() - 9) / 10) break;
      n = n * 10 + (c - '0');
    }
    out.push_back(n);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return out;
}

int Version::compare(std::string_view a, std::string_view b) {
  const std::vector<long long> pa = parts(a), pb = parts(b);
  const std::size_t n = std::max(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const long long x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::string Version::text(double version) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, version);
  return std::string(buf, result.ptr);
}

}  // namespace game
