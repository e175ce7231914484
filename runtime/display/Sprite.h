#pragma once
// A container: draws and hit-tests its children in order (the last one on top).

#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

class Sprite : public DisplayObject {
 public:
  Sprite() = default;
  /// Children that outlive their container (held elsewhere) are left without a parent.
  ~Sprite() override;

  /// Content outside this rectangle (local coordinates) is neither drawn nor hit. Movable at any time.
  std::optional<Rect> clipRect;

  /// Adds `child` on top, removing it from its old parent first. Sends ADDED (bubbling) and, when this
  /// container is on the stage, ADDED_TO_STAGE to each object of the child's subtree that is still on
  /// the stage when its turn comes. Returns the child.
  /// Throws std::invalid_argument when `child` is this container or one of its ancestors.
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  /// Adds at `index` (clamped to [0, numChildren]).
  std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
  /// Removes `child` (a no-op when it is not a child). Sends REMOVED and REMOVED_FROM_STAGE first.
  /// The child stays alive while anyone holds it; `dispose` disposes it. Safe from the child's listener.
  void removeChild(const DisplayObject* child, bool dispose = false);
  void removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false) {
    removeChild(child.get(), dispose);
  }
  /// Removes and returns the child at `index`, or null when out of range.
  std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
  /// Removes children in [begin, end] (end -1: the last one).
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);
  /// Moves `child` to `index` (clamped); a no-op when it is not a child.
  void setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  /// -1 when `child` is not a child.
  int getChildIndex(const DisplayObject* child) const;
  /// Null when out of range.
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  /// The first child named `name`, or null.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  int numChildren() const { return static_cast<int>(_children.size()); }
  /// Whether `obj` is this container or inside it at any depth.
  bool contains(const DisplayObject* obj) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void draw(Painter& painter) const override;
  void dispose() override;

 protected:
  void collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out) override;

 private:
  std::vector<std::shared_ptr<DisplayObject>> _children;
};

}  // namespace rt
