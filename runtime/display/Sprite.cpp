/*
 * Keeps an ordered list of children and carries bounds, hits, drawing, disposal and listener
 * collection down through it. Adding links the child before any event is sent, while removal sends
 * its events first and unlinks afterwards, so listeners find the child attached either way.
 * Because those listeners may change the tree, parent, stage and position are checked again after
 * dispatching. Separately, two flags and a listener let build() run once, from an event or from
 * ensureBuilt().
 */
#include "runtime/display/Sprite.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/display/Painter.h"
#include "runtime/display/Stage.h"

namespace rt {

Sprite::~Sprite() {
  for (auto& c : _children) c->setParent(nullptr);
}

std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) return child;
  // contains() walks up from this sprite, so it is true for the sprite itself and each of its
  // ancestors. Such a cycle would make the parent walks endless.
  if (auto* container = dynamic_cast<Sprite*>(child.get()); container && container->contains(this)) {
    throw std::invalid_argument("a container cannot be added inside itself");
  }
  // A child already here is only reordered, without events.
  if (child->parent() == this) {
    setChildIndex(child.get(), index);
    return child;
  }
  if (child->parent()) child->removeFromParent();
  // Clamped after the removal, whose listeners may have changed the length of this list.
  index = std::clamp(index, 0, numChildren());
  _children.insert(_children.begin() + index, child);
  child->setParent(this);
  child->dispatchEventWith(Event::ADDED, true);
  // An ADDED listener may have moved the child elsewhere, so its parent is checked again.
  if (stage() && child->parent() == this) {
    // An earlier receiver may take a later one off the stage (a sibling removed while building):
    // that one has had REMOVED_FROM_STAGE already and must not hear it was added.
    Event e(Event::ADDED_TO_STAGE);
    // The collected list holds shared pointers, which keep later receivers alive whatever earlier
    // ones do to the tree.
    for (auto& receiver : child->listenersInSubtree(Event::ADDED_TO_STAGE)) {
      if (receiver->stage()) receiver->dispatchHere(e);
    }
  }
  return child;
}

void Sprite::removeChild(const DisplayObject* child, bool dispose) {
  int index = getChildIndex(child);
  if (index >= 0) removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  std::shared_ptr<DisplayObject> child = _children[index];  // kept alive through the events
  child->dispatchEventWith(Event::REMOVED, true);
  if (Stage* s = stage()) {
    Event e(Event::REMOVED_FROM_STAGE);
    child->broadcastEvent(e);
    s->notifyLeaving(*child);
  }
  // A listener may have moved it already.
  auto it = std::find(_children.begin(), _children.end(), child);
  // Found by pointer because index may be stale after the events. If the child is gone from the
  // list, the parent it has now is left alone.
  if (it != _children.end()) {
    _children.erase(it);
    child->setParent(nullptr);
  }
  if (dispose) child->dispose();
  return child;
}

void Sprite::removeChildren(int begin, int end, bool dispose) {
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  // Each removal shifts the rest down, so the index stays at begin: with 5 children, (1, 3)
  // removes three times at 1 and leaves the old 0 and 4. The second condition ends the loop if
  // listeners shrink the list.
  for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

void Sprite::buildOnce(BuildOn when) {
  _buildOn = when;
  _buildArmed = true;
  // Once built, only the moment is remembered, for a later rebuildWhenAdded.
  if (_buildDone) return;
  addEventListener(when == BuildOn::ADDED ? Event::ADDED : Event::ADDED_TO_STAGE, this,
                   &Sprite::onBuildEvent);
}

void Sprite::rebuildWhenAdded() {
  // Must be cleared first, or buildOnce would return before registering the listener. A sprite
  // that was never armed then builds only through ensureBuilt.
  _buildDone = false;
  if (_buildArmed) buildOnce(_buildOn);
}

void Sprite::onBuildEvent(Event& e) {
  // ADDED bubbles: a child being added is not this sprite being added.
  if (_buildOn == BuildOn::ADDED && e.target() != this) return;
  ensureBuilt();
}

void Sprite::ensureBuilt() {
  if (_buildDone) return;
  // Set before build() runs, so a nested call returns at once.
  _buildDone = true;
  removeEventListener(Event::ADDED, this, &Sprite::onBuildEvent);
  removeEventListener(Event::ADDED_TO_STAGE, this, &Sprite::onBuildEvent);
  build();
}

void Sprite::setChildIndex(const DisplayObject* child, int index) {
  int old = getChildIndex(child);
  if (old < 0) return;
  auto keep = _children[old];
  _children.erase(_children.begin() + old);
  // The child is already out, so index is its final position: moving A to 2 in A, B, C gives B, C,
  // A.
  index = std::clamp(index, 0, numChildren());
  _children.insert(_children.begin() + index, std::move(keep));
}

void Sprite::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia >= 0 && ib >= 0) std::swap(_children[ia], _children[ib]);
}

int Sprite::getChildIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i) {
    if (_children[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return _children[index];
}

std::shared_ptr<DisplayObject> Sprite::getChildByName(std::string_view wanted) const {
  for (const auto& c : _children) {
    if (c->name == wanted) return c;
  }
  return nullptr;
}

bool Sprite::contains(const DisplayObject* obj) const {
  // Climbs the parents instead of searching the children, so the cost is the depth of obj; null
  // gives false.
  for (; obj; obj = obj->parent()) {
    if (obj == this) return true;
  }
  return false;
}

Rect Sprite::getBounds(const DisplayObject* targetSpace) const {
  Rect r;
  bool any = false;
  for (const auto& c : _children) {
    Rect b = c->getBounds(targetSpace);
    if (!any) {
      r = b;
      any = true;
    } else {
      // Union of both rectangles. One of zero size counts too, so an empty child container can
      // stretch the result to its origin.
      float l = std::min(r.x, b.x), t = std::min(r.y, b.y);
      r = {l, t, std::max(r.right(), b.right()) - l, std::max(r.bottom(), b.bottom()) - t};
    }
  }
  if (!any) {
    // An empty container is a point at its origin.
    Point p = getTransformationMatrix(targetSpace).transform({0, 0});
    return {p.x, p.y, 0, 0};
  }
  if (clipRect) {
    Rect clip = getTransformationMatrix(targetSpace).transformRect(*clipRect);
    r = r.intersection(clip);
  }
  return r;
}

DisplayObject* Sprite::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (clipRect && !clipRect->contains(local)) return nullptr;
  if (!maskAllows(local)) return nullptr;
  // Backwards, because later children are drawn on top and must win the hit.
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* c = _children[i].get();
    if (!c->visible || !c->touchable) continue;
    Point p = c->transformationMatrix().inverted().transform(local);
    if (DisplayObject* hit = c->hitTest(p)) return hit;
  }
  return nullptr;
}

void Sprite::draw(Painter& painter) const {
  for (const auto& c : _children) painter.drawChild(*c);
}

void Sprite::dispose() {
  // A copy, so that children may leave the list while they are being disposed.
  auto children = _children;
  for (auto& c : children) c->dispose();
  DisplayObject::dispose();
}

void Sprite::collectListeners(const std::string& type, std::vector<std::shared_ptr<DisplayObject>>& out) {
  DisplayObject::collectListeners(type, out);
  for (auto& c : _children) c->collectListeners(type, out);
}

}  // namespace rt
