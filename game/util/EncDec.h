#pragma once
// Turns the device id into the user id handed to the offerwall services: a keyed shift of letters and
// digits, with no inverse in the game. The alphabet and the key are this build's own settings; change
// them only with the offerwall accounts, since one device id must keep giving the same user id.

#include <string>
#include <string_view>

namespace game {

class EncDec {
 public:
  EncDec() = delete;

  /// The 62 ASCII digits and letters, each once, in this build's order.
  static constexpr std::string_view ALPHABET =
      "vRa1KwmCS9YHitukTdN8A0xbr3zI25EslMcLXoyDZpjFfG6gqhOeVnB47UJQWP";
  /// 27 lower-case letters and digits; it repeats along the text.
  static constexpr std::string_view KEY = "ldrqzyjw3q5ksydj2ngc2gjpyri";

  /// The scrambled text, the same length in characters: at position i (key character k = KEY[i mod
  /// 27]) a character of the alphabet at index p becomes ALPHABET[(p + index of k) mod 62]; any other
  /// character is copied. Every character uses up one key position, shifted or copied. Characters are
  /// counted as the phone's strings count them, in UTF-16 units: a UTF-8 sequence is copied whole and
  /// takes one position (two beyond U+FFFF); a stray byte that is not UTF-8 takes one.
  static std::string encrypt0(std::string_view text);
};

}  // namespace game
