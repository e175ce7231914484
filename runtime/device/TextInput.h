#pragma once
// A native single-line text input for the overlay layer: a text box the player types into through the
// keyboard (the soft keyboard on phones). A touch on it takes the focus; Enter, or a touch anywhere
// else, gives it up, and it then sends FOCUS_OUT. The text is cut to `maxChars` characters.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/device/Keyboard.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

class TouchEvent;

class TextInput : public Sprite, public KeyboardTarget {
 public:
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";

  /// `keyboard` must outlive the input. The box is width x height overlay units at the origin.
  TextInput(Keyboard& keyboard, float width, float height, std::string fontName = "Verdana",
            float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);
  ~TextInput() override;

  const std::string& text() const { return _text; }
  /// Replaces the text (cut to the limit). Sends no event.
  void setText(std::string text);
  /// The most characters (not bytes) the text holds; 0: no limit.
  int maxChars() const { return _maxChars; }
  void setMaxChars(int count);

  /// Takes the keyboard focus and turns the keyboard on. Sends FOCUS_IN.
  void assignFocus();
  bool hasFocus() const { return _keyboard.focused() == this; }

  /// The label that shows the text, for its font, colour and alignment.
  TextField& field() { return *_field; }

  void insertText(const std::string& utf8) override;
  void deleteBackward() override;
  void focusLost() override;
  /// Gives up the focus without FOCUS_OUT, then disposes as a container does.
  void dispose() override;

  /// Characters of `utf8`, and the byte length of its first `count` characters. Malformed bytes count
  /// as one character each, so a cut never splits a well-formed character.
  static size_t characterCount(const std::string& utf8);
  static size_t bytesOfCharacters(const std::string& utf8, size_t count);

 private:
  void refresh();
  void onTouch(TouchEvent& event);

  Keyboard& _keyboard;
  std::shared_ptr<Quad> _hitArea;
  std::shared_ptr<TextField> _field;
  std::string _text;
  int _maxChars = 0;
};

}  // namespace rt
