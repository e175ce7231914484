/*
 * Builds the client's hooks on first use, drops them on reset, and reads two defaults from the
 * platform's device.
 */
#include "game/net/ConnectHooks.h"

#include <cstdlib>
#include <memory>

#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/device/Device.h"

namespace game {

namespace {
std::unique_ptr<ConnectHooks> s_hooks;
}

ConnectHooks& ConnectHooks::current() {
  if (!s_hooks) {
    s_hooks = std::make_unique<ConnectHooks>();
    Instances::onReset([] { s_hooks.reset(); });
  }
  return *s_hooks;
}

double ConnectHooks::defaultGameVersion() {
  if (!platform().device) return 0;
  // Parsing stops at the first character that cannot continue the number: "1.10.2" gives 1.1, a
  // text with no leading number 0.
  return std::strtod(platform().device->appVersion().c_str(), nullptr);
}

std::string ConnectHooks::defaultCountry() {
  return platform().device ? platform().device->locale().region() : std::string();
}

}  // namespace game
