#pragma once
// The base of everything in the display tree. Held by std::shared_ptr (create with std::make_shared);
// the parent pointer is raw and the parent owns its children.
//
// Transform: translate(-pivot), then scale, then rotate (radians), then translate(x, y).
// Coordinates are stage pixels; a null target space means the root of the tree (the stage).

#include <memory>
#include <optional>

#include "runtime/display/BlendMode.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class Sprite;
class Stage;
class Painter;
class FragmentFilter;

class DisplayObject : public EventDispatcher {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
  float scaleX = 1, scaleY = 1;
  /// Radians, clockwise on screen (y points down).
  float rotation = 0;
  /// 0 (invisible but still hit by touches) to 1.
  float alpha = 1;
  /// Hidden objects are neither drawn nor hit.
  bool visible = true;
  /// False hides this object and its whole subtree from touches.
  bool touchable = true;
  std::string name;
  BlendMode blendMode = BlendMode::AUTO;
  /// Applied by the renderer; shared so one filter can serve several objects.
  std::shared_ptr<FragmentFilter> filter;
  /// Drawn by the renderer as a stencil, positioned in this object's local space. Not part of the tree.
  std::shared_ptr<DisplayObject> mask;

  void setScale(float s) { scaleX = scaleY = s; }
  /// How centrePivot rounds the pivot.
  enum class PivotRounding {
    EXACT,        ///< the exact centre, half pixels included
    WHOLE_PIXEL,  ///< rounded down to whole pixels, so a picture of odd size stays on the pixel grid
  };
  /// Puts the pivot at the centre of this object's bounds in its own (unscaled) space, so x and y then
  /// say where its centre stands. Takes the bounds as they are: call it once the content is in place.
  void centrePivot(PivotRounding rounding = PivotRounding::EXACT);
  /// The container holding this object, or null.
  Sprite* parent() const { return _parent; }
  /// The topmost ancestor (this object when it has no parent).
  DisplayObject* root();
  /// The stage this object is on, or null when its root is not a Stage.
  Stage* stage();
  /// This object as a shared_ptr (it must be owned by one).
  std::shared_ptr<DisplayObject> shared() {
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
  }
  /// A shared_ptr that keeps this object alive when it is shared-owned, and merely points to it
  /// otherwise (an object on the stack, as tests make them).
  std::shared_ptr<DisplayObject> keepAlive();

  /// Removes this object from its parent (it stays alive while anyone holds it). Safe from its own
  /// listener. `dispose` disposes it after removing.
  void removeFromParent(bool dispose = false);

  /// Maps local coordinates of this object into `targetSpace` (null: the root).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  /// The matrix from local space to the parent's space.
  Matrix transformationMatrix() const;
  /// Bounds in `targetSpace` (null: the root). A container's bounds are its children's.
  virtual Rect getBounds(const DisplayObject* targetSpace) const;
  /// Bounds in the object's own unscaled space. Leaves give their size at (0, 0).
  virtual Rect localBounds() const { return {}; }
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  /// Width and height in the parent's space (scale and rotation included). Setting one changes the scale.
  float width() const;
  float height() const;
  void setWidth(float w);
  void setHeight(float h);

  /// The topmost visible, touchable object at `local` (this object's space), or null. Clip rectangles and
  /// masks limit what is hit; alpha does not.
  virtual DisplayObject* hitTest(Point local);
  /// Whether `local` lies within this object's own bounds, ignoring visible and touchable.
  bool containsPoint(Point local) const { return getBounds(this).contains(local); }
  /// Whether the bounds of this object and `other` overlap in stage space.
  bool intersects(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
  }

  /// Describes this object to the painter, in its unscaled local space.
  virtual void draw(Painter& painter) const;

  /// Drops listeners and ends this object's tweens and delayed calls. Containers dispose their children.
  /// Does not remove the object from its parent. Safe from the object's own listener.
  virtual void dispose();
  bool isDisposed() const { return _disposed; }

  EventDispatcher* bubbleParent() const override;
  /// x, y, pivotX, pivotY, scaleX, scaleY, scale, rotation, alpha, width, height, then defined ones.
  std::optional<FloatProperty> findProperty(std::string_view name) override;

  /// Sends `event` to this object and every object in its subtree (no bubbling), each kept alive while
  /// it is called. The set of receivers is fixed before the first call.
  void broadcastEvent(Event& event);
  /// Every object of this subtree (this one first, in drawing order) that listens for `type`.
  std::vector<std::shared_ptr<DisplayObject>> listenersInSubtree(const std::string& type);

 protected:
  friend class Sprite;
  /// Adds every object of the subtree that listens for `type` (this one first) to `out`.
  virtual void collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out);
  void setParent(Sprite* p) { _parent = p; }
  /// Whether `local` lies inside the mask's bounds (true without a mask). A mask outside the tree is
  /// placed in this object's space.
  bool maskAllows(Point local) const;

 private:
  Sprite* _parent = nullptr;
  bool _disposed = false;
};

}  // namespace rt
