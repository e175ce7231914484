#pragma once
// A body of a PhysicsSpace, made and destroyed only by its space (which owns it). Positions are stage
// pixels, angles radians (clockwise on screen, as in the display tree), velocities pixels or radians a
// second. Shapes are attached to the body in its own frame (pixels, origin at the body's position).
//
// While the space is stepping (inside a contact report) the body may be read but not changed: the
// setters, shape changes and setInSpace throw std::logic_error then, because Box2D's world is locked.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include "runtime/display/Geometry.h"
class b2Body;
class b2Fixture;
namespace rt {
class DisplayObject;
class PhysicsSpace;
enum class BodyType { STATIC, DYNAMIC };
/// Names one shape of a body for removeShape. Never 0.
using ShapeId = std::uint32_t;
class PhysicsBody {
 public:
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();
  BodyType type() const { return _type; }
  Point position() const;
  void setPosition(Point px);
  float angle() const;
  void setAngle(float radians);
  Point velocity() const;
  void setVelocity(Point pxPerSecond);
  float angularVelocity() const;
  void setAngularVelocity(float radiansPerSecond);
  /// False keeps the body at its angle whatever pushes or spins it.
  void setRotates(bool rotates);
  bool rotates() const;
  /// Adds an axis-aligned rectangle given by its top-left corner and size in the body's frame.
  /// Throws std::invalid_argument for a side under 0.5 px.
  ShapeId addBox(Rect px);
  /// Adds a regular polygon of `sides` corners (3 to 8, Box2D's limit) at `radius` px from the body's
  /// centre, the first corner at `firstCornerAngle` from the body's x axis. Throws
  /// std::invalid_argument outside those sides or for a radius under 0.5 px.
  ShapeId addRegularPolygon(int sides, float radius, float firstCornerAngle = 0);
  /// Adds a convex polygon (corners in order, either winding). Polygons of more than 8 corners are
  /// split into a fan of pieces that Box2D accepts, all under the one id. Throws std::invalid_argument
  /// for fewer than 3 corners or a polygon with no area.
  ShapeId addConvexPolygon(const std::vector<Point>& corners);
  /// Removes one shape; unknown ids are ignored.
  void removeShape(ShapeId id);
  void removeShapes();
  int shapeCount() const { return static_cast<int>(_shapes.size()); }
  /// Whether the body takes part in the simulation. A body out of the space keeps its shapes, position
  /// and picture but neither moves nor collides.
  bool inSpace() const;
  void setInSpace(bool in);
  bool isAwake() const;
  void setAwake(bool awake);
  /// Kilograms (Box2D's own unit; densities are 1 kg per square metre).
  float mass() const;
  /// The picture this body carries. Held weakly: the display tree owns pictures, and a picture taken
  /// off the screen and dropped must not be kept alive (or moved) by the body it was on.
  void setPicture(std::weak_ptr<DisplayObject> picture) { _picture = std::move(picture); }
  std::shared_ptr<DisplayObject> picture() const { return _picture.lock(); }
  /// Moves the picture (when it is still alive) to the body's position and angle.
  void syncPicture() const;
  PhysicsSpace& space() const { return _space; }

 private:
  friend class PhysicsSpace;
  friend class PhysicsPivot;
  PhysicsBody(PhysicsSpace& space, BodyType type, b2Body* body);
  void checkUnlocked() const;
  ShapeId addFixtures(const std::vector<std::vector<Point>>& pieces);
  PhysicsSpace& _space;
  BodyType _type;
  b2Body* _body;
  std::unordered_map<ShapeId, std::vector<b2Fixture*>> _shapes;
  ShapeId _nextShape = 1;
  std::weak_ptr<DisplayObject> _picture;
  bool _doomed = false;  // destroyed from a contact report: goes after the step
};
}  // namespace rt
