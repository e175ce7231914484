/*
 * Scrambles text by a position-dependent shift within one fixed alphabet. The static_asserts check
 * the alphabet and the key at compile time, so at run time every key character has a valid index.
 * encrypt0 walks the bytes, shifts those that have an index in POSITION and hands the others to
 * sequence, which says how many bytes to copy and how many key positions they use up.
 */
#include "game/util/EncDec.h"

#include <array>

namespace game {
namespace {

constexpr bool alphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool validAlphabet() {
  if (EncDec::ALPHABET.size() != 62) return false;
  for (size_t i = 0; i < EncDec::ALPHABET.size(); ++i) {
    if (!alphanumeric(EncDec::ALPHABET[i])) return false;
    // find gives the first match, so any other index means a duplicate.
    if (EncDec::ALPHABET.find(EncDec::ALPHABET[i]) != i) return false;
  }
  return true;
}

constexpr bool validKey() {
  if (EncDec::KEY.size() != 27) return false;
  for (char c : EncDec::KEY)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

static_assert(validAlphabet(), "the alphabet holds each ASCII digit and letter once");
static_assert(validKey(), "the key is 27 lower-case letters and digits");

// Index in the alphabet by byte, -1 outside it.
constexpr std::array<int, 256> positions() {
  std::array<int, 256> p{};
  for (int& v : p) v = -1;
  for (size_t i = 0; i < EncDec::ALPHABET.size(); ++i)
    p[static_cast<unsigned char>(EncDec::ALPHABET[i])] = static_cast<int>(i);
  return p;
}
constexpr std::array<int, 256> POSITION = positions();

// Length of the UTF-8 sequence starting at text[i] and the UTF-16 units it stands for; a byte that
// does not start a well-formed sequence is one unit on its own.
std::pair<size_t, int> sequence(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
  // The 3-byte test above also catches 0xF5 to 0xFF, which start no UTF-8 sequence.
  if (lead >= 0xF5) length = 1;
  if (length == 1 || i + length > text.size()) return {1, 1};
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {1, 1};
  return {length, length == 4 ? 2 : 1};
}

}  // namespace

std::string EncDec::encrypt0(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t keyPos = 0;
  for (size_t i = 0; i < text.size();) {
    const int p = POSITION[static_cast<unsigned char>(text[i])];
    if (p >= 0) {
      // With the text "a-a", 'a' (2) plus key 'l' (32) gives index 34, 'c'; '-' is copied but uses
      // up 'd'; the second 'a' plus 'r' (24) gives 26, 'z'. The result is "c-z".
      const int shift = POSITION[static_cast<unsigned char>(KEY[keyPos % KEY.size()])];
      out += ALPHABET[(p + shift) % ALPHABET.size()];
      ++i;
      ++keyPos;
      continue;
    }
    auto [length, units] = sequence(text, i);
    out.append(text.substr(i, length));
    i += length;
    keyPos += units;
  }
  return out;
}

}  // namespace game
