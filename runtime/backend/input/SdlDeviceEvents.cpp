/*
 * Translates one SDL event into at most one call on the Device or its keyboard. The result tells
 * the caller whether the event was recognised, which is also true for a repeat that is swallowed.
 */
#include "runtime/backend/input/SdlDeviceEvents.h"

#include "runtime/device/Device.h"

namespace rt {

bool SdlDeviceEvents::handle(Device& device, const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      device.keyboard().typeText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          // A held key repeats; the back key counts once per press.
          if (!event.key.repeat) device.backKey();
          return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!event.key.repeat) device.keyboard().pressEnter();
          return true;
        case SDLK_BACKSPACE:
          // Repeats count here, unlike for the keys above, so holding the key goes on deleting.
          device.keyboard().backspace();
          return true;
        // Keys that produce characters need nothing here: their text arrives separately as
        // SDL_TEXTINPUT.
        default:
          return false;
      }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising can also take the focus away, so deactivate() may be called twice in a row.
        case SDL_WINDOWEVENT_MINIMIZED:
          device.deactivate();
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          device.activate();
          return true;
        default:
          return false;
      }
    case SDL_APP_WILLENTERBACKGROUND:
      device.deactivate();
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      device.activate();
      return true;
    default:
      return false;
  }
}

}  // namespace rt
