#include "game/manager/AdMgrFrame.h"

#include <algorithm>
#include <cctype>

#include "game/Platform.h"
#include "game/manager/RecordHooks.h"
#include "game/manager/StateHooks.h"
#include "runtime/device/Device.h"
#include "runtime/render/Renderer.h"
#include "runtime/trace/Trace.h"

namespace game::adframe {

bool adFlag() {
  return true;
}

bool debugBuild() {
  return StateHooks::current().debug();
}

bool android() {
  return StateHooks::current().android();
}

bool ios() {
  return !android();
}

std::string lang() {
  return StateHooks::current().lang();
}

std::string deviceId() {
  return RecordHooks::current().deviceId();
}

std::string gameId() {
  return "M0184";
}

void setVisibleGame(Main*, bool visible) {
  rt::trace("ad", visible ? "game shown" : "game hidden");
  if (rt::Device* device = platform().device) device->overlay().setVisibleGame(visible);
}

bool hardwareRendering() {
  std::string driver = rt::Renderer::driverDescription();
  std::transform(driver.begin(), driver.end(), driver.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return driver.find("software") == std::string::npos;
}

}  // namespace game::adframe
