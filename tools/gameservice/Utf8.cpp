/*
 * Checks and repairs UTF-8 with one shared step, sequence, which judges the bytes at a position.
 * Both loops advance by what it reports, the sequence's length or the ill-formed part's, so they
 * move on at each pass and end.
 */
#include "tools/gameservice/Utf8.h"

namespace gameservice {

// The position must lie inside the text, as the lead byte is read unchecked. For E2 82 41 the
// second byte fits and the third does not: the result is 0 with bad at 2, and 41 is read afresh as
// a letter.
size_t Utf8::sequence(std::string_view text, size_t at, size_t& bad) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  bad = 1;
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range is narrower after some leads: that is what rules out overlong forms,
  // surrogates and code points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Continuation bytes 80 to BF and the leads C0, C1 and F5 to FF end up here, with bad still 1.
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return 0;
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    bad = i + 1;
  }
  return length;
}

bool Utf8::valid(std::string_view text) {
  size_t bad = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t n = sequence(text, at, bad);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

std::string Utf8::repaired(std::string_view text) {
  if (valid(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  size_t bad = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t n = sequence(text, at, bad);
    if (n > 0) {
      out.append(text.substr(at, n));
      at += n;
    } else {
      out += "\xEF\xBF\xBD";
      at += bad;
    }
  }
  return out;
}

}  // namespace gameservice
