#pragma once
// The keyboard focus of the overlay's text inputs: at most one input has it; while one does, the
// system's text input (the soft keyboard on phones) is on and typed text goes to that input. The host
// feeds it SDL's text events, and the script commands `text STRING` and `key enter`.

#include <string>

namespace rt {

class DeviceBackend;

/// What takes the keyboard's input. Implemented by TextInput.
class KeyboardTarget {
 public:
  virtual ~KeyboardTarget() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  /// The focus went elsewhere (or nowhere); the target tells its listeners.
  virtual void focusLost() = 0;
};

class Keyboard {
 public:
  explicit Keyboard(DeviceBackend* backend = nullptr) : _backend(backend) {}

  /// Gives `target` the focus (null: nobody). The previous holder hears `focusLost` first.
  void focus(KeyboardTarget* target);
  KeyboardTarget* focused() const { return _focused; }
  /// Called by a target that goes away: drops the focus without telling it.
  void forget(KeyboardTarget* target);

  /// Typed text for the focused input; nothing when none has the focus.
  void typeText(const std::string& utf8);
  void backspace();
  /// Enter ends a single-line entry: the input loses the focus.
  void pressEnter() { focus(nullptr); }

 private:
  DeviceBackend* _backend;
  KeyboardTarget* _focused = nullptr;
};

}  // namespace rt
