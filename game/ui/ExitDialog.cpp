/*
 * Both calls report themselves; exitFunc then quits too, provided the platform has a device, and
 * otherwise just returns.
 */
#include "game/ui/ExitDialog.h"

#include "game/Platform.h"
#include "runtime/device/Device.h"

namespace game {

void ExitDialog::Unwired::init() {
  reportUnwired("PopExit.init");
}

void ExitDialog::Unwired::exitFunc() {
  reportUnwired("PopExit.exitFunc (quitting through the device)");
  if (platform().device) platform().device->exit();
}

}  // namespace game
