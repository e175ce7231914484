#pragma once
// Drags one picture of a cooking step with the finger that began on it: each move shifts the picture
// by the finger's movement in its parent's space, and the end of the touch hands the picture's
// position (in its parent's space) to the step, which decides whether it landed on its target. The
// steps also use it for the cream spoon, whose moves paint. Safe to attach or detach from a hook.

#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace rt {
class Event;
}

namespace game {

class DragMat {
 public:
  struct Hooks {
    std::function<void()> began;
    /// After the picture moved, with its new position.
    std::function<void(rt::Point)> moved;
    std::function<void(rt::Point)> released;
  };

  DragMat() = default;
  DragMat(const DragMat&) = delete;
  DragMat& operator=(const DragMat&) = delete;
  ~DragMat() { detach(); }

  /// Starts listening to the touches of `obj` (the picture stays alive while attached); replaces an
  /// earlier attachment.
  void attach(std::shared_ptr<rt::DisplayObject> obj, Hooks hooks);
  /// Stops listening; nothing without an attachment.
  void detach();
  bool attached() const { return _obj != nullptr; }

 private:
  void onTouch(rt::Event& e);

  std::shared_ptr<rt::DisplayObject> _obj;
  Hooks _hooks;
};

}  // namespace game
