#pragma once

#include <cstdint>
#include <functional>

#include "runtime/display/Sprite.h"

namespace rt {

/// The root of what is shown: 480 x 800 logical pixels. Touches that hit nothing hit the stage, so a
/// listener here sees every touch by bubbling.
class Stage : public Sprite {
 public:
  static constexpr float WIDTH = 480, HEIGHT = 800;

  float stageWidth() const { return WIDTH; }
  float stageHeight() const { return HEIGHT; }
  /// Background colour 0xRRGGBB, for the renderer.
  std::uint32_t color = 0x000000;

  DisplayObject* hitTest(Point local) override;
  Rect getBounds(const DisplayObject* targetSpace) const override;

  /// Called with the root of each subtree that leaves the stage, after REMOVED_FROM_STAGE. The touch
  /// processor uses it to let go of that subtree's touches. Returns an id for removeLeaveHook.
  int addLeaveHook(std::function<void(DisplayObject&)> fn);
  void removeLeaveHook(int id);
  void notifyLeaving(DisplayObject& subtree);

 private:
  std::vector<std::pair<int, std::function<void(DisplayObject&)>>> _leaveHooks;
  int _nextHook = 1;
};

}  // namespace rt
