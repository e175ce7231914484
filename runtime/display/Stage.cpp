/*
 * Makes the container a root of fixed size: its bounds ignore the children, and a point no child
 * claims hits the stage itself if inside. Sprite::removeChildAt triggers the leave hooks.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {

DisplayObject* Stage::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
  return Rect{0, 0, WIDTH, HEIGHT}.contains(local) ? this : nullptr;
}

Rect Stage::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, WIDTH, HEIGHT});
}

int Stage::addLeaveHook(std::function<void(DisplayObject&)> fn) {
  _leaveHooks.emplace_back(_nextHook, std::move(fn));
  return _nextHook++;
}

void Stage::removeLeaveHook(int id) {
  std::erase_if(_leaveHooks, [id](const auto& h) { return h.first == id; });
}

void Stage::notifyLeaving(DisplayObject& subtree) {
  // Copied so a hook may add or remove hooks during the loop.
  auto hooks = _leaveHooks;
  for (auto& [id, fn] : hooks) fn(subtree);
}

}  // namespace rt
