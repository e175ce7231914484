#pragma once
// The stirring drag of the bowl's whisk and the pan's paddle: the tool follows the finger that began
// on it, and while the tool is over the vessel each change of the turning counter is a counted stir.
// The step says where the vessel is and what a stir does, and calls finish() when it has counted
// enough; after that the drag ignores the finger. Safe to attach, detach or finish from a hook.

#include <functional>
#include <memory>

#include "game/cook/tool/TurnCounter.h"
#include "runtime/display/DisplayObject.h"

namespace rt {
class Event;
}

namespace game {

class StirDrag {
 public:
  struct Hooks {
    /// The finger touched the tool.
    std::function<void()> began;
    /// Whether the tool's position (in the step's space) lies over the vessel.
    std::function<bool(rt::Point)> over;
    /// A counted stir: its number from 0, and 1 or -1 for the way the counter went.
    std::function<void(int count, int way)> stirred;
    /// After every move over the vessel while not finished (the stir sound).
    std::function<void()> moved;
  };

  StirDrag() = default;
  StirDrag(const StirDrag&) = delete;
  StirDrag& operator=(const StirDrag&) = delete;
  ~StirDrag() { detach(); }

  /// Starts a new stirring: no stir counted, not finished. The tool is not listened to yet.
  void reset();
  /// Listens to the touches of `tool`, moving it in `space` (the step); replaces an earlier one.
  void attach(std::shared_ptr<rt::DisplayObject> tool, const rt::DisplayObject& space, Hooks hooks);
  /// Stops listening; nothing without an attachment.
  void detach();
  /// Enough stirs: later moves count nothing.
  void finish() { _done = true; }

  bool done() const { return _done; }
  int count() const { return _count; }
  const TurnCounter& turn() const { return _turn; }

 private:
  void onTouch(rt::Event& e);

  std::shared_ptr<rt::DisplayObject> _tool;
  const rt::DisplayObject* _space = nullptr;
  Hooks _hooks;
  TurnCounter _turn{5};
  int _count = 0;
  bool _done = false;
};

}  // namespace game
