/*
 * Builds the hook set on first use and registers a reset that drops it, so the next call starts
 * from the defaults.
 */
#include "game/manager/StateHooks.h"

#include <ctime>
#include <memory>

#include "game/util/Instances.h"

namespace game {

namespace {
std::unique_ptr<StateHooks> s_hooks;
}

StateHooks& StateHooks::current() {
  if (!s_hooks) {
    s_hooks = std::make_unique<StateHooks>();
    Instances::onReset([] { s_hooks.reset(); });
  }
  return *s_hooks;
}

std::int64_t StateHooks::systemOffsetMs(std::int64_t utcMs) {
  std::time_t t = static_cast<std::time_t>(utcMs / 1000);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // The C library gives seconds east of UTC, daylight saving included: 32400 for UTC+9 becomes
  // 32400000.
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace game
