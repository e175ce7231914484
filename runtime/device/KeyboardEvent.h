#pragma once
// Event::KEY_DOWN and Event::KEY_UP of the application: which key, and whether a listener has taken
// over the key's default action (for the back key: leaving the application).

#include <cstdint>

#include "runtime/events/Event.h"

namespace rt {

class KeyboardEvent : public Event {
 public:
  /// The phone's back key (Escape on the desktop).
  static constexpr std::uint32_t BACK = 0x01000016;
  static constexpr std::uint32_t ENTER = 13;

  KeyboardEvent(std::string type, std::uint32_t keyCode) : Event(std::move(type), false), _keyCode(keyCode) {}

  std::uint32_t keyCode() const { return _keyCode; }
  void preventDefault() { _defaultPrevented = true; }
  bool isDefaultPrevented() const { return _defaultPrevented; }

 private:
  std::uint32_t _keyCode;
  bool _defaultPrevented = false;
};

}  // namespace rt
