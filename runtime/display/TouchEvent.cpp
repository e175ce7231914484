/*
 * Filters the event's touches by target subtree and optional phase; a touch whose target is gone
 * matches no object.
 */
#include "runtime/display/TouchEvent.h"

namespace rt {

std::vector<Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                           std::optional<TouchPhase> phase) const {
  std::vector<Touch*> out;
  for (const auto& t : _touches) {
    if ((!phase || t->phase() == *phase) && t->isTouching(target)) out.push_back(t.get());
  }
  return out;
}

// Applies the getTouches test but stops at the first match, in stored order.
Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
  for (const auto& t : _touches) {
    if ((!phase || t->phase() == *phase) && t->isTouching(target)) return t.get();
  }
  return nullptr;
}

}  // namespace rt
