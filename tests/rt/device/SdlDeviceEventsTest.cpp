/*
 * Hands hand-built SDL events to the device's event handler and checks what comes out at the other
 * end. Text and backspace must reach the focused keyboard target, while key and lifecycle events
 * must reach listeners on the device. The results are read only after device.update().
 */
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/backend/input/SdlDeviceEvents.h"
#include "runtime/device/Device.h"
#include "runtime/device/KeyboardEvent.h"

namespace {

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

struct Field : rt::KeyboardTarget {
  std::string text;
  int lost = 0;
  void insertText(const std::string& s) override { text += s; }
  // pop_back needs a non-empty string, so the text event has to come before the backspace.
  void deleteBackward() override { text.pop_back(); }
  void focusLost() override { ++lost; }
};

TEST(SdlDeviceEvents, TextKeysAndLifecycleReachTheDevice) {
  rt::Device device;
  std::vector<std::string> heard;
  for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::KEY_DOWN}) {
    device.events().addEventListener(type, &heard, [&heard](rt::Event& e) { heard.push_back(e.type()); });
  }
  Field field;
  device.keyboard().focus(&field);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "Zelu!");
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  // "Zelu!" loses its last character to the backspace. The repeated Escape is accepted but adds no
  // second keyDown, and losing the window focus and then entering the background gives a single
  // deactivate.
  SDL_Event events[] = {text,
                        key(SDLK_BACKSPACE),
                        key(SDLK_ESCAPE),
                        key(SDLK_ESCAPE, true),
                        window(SDL_WINDOWEVENT_FOCUS_LOST),
                        background,
                        window(SDL_WINDOWEVENT_FOCUS_GAINED),
                        key(SDLK_RETURN)};
  for (const auto& e : events) EXPECT_TRUE(rt::SdlDeviceEvents::handle(device, e));
  // A plain letter key is left unhandled; typed characters come in as SDL_TEXTINPUT.
  EXPECT_FALSE(rt::SdlDeviceEvents::handle(device, key(SDLK_a)));
  device.update();
  EXPECT_EQ(field.text, "Zelu");
  EXPECT_EQ(field.lost, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"keyDown", "deactivate", "activate"}));
}

}  // namespace
