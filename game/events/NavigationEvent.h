#pragma once
// The change-screen event. Its id is the left screen's name in lower case, "To" and the entered
// screen's name capitalised ("gameToCook"); `ani` asks for the transition picture. Senders dispatch
// it bubbling from an object inside the root's tree; the root listens on itself.

#include <string>

#include "runtime/events/Event.h"

namespace rt {
class DisplayObject;
}

namespace game {

/// The event's parameters: the change id and whether the transition picture covers the change.
struct NavigationParams {
  std::string id;
  bool ani = false;
};

class NavigationEvent : public rt::Event {
 public:
  static constexpr const char* CHANGE_SCREEN = "changeScreen";
  using Params = NavigationParams;

  explicit NavigationEvent(std::string type, Params eventParams = {}, bool bubbles = false)
      : rt::Event(std::move(type), bubbles), params(std::move(eventParams)) {}

  Params params;

  /// What every sender does: CHANGE_SCREEN with {id, ani true}, bubbling, dispatched from `from`.
  static void changeScreen(rt::DisplayObject& from, const std::string& id, bool ani = true);
};

}  // namespace game
