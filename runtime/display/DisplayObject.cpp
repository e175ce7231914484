/*
 * Places objects in a tree and answers where they are, how large they are, what a touch hits and
 * who listens. transformationMatrix gives one object's step into its parent's space;
 * getTransformationMatrix chains these steps, and bounds, point conversion and sizes build on it.
 * No matrix is cached, so each answer follows the public fields as they are at the call.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>

#include "runtime/display/Painter.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace rt {

DisplayObject::~DisplayObject() = default;

DisplayObject* DisplayObject::root() {
  DisplayObject* r = this;
  while (r->_parent) r = r->_parent;
  return r;
}

std::shared_ptr<DisplayObject> DisplayObject::keepAlive() {
  if (auto owned = weak_from_this().lock()) return std::static_pointer_cast<DisplayObject>(owned);
  // An aliasing pointer with an empty owner: it points here but controls no lifetime, so nothing
  // is deleted when it goes.
  return std::shared_ptr<DisplayObject>(std::shared_ptr<void>(), this);
}

Stage* DisplayObject::stage() {
  return dynamic_cast<Stage*>(root());
}

void DisplayObject::removeFromParent(bool dispose) {
  if (_parent) {
    _parent->removeChild(this, dispose);
  } else if (dispose) {
    this->dispose();
  }
}

// The rightmost factor acts first. With pivotX 10, scaleX 2, x 100 and no rotation, local x = 15
// becomes 5, then 10, then 110.
Matrix DisplayObject::transformationMatrix() const {
  Matrix m = Matrix::scaling(scaleX, scaleY) * Matrix::translation(-pivotX, -pivotY);
  if (rotation != 0) m = Matrix::rotationOf(rotation) * m;
  return Matrix::translation(x, y) * m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  if (targetSpace == _parent && _parent) return transformationMatrix();
  // Up to the root from both sides; the target's path is undone.
  Matrix toRoot;
  for (const DisplayObject* o = this; o; o = o->_parent) {
    // Meeting the target on the way up means it is an ancestor, so the steps gathered so far
    // already end in its space.
    if (o == targetSpace) return toRoot;
    toRoot = o->transformationMatrix() * toRoot;
  }
  // The root's own transform is included, so for a parentless object this equals
  // transformationMatrix.
  if (!targetSpace) return toRoot;
  Matrix targetToRoot;
  for (const DisplayObject* o = targetSpace; o; o = o->_parent) {
    targetToRoot = o->transformationMatrix() * targetToRoot;
  }
  // For siblings at x = 30 and x = 100, the first one's origin lands at 30 - 100 = -70 in the
  // second. A target scaled to 0 has no inverse; inverted() then gives zeros and every point maps
  // to (0, 0).
  return targetToRoot.inverted() * toRoot;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect(localBounds());
}

Point DisplayObject::localToGlobal(Point local) const {
  return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
  return getTransformationMatrix(nullptr).inverted().transform(global);
}

void DisplayObject::centrePivot(PivotRounding rounding) {
  const Rect own = getBounds(this);
  pivotX = own.x + own.width / 2;
  pivotY = own.y + own.height / 2;
  // A centre at 7.5 becomes 7, and one at -7.5 becomes -8, as floor goes down and not towards
  // zero.
  if (rounding == PivotRounding::WHOLE_PIXEL) pivotX = std::floor(pivotX), pivotY = std::floor(pivotY);
}

float DisplayObject::width() const {
  return getBounds(_parent).width;
}
float DisplayObject::height() const {
  return getBounds(_parent).height;
}

void DisplayObject::setWidth(float w) {
  // Relative to the unscaled size, so rotation keeps its share.
  scaleX = 1;
  // Measured at scale 1: an object 50 wide that is set to 100 gets scaleX 2. One without width
  // keeps scale 1, which avoids dividing by zero. An earlier negative scaleX is lost, so mirroring
  // has to be set again afterwards.
  float actual = width();
  if (actual != 0) scaleX = w / actual;
}

void DisplayObject::setHeight(float h) {
  scaleY = 1;
  float actual = height();
  if (actual != 0) scaleY = h / actual;
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (!maskAllows(local)) return nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

bool DisplayObject::maskAllows(Point local) const {
  if (!mask) return true;
  // A parentless mask's root space is the space it is placed in: this object's.
  return (mask->parent() ? mask->getBounds(this) : mask->getBounds(nullptr)).contains(local);
}

void DisplayObject::draw(Painter&) const {}

void DisplayObject::dispose() {
  _disposed = true;
  removeEventListeners();
  resetLifeToken();
}

EventDispatcher* DisplayObject::bubbleParent() const {
  return _parent;
}

std::optional<FloatProperty> DisplayObject::findProperty(std::string_view property) {
  // The accessors refer to the member itself and not to a copy, so they must not be used after
  // this object is gone.
  auto field = [](float& f) { return FloatProperty{[&f] { return f; }, [&f](float v) { f = v; }}; };
  if (property == "x") return field(x);
  if (property == "y") return field(y);
  if (property == "pivotX") return field(pivotX);
  if (property == "pivotY") return field(pivotY);
  if (property == "scaleX") return field(scaleX);
  if (property == "scaleY") return field(scaleY);
  if (property == "rotation") return field(rotation);
  if (property == "alpha") return field(alpha);
  // Reading takes scaleX alone while writing sets both axes, so unequal scales become equal at the
  // first write.
  if (property == "scale") return FloatProperty{[this] { return scaleX; }, [this](float v) { setScale(v); }};
  if (property == "width") return FloatProperty{[this] { return width(); }, [this](float v) { setWidth(v); }};
  if (property == "height")
    return FloatProperty{[this] { return height(); }, [this](float v) { setHeight(v); }};
  return EventDispatcher::findProperty(property);
}

void DisplayObject::collectListeners(const std::string& type,
                                     std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (hasEventListener(type)) out.push_back(keepAlive());
}

std::vector<std::shared_ptr<DisplayObject>> DisplayObject::listenersInSubtree(const std::string& type) {
  std::vector<std::shared_ptr<DisplayObject>> out;
  collectListeners(type, out);
  return out;
}

void DisplayObject::broadcastEvent(Event& event) {
  std::vector<std::shared_ptr<DisplayObject>> receivers;
  collectListeners(event.type(), receivers);
  // An object that an earlier listener takes out of the tree is still called, and one added
  // meanwhile is not.
  for (auto& r : receivers) r->dispatchHere(event);
}

}  // namespace rt
