#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/Touch.h"
#include "runtime/events/Event.h"

namespace rt {

/// Event::TOUCH, bubbling. Carries every current touch; each listener picks those that concern it.
class TouchEvent : public Event {
 public:
  explicit TouchEvent(std::vector<std::shared_ptr<Touch>> touches)
      : Event(TOUCH, true), _touches(std::move(touches)) {}

  const std::vector<std::shared_ptr<Touch>>& touches() const { return _touches; }
  /// The touches whose target is `target` or inside it, in `phase` when given.
  std::vector<Touch*> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
  /// The first of getTouches, or null.
  Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
  /// Whether any touch belongs to `target` or its subtree.
  bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

 private:
  std::vector<std::shared_ptr<Touch>> _touches;
};

}  // namespace rt
