#include "runtime/device/Keyboard.h"

#include "runtime/device/DeviceBackend.h"

namespace rt {

void Keyboard::focus(KeyboardTarget* target) {
  if (target == _focused) return;
  KeyboardTarget* previous = _focused;
  _focused = target;
  if (_backend && (previous == nullptr) != (target == nullptr)) _backend->setTextInput(target != nullptr);
  // Told after the switch, so a listener that reads the focus sees the new holder.
  if (previous) previous->focusLost();
}

void Keyboard::forget(KeyboardTarget* target) {
  if (_focused != target || !target) return;
  _focused = nullptr;
  if (_backend) _backend->setTextInput(false);
}

void Keyboard::typeText(const std::string& utf8) {
  if (_focused) _focused->insertText(utf8);
}

void Keyboard::backspace() {
  if (_focused) _focused->deleteBackward();
}

}  // namespace rt
