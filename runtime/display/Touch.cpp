/*
 * Converts a touch's stored stage positions into the space of a given object, and tests whether
 * its target lies within a given subtree.
 */
#include "runtime/display/Touch.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"

namespace rt {
namespace {
Point toSpace(Point global, const DisplayObject* space) {
  return space ? space->globalToLocal(global) : global;
}
}  // namespace

Point Touch::getLocation(const DisplayObject* space) const {
  return toSpace(_pos, space);
}
Point Touch::getPreviousLocation(const DisplayObject* space) const {
  return toSpace(_prev, space);
}
Point Touch::getStartLocation(const DisplayObject* space) const {
  return toSpace(_start, space);
}

Point Touch::getMovement(const DisplayObject* space) const {
  // Both points go through the transform `space` has now, so moving `space` between two samples
  // does not itself count as finger movement.
  return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject* obj) const {
  if (!obj) return false;
  auto t = _target.lock();
  for (const DisplayObject* o = t.get(); o; o = o->parent()) {
    if (o == obj) return true;
  }
  return false;
}

}  // namespace rt
