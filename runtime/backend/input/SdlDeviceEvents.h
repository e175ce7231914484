#pragma once
// Hands the desktop's SDL events that concern the device services to a Device: typed text and the
// editing keys to the keyboard focus, Escape (and the Android back key) as the back key, and focus,
// minimising and SDL's background notices as deactivation and activation. The InputPump's part for
// the device; pointers, resizes and render resets it routes itself. Only backend code includes this.

#include <SDL.h>

namespace rt {

class Device;

class SdlDeviceEvents {
 public:
  /// Returns whether the event was one of these (the host then has nothing more to do with it).
  static bool handle(Device& device, const SDL_Event& event);
};

}  // namespace rt
