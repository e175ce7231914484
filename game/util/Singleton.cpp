/*
 * Unlinks a display object here, so Singleton.h needs only its forward declaration.
 */
#include "game/util/Singleton.h"

#include "runtime/display/DisplayObject.h"

namespace game::detail {

void detachFromTree(rt::DisplayObject& object) {
  object.removeFromParent();
}

}  // namespace game::detail
