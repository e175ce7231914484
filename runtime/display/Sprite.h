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

  /// Runs build() now unless it has run already (since the last rebuildWhenAdded). Safe from a
  /// listener, build() included: a build that asks for itself again does nothing.
  void ensureBuilt();
  /// Whether build() has run (since the last rebuildWhenAdded).
  bool isBuilt() const { return _buildDone; }

 protected:
  /// The first moment at which an armed build() runs by itself.
  enum class BuildOn {
    ADDED,           ///< this sprite is added to a parent (on the stage or not)
    ADDED_TO_STAGE,  ///< this sprite, or a container holding it, is added to the stage
  };
  /// Arms build() to run once, at the first `when` or the first ensureBuilt(), whichever comes
  /// first. Call it from the constructor: the listener it registers takes its turn among this sprite's
  /// own listeners of that event in the order they were added.
  void buildOnce(BuildOn when = BuildOn::ADDED_TO_STAGE);
  /// Forgets that build() ran and arms it again for the moment given to buildOnce, for content that
  /// is thrown away and made anew. The caller has already let go of what the last build made.
  void rebuildWhenAdded();
  /// Makes the sprite's content. Runs only through ensureBuilt (or the moment buildOnce armed), so an
  /// override never guards itself against a second call.
  virtual void build() {}

  void collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out) override;

 private:
  void onBuildEvent(Event& e);

  std::vector<std::shared_ptr<DisplayObject>> _children;
  BuildOn _buildOn = BuildOn::ADDED_TO_STAGE;
  bool _buildArmed = false;
  bool _buildDone = false;
};

}  // namespace rt
