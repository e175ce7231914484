#include "game/util/Version.h"

#include <charconv>
#include <cstdint>

namespace game {

namespace {

/// The number of the part that starts at `pos`, and `pos` moved past the part and its dot. Held to a
/// large bound so a long run of digits cannot overflow.
std::uint64_t nextPart(std::string_view text, std::size_t& pos) {
  std::uint64_t value = 0;
  bool digits = true;
  while (pos < text.size() && text[pos] != '.') {
    const char c = text[pos++];
    if (digits && c >= '0' && c <= '9') {
      if (value < 1'000'000'000'000ULL) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    } else {
      digits = false;
    }
  }
  if (pos < text.size()) ++pos;  // the dot
  return value;
}

}  // namespace

int Version::compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const std::uint64_t x = nextPart(a, i), y = nextPart(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool Version::valid(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  char last = '.';
  for (char c : text) {
    if (c == '.') {
      if (last == '.') return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
    last = c;
  }
  return true;
}

std::string Version::text(double version) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, version);
  return std::string(buf, result.ptr);
}

}  // namespace game
