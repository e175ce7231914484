/*
 * Makes the shared hooks on first use and drops them on an instance reset, so the next call starts
 * from the defaults.
 */
#include "game/manager/RecordHooks.h"

#include <memory>

#include "game/manager/FriendData.h"
#include "game/util/Instances.h"

namespace game {

namespace {
std::unique_ptr<RecordHooks> s_hooks;
}

// Do not keep the reference across a reset: the object behind it is destroyed.
RecordHooks& RecordHooks::current() {
  if (!s_hooks) {
    s_hooks = std::make_unique<RecordHooks>();
    Instances::onReset([] { s_hooks.reset(); });
  }
  return *s_hooks;
}

}  // namespace game
