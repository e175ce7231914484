/*
 * Empties SDL's event queue and passes each event to the part that acts on it: the display for new
 * sizes and lost render resources, the overlay or the stage for the pointer, the device for what
 * is left. Both poll() and waitForEvents() go through route(), which either deals with an event
 * and returns or leaves its switch to reach SdlDeviceEvents. Closing and uncovering the window
 * only set flags, which the host reads afterwards.
 */
#include "runtime/backend/input/InputPump.h"

#include <SDL.h>

#include "runtime/app/App.h"
#include "runtime/backend/input/SdlDeviceEvents.h"
#include "runtime/backend/render/Display.h"
#include "runtime/device/Device.h"
#include "runtime/device/Overlay.h"

namespace rt {

InputPump::InputPump(App& app, Display& display, Device& device)
    : _app(app), _display(display), _device(device) {
  // Mouse events only: SDL turns touches into mouse events, and never the other way round.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL starts with text input on; the keyboard focus switches it when a text field wants it.
  SDL_StopTextInput();
}

void InputPump::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) route(&e);
}

bool InputPump::waitForEvents(int timeoutMs) {
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
  // SDL has already taken this event off the queue, so poll() would not see it again.
  route(&e);
  poll();
  return true;
}

bool InputPump::takeExposed() {
  // Reading clears the flag, so several exposures between two calls count as one.
  bool exposed = _exposed;
  _exposed = false;
  return exposed;
}

void InputPump::route(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  switch (e.type) {
    case SDL_QUIT:
      _quit = true;
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        pointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return;
    case SDL_MOUSEMOTION:
      pointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        pointerUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return;
    case SDL_RENDER_DEVICE_RESET:
      _display.handleDeviceReset();
      return;
    case SDL_RENDER_TARGETS_RESET:
      _display.handleTargetsReset();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resized();
        return;
      }
      if (e.window.event == SDL_WINDOWEVENT_RESIZED) return;  // followed by SIZE_CHANGED
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        _exposed = true;
        return;
      }
      // Focus and minimise events must leave the switch here, because the device code below
      // handles them.
      break;
    default:
      break;
  }
  // Text, the back key and the lifecycle.
  bool wasActive = _device.isActive();
  // The state is compared before and after, so a second activation of an already active device
  // does not resume the app again.
  SdlDeviceEvents::handle(_device, e);
  if (!wasActive && _device.isActive()) _app.resume();
}

void InputPump::resized() {
  // The overlay keeps its size: it is drawn and touched in stage coordinates.
  _display.handleResize();
}

void InputPump::pointerDown(float x, float y) {
  _pointerDown = true;
  Point p = _display.windowToStage(x, y);
  // The answer is kept until the next press; moves and the release follow it even after the
  // pointer has left the overlay.
  _pointerOnOverlay = _device.overlay().touchBegan(0, p.x, p.y);
  if (_pointerOnOverlay) return;
  _app.touches().touchBegan(0, p.x, p.y);
}

void InputPump::pointerMove(float x, float y) {
  Point p = _display.windowToStage(x, y);
  if (!_pointerDown) {
    _app.touches().hover(0, p.x, p.y);
    return;
  }
  if (_pointerOnOverlay) {
    _device.overlay().touchMoved(0, p.x, p.y);
    return;
  }
  _app.touches().touchMoved(0, p.x, p.y);
}

void InputPump::pointerUp(float x, float y) {
  // A release whose press was never seen is dropped, so no touch ends without having begun.
  if (!_pointerDown) return;
  _pointerDown = false;
  Point p = _display.windowToStage(x, y);
  if (_pointerOnOverlay) {
    _device.overlay().touchEnded(0, p.x, p.y);
    return;
  }
  _app.touches().touchEnded(0, p.x, p.y);
}

}  // namespace rt
