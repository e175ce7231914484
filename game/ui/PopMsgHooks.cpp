/*
 * Creates the shared hooks on first use; a reset destroys them, so a reference kept across it
 * dangles.
 */
#include "game/ui/PopMsgHooks.h"

#include <memory>

#include "game/util/Instances.h"

namespace game {

namespace {
std::unique_ptr<PopMsgHooks> s_hooks;
}

PopMsgHooks& PopMsgHooks::current() {
  if (!s_hooks) {
    s_hooks = std::make_unique<PopMsgHooks>();
    Instances::onReset([] { s_hooks.reset(); });
  }
  return *s_hooks;
}

}  // namespace game
