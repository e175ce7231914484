/*
 * Edits one line of UTF-8 text by whole characters while the keyboard directs typing to this
 * input. Edits and focus changes redraw the field before dispatching their event, so listeners
 * find the new state in place. `setText` redraws too but sends no CHANGE.
 */
#include "runtime/device/TextInput.h"

#include "runtime/display/TouchEvent.h"

namespace rt {
namespace {
// The lead byte gives the length: 0xED starts three bytes. A broken or cut-off sequence counts as
// one byte, so the loops that step by this always advance.
size_t sequenceLength(const std::string& s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 1;
  }
  return n;
}
}  // namespace

size_t TextInput::characterCount(const std::string& utf8) {
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); i += sequenceLength(utf8, i)) ++count;
  return count;
}

// For "aé" and a count of 1 this is 1, for 2 it is 3; a larger count stops at the text's end.
size_t TextInput::bytesOfCharacters(const std::string& utf8, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < utf8.size(); ++n) i += sequenceLength(utf8, i);
  return i;
}

TextInput::TextInput(Keyboard& keyboard, float width, float height, std::string fontName, float fontSize,
                     std::uint32_t color, bool bold)
    : _keyboard(keyboard) {
  // Invisible but hit: the whole box takes the touch, not only the glyphs.
  _hitArea = std::make_shared<Quad>(width, height);
  _hitArea->alpha = 0;
  addChild(_hitArea);
  _field = std::make_shared<TextField>(width, height, "", std::move(fontName), fontSize, color, bold);
  _field->setHAlign(HAlign::LEFT);
  _field->touchable = false;
  addChild(_field);
  addEventListener(Event::TOUCH, this, &TextInput::onTouch);
}

TextInput::~TextInput() {
  // `forget` skips `focusLost`, which would dispatch an event from a half-destroyed object.
  _keyboard.forget(this);
}

void TextInput::setText(std::string text) {
  if (_maxChars > 0) text.resize(bytesOfCharacters(text, _maxChars));
  _text = std::move(text);
  refresh();
}

void TextInput::setMaxChars(int count) {
  _maxChars = count < 0 ? 0 : count;
  setText(_text);
}

void TextInput::assignFocus() {
  if (hasFocus()) return;
  // The focus must move before `refresh`, which draws the caret by it. The previous holder's
  // `focusLost` runs inside this call, so ahead of FOCUS_IN.
  _keyboard.focus(this);
  refresh();
  dispatchEventWith(FOCUS_IN);
}

void TextInput::insertText(const std::string& utf8) {
  std::string typed;
  for (char c : utf8) {
    // Single line: line breaks and other control characters are not text.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed += c;
  }
  if (_maxChars > 0) {
    // With a limit of 10 and 8 characters held, room is 2 and "abc" goes in as "ab". The `min`
    // keeps the unsigned subtraction from wrapping.
    size_t room = _maxChars - std::min<size_t>(_maxChars, characterCount(_text));
    typed.resize(bytesOfCharacters(typed, room));
  }
  if (typed.empty()) return;
  _text += typed;
  refresh();
  dispatchEventWith(Event::CHANGE);
}

void TextInput::deleteBackward() {
  if (_text.empty()) return;
  size_t count = characterCount(_text);
  _text.resize(bytesOfCharacters(_text, count - 1));
  refresh();
  dispatchEventWith(Event::CHANGE);
}

void TextInput::focusLost() {
  refresh();
  dispatchEventWith(FOCUS_OUT);
}

void TextInput::dispose() {
  _keyboard.forget(this);
  Sprite::dispose();
}

void TextInput::refresh() {
  // The caret is a bar after the text while the input has the focus.
  _field->setText(hasFocus() ? _text + "|" : _text);
}

void TextInput::onTouch(TouchEvent& event) {
  if (event.getTouch(this, TouchPhase::BEGAN)) assignFocus();
}

}  // namespace rt
