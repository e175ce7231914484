#pragma once
// What a session's trace says about the texts it showed ("[text] ..." lines, each text once a run):
// each must be readable where it stands (a font draws it, it fits its field) and be in the player's
// language: no character of another language's script, and no message of the message table in
// another language than the session's. Names, numbers and the stand-in adverts pass as they are.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/MsgTable.h"

namespace e2e {

/// The lines of `trace` of one category ("[text] ..."), without the category.
inline std::vector<std::string> linesOf(const std::string& trace, const std::string& category) {
  std::vector<std::string> out;
  std::istringstream in(trace);
  const std::string head = "[" + category + "] ";
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(head)) out.push_back(line.substr(head.size()));
  return out;
}

/// The code points of a UTF-8 text; a malformed byte stands as U+FFFD.
inline std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

/// Why `text` cannot be a text of `lang` ("ko", "ja", "en"): the first character of another
/// language's script; empty when it can.
inline std::string foreignIn(const std::string& text, const std::string& lang) {
  const auto hangul = [](char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
  };
  const auto kana = [](char32_t c) { return c >= 0x3040 && c <= 0x30FF; };
  const auto han = [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; };
  for (char32_t c : codePoints(text)) {
    const bool foreign = lang == "ko" ? kana(c) : lang == "ja" ? hangul(c) : hangul(c) || kana(c) || han(c);
    if (foreign || c == 0xFFFD) {
      std::ostringstream why;
      why << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c);
      return why.str();
    }
  }
  return {};
}

/// Whether `shown` (as traced: line breaks written "\n") is the message text `pattern` with some
/// values put where its {NAME}s stand. A pattern of values only says nothing and matches nothing.
inline bool isMessage(std::string_view shown, std::string_view pattern) {
  std::vector<std::string> pieces{""};
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        pieces.emplace_back();
        i = close;
        continue;
      }
    }
    if (pattern[i] == '\n')
      pieces.back() += "\\n";
    else if (pattern[i] != '\r')
      pieces.back() += pattern[i];
  }
  bool literal = false;
  for (const std::string& p : pieces) literal = literal || p.find_first_not_of(" \\n") != std::string::npos;
  if (!literal) return false;
  if (pieces.size() == 1) return shown == pieces.front();
  if (!shown.starts_with(pieces.front()) || !shown.ends_with(pieces.back())) return false;
  std::size_t at = pieces.front().size();
  const std::size_t end = shown.size() - pieces.back().size();
  if (end < at) return false;
  for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
    at = shown.find(pieces[k], at);
    if (at == std::string_view::npos || at + pieces[k].size() > end) return false;
    at += pieces[k].size();
  }
  return true;
}

/// The key of the message whose text `shown` is in another language than `lang` and not in `lang`;
/// empty when there is none.
inline std::string foreignMessage(const std::string& shown, const std::string& lang) {
  for (const game::MsgEntry& e : game::MsgTable::entries()) {
    const std::string_view own = lang == "ko" ? e.ko : lang == "ja" ? e.ja : e.en;
    if (isMessage(shown, own)) continue;
    for (std::string_view other : {e.ko, e.en, e.ja})
      if (other != own && isMessage(shown, other)) return std::string(e.key);
  }
  return {};
}

/// Every text `trace` shows can be read and is in `lang`.
inline void expectShownTextsRead(const std::string& trace, const std::string& lang) {
  for (const std::string& text : linesOf(trace, "text")) {
    EXPECT_FALSE(text.starts_with("no font draws")) << text;
    EXPECT_FALSE(text.starts_with("overflow ")) << text;
    if (text.starts_with("no font draws") || text.starts_with("overflow ")) continue;
    // The stand-in adverts are labelled in English, in every language.
    if (text.find("(stand-in)") != std::string::npos) continue;
    EXPECT_EQ(foreignIn(text, lang), "") << text;
    EXPECT_EQ(foreignMessage(text, lang), "") << "a message in another language: " << text;
  }
}

}  // namespace e2e
