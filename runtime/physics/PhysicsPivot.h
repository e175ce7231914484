#pragma once
// A soft pivot between the space's fixed world body and one dynamic body: it pulls a point of the body
// (its anchor, pixels in the body's frame) toward a point of the world (pixels), like a spring with
// damping. Built on Box2D's mouse joint, which is soft by nature and can be created, re-aimed and
// dropped freely; a revolute joint would be stiff and would need a second body to anchor. The pull is
// capped at a multiple of the body's weight under 1 g, so a held body yields to walls instead of
// tunnelling through them. Owned by its space; switching on and off must happen outside a step.
#include "runtime/display/Geometry.h"
class b2MouseJoint;
namespace rt {
class PhysicsBody;
class PhysicsSpace;
class PhysicsPivot {
 public:
  /// Spring frequency and damping ratio of the pull, and its cap in multiples of the body's weight.
  static constexpr float FREQUENCY_HZ = 5, DAMPING_RATIO = 0.7f, MAX_FORCE_WEIGHTS = 1000;
  PhysicsPivot(const PhysicsPivot&) = delete;
  PhysicsPivot& operator=(const PhysicsPivot&) = delete;
  ~PhysicsPivot();
  /// Aims the pivot at `body` (dynamic, of the same space); takes effect at once when switched on.
  void attach(PhysicsBody& body, Point bodyAnchor, Point worldAnchor);
  /// Switching on without a body does nothing until attach.
  void setEnabled(bool on);
  bool enabled() const { return _enabled; }
  /// The body held, or null (also after that body was destroyed).
  PhysicsBody* body() const { return _target; }
  Point worldAnchor() const { return _worldAnchor; }
  Point bodyAnchor() const { return _bodyAnchor; }

 private:
  friend class PhysicsSpace;
  explicit PhysicsPivot(PhysicsSpace& space) : _space(space) {}
  void rebuild();
  void drop();
  PhysicsSpace& _space;
  PhysicsBody* _target = nullptr;
  Point _bodyAnchor, _worldAnchor;
  bool _enabled = false;
  b2MouseJoint* _joint = nullptr;
};
}  // namespace rt
