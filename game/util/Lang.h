#pragma once
// The one way to choose by language. `Main::LANG` is decided once at start; everything that shows a
// text or a language picture asks here.

#include <cstdio>
#include <string>
#include <string_view>

namespace game {

class Lang {
 public:
  /// `Main::LANG`.
  static const std::string& current();
  static bool ko() { return current() == "ko"; }
  static bool ja() { return current() == "ja"; }

  /// The frame offset of a language picture: 0 Korean, 1 English, 2 Japanese (and 1 for any other).
  static int frame() { return frame(current()); }
  static int frame(std::string_view lang) { return of(lang, 0, 2, 1); }

  /// A frame's texture name: the prefix and the frame number in four digits ("buyBtn0002").
  static std::string frameName(std::string_view prefix, int frame) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", frame);
    return std::string(prefix) + digits;
  }
  /// The prefix with the language's frame offset added to `first` ("buyBtn" → "buyBtn0001" in English).
  static std::string langFrameName(std::string_view prefix, int first = 0) {
    return frameName(prefix, first + frame());
  }

  /// One of three by language: Korean, Japanese, anything else (English).
  template <class T>
  static T pick(T ko, T ja, T en) {
    return of<T>(current(), ko, ja, en);
  }
  /// The same for a language given (a message table asked for another language than the player's).
  template <class T>
  static T of(std::string_view lang, T ko, T ja, T en) {
    return lang == "ko" ? ko : lang == "ja" ? ja : en;
  }
  /// One of two where a text has Korean and English only.
  template <class T>
  static T pick(T ko, T en) {
    return of<T>(current(), ko, en);
  }
  /// The same for a language given.
  template <class T>
  static T of(std::string_view lang, T ko, T en) {
    return lang == "ko" ? ko : en;
  }
};

}  // namespace game
