#pragma once
// A 2D physics world on Box2D, in stage pixels and radians (metres only inside; see PhysicsUnits.h).
// It steps at a fixed 1/60 s: step(dt) adds the frame time handed in to an accumulator and runs as
// many fixed steps as it holds, so the result never depends on the frame rate and nothing reads a
// clock. The space owns its bodies and pivots; their pointers stay valid until destroyBody (or, for a
// body destroyed from a contact report, until that step ends) or the space's end.
//
// Drag: the world's linear and angular drag are Box2D's damping given to every dynamic body (a
// velocity v loses v * drag * dt a second, solved implicitly, so even large drags stay stable).
//
// Contact reports run inside a step, while Box2D's world is locked: from there bodies may be read and
// destroyed (destruction waits for the step's end), but creating bodies or changing shapes throws
// std::logic_error.
#include <exception>
#include <functional>
#include <memory>
#include <vector>
#include "runtime/display/Geometry.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsPivot.h"
class b2World;
class b2Body;
namespace rt {
class PhysicsSpace {
 public:
  static constexpr double STEP = 1.0 / 60;
  /// Steps one call may run; time beyond that (a long stall) is dropped, not replayed.
  static constexpr int MAX_STEPS = 8;
  static constexpr int VELOCITY_ITERATIONS = 8, POSITION_ITERATIONS = 3;
  /// `gravity` in pixels a second squared (y grows downward).
  explicit PhysicsSpace(Point gravity = {});
  ~PhysicsSpace();
  PhysicsSpace(const PhysicsSpace&) = delete;
  PhysicsSpace& operator=(const PhysicsSpace&) = delete;
  Point gravity() const;
  void setGravity(Point pxPerSecond2);
  /// Per second; applied to every dynamic body, present and future.
  float linearDrag() const { return _linearDrag; }
  float angularDrag() const { return _angularDrag; }
  void setLinearDrag(float drag);
  void setAngularDrag(float drag);
  /// A body without shapes at `position`, in the space. Throws std::logic_error during a step.
  PhysicsBody& createBody(BodyType type, Point position = {}, float angle = 0);
  /// Destroys the body with its shapes; a pivot holding it lets go. From a contact report the body
  /// leaves at the end of the step (it reports no further contacts). Unknown bodies are ignored.
  void destroyBody(PhysicsBody& body);
  /// A pivot between the world and a body, switched off. Lives as long as the space.
  PhysicsPivot& createPivot();
  /// Adds `dt` seconds (the frame time handed in; negative counts as 0) and runs the fixed steps due.
  /// Returns how many ran. Not re-entrant: calling it from a contact report throws std::logic_error.
  int step(double dt);
  /// Runs exactly one fixed step, whatever the accumulator holds.
  void stepOnce();
  bool isStepping() const { return _stepping; }
  /// Called once for each pair of shapes of two bodies that start touching, inside the step. An
  /// exception thrown by it leaves the step (and the step(dt) call) once the step has finished.
  using ContactReport = std::function<void(PhysicsBody&, PhysicsBody&)>;
  void setContactReport(ContactReport report) { _contactReport = std::move(report); }
  /// Every body, in creation order.
  std::vector<PhysicsBody*> bodies() const;
  /// The dynamic bodies in the space that are awake (moving or about to), in creation order.
  std::vector<PhysicsBody*> awakeBodies() const;
  /// Moves the picture of every awake body to its body. Sleeping bodies leave their pictures alone.
  void syncPictures() const;

 private:
  friend class PhysicsBody;
  friend class PhysicsPivot;
  class Contacts;
  void checkUnlocked(const char* what) const;
  void reportContact(b2Body* a, b2Body* b);
  void destroyNow(PhysicsBody& body);
  std::unique_ptr<b2World> _world;
  std::unique_ptr<Contacts> _contacts;
  b2Body* _ground = nullptr;
  std::vector<std::unique_ptr<PhysicsBody>> _bodies;
  std::vector<std::unique_ptr<PhysicsPivot>> _pivots;
  std::vector<PhysicsBody*> _doomed;
  ContactReport _contactReport;
  std::exception_ptr _reportError;
  float _linearDrag = 0, _angularDrag = 0;
  double _accumulator = 0;
  bool _stepping = false;
};
}  // namespace rt
