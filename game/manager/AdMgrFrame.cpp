/*
 * Answers the advertising classes' questions from Main's constants and the renderer's driver text,
 * keeping no state of its own. The one action, showing or hiding the game, goes through Main when
 * given and otherwise straight to the device's overlay.
 */
#include "game/manager/AdMgrFrame.h"

#include <algorithm>
#include <cctype>

#include "game/Main.h"
#include "game/Platform.h"
#include "runtime/device/Device.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game::adframe {

bool adFlag() {
  return Main::adFlag;
}

bool debugBuild() {
  return Main::debug;
}

bool android() {
  return Main::android();
}

bool ios() {
  return Main::ios();
}

std::string deviceId() {
  return Main::DEVICE_ID;
}

std::string gameId() {
  return std::string(Main::GAME_ID);
}

void setVisibleGame(Main* main, bool visible) {
  rt::trace("ad", visible ? "game shown" : "game hidden");
  if (main) {
    main->setVisibleGame(visible);
  } else if (rt::Device* device = platform().device) {
    device->overlay().setVisibleGame(visible);
  }
}

// An empty description counts as hardware. The text is lowered first, so "Software" matches too.
bool hardwareRendering() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

}  // namespace game::adframe
