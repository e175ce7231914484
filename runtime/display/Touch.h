#pragma once

#include <memory>

#include "runtime/display/Geometry.h"
#include "runtime/events/TouchPhase.h"

namespace rt {

class DisplayObject;

/// One finger (or the mouse). Positions are stage coordinates.
class Touch {
 public:
  explicit Touch(int id) : _id(id) {}

  int id() const { return _id; }
  TouchPhase phase() const { return _phase; }
  /// An ENDED touch that ended because the application went to the background.
  bool cancelled() const { return _cancelled; }
  float globalX() const { return _pos.x; }
  float globalY() const { return _pos.y; }
  float previousGlobalX() const { return _prev.x; }
  float previousGlobalY() const { return _prev.y; }
  /// Where the touch began, for tap-distance rules.
  float startGlobalX() const { return _start.x; }
  float startGlobalY() const { return _start.y; }
  /// The object the touch belongs to (hit where it began), or null once that object left the stage.
  DisplayObject* target() const { return _target.lock().get(); }
  /// Seconds on the frame clock when the phase last changed.
  double timestamp() const { return _timestamp; }

  /// The position in `space` (null: stage).
  Point getLocation(const DisplayObject* space) const;
  Point getPreviousLocation(const DisplayObject* space) const;
  Point getStartLocation(const DisplayObject* space) const;
  /// Current minus previous position, in `space`.
  Point getMovement(const DisplayObject* space) const;
  /// Whether the target is `obj` or inside it.
  bool isTouching(const DisplayObject* obj) const;

 private:
  friend class TouchProcessor;
  int _id;
  TouchPhase _phase = TouchPhase::BEGAN;
  bool _cancelled = false;
  Point _pos, _prev, _start;
  std::weak_ptr<DisplayObject> _target;
  double _timestamp = 0;
};

}  // namespace rt
