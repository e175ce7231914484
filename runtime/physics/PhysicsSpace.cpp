/*
 * Runs the Box2D world in fixed steps and guards it while it is locked. step turns frame time into
 * calls of stepOnce; during each, Box2D reports new contacts through the listener to
 * reportContact, which passes the wrapped bodies to the caller's function. Bodies destroyed and
 * errors thrown in there are held back, and stepOnce deals with them once the world is unlocked,
 * bodies first.
 */
#include "runtime/physics/PhysicsSpace.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/physics/PhysicsUnits.h"

namespace rt {

using physics::toMetres;
using physics::toPixels;

class PhysicsSpace::Contacts : public b2ContactListener {
 public:
  explicit Contacts(PhysicsSpace& space) : _space(space) {}
  void BeginContact(b2Contact* contact) override {
    _space.reportContact(contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody());
  }

 private:
  PhysicsSpace& _space;
};

PhysicsSpace::PhysicsSpace(Point gravity)
    : _world(std::make_unique<b2World>(b2Vec2(toMetres(gravity.x), toMetres(gravity.y)))),
      _contacts(std::make_unique<Contacts>(*this)) {
  _world->SetContactListener(_contacts.get());
  b2BodyDef def;
  // A shapeless static body that serves as the fixed end of every pivot's joint.
  _ground = _world->CreateBody(&def);
}

PhysicsSpace::~PhysicsSpace() {
  // Pivots and bodies hold raw Box2D pointers: let them go before the world frees what they point to.
  _pivots.clear();
  _bodies.clear();
  // The listener is a member declared after the world and so is destroyed before it.
  _world->SetContactListener(nullptr);
}

Point PhysicsSpace::gravity() const {
  const b2Vec2 g = _world->GetGravity();
  return {toPixels(g.x), toPixels(g.y)};
}

void PhysicsSpace::setGravity(Point g) {
  _world->SetGravity(b2Vec2(toMetres(g.x), toMetres(g.y)));
}

void PhysicsSpace::setLinearDrag(float drag) {
  _linearDrag = std::max(0.0f, drag);
  // Only existing bodies are reached here; createBody gives the stored value to later ones.
  for (auto& b : _bodies) b->_body->SetLinearDamping(_linearDrag);
}

void PhysicsSpace::setAngularDrag(float drag) {
  _angularDrag = std::max(0.0f, drag);
  for (auto& b : _bodies) b->_body->SetAngularDamping(_angularDrag);
}

void PhysicsSpace::checkUnlocked(const char* what) const {
  if (_stepping || _world->IsLocked()) throw std::logic_error(std::string(what) + " during a physics step");
}

PhysicsBody& PhysicsSpace::createBody(BodyType type, Point position, float angle) {
  checkUnlocked("creating a body");
  b2BodyDef def;
  def.type = type == BodyType::DYNAMIC ? b2_dynamicBody : b2_staticBody;
  def.position.Set(toMetres(position.x), toMetres(position.y));
  def.angle = angle;
  def.linearDamping = _linearDrag;
  def.angularDamping = _angularDrag;
  b2Body* raw = _world->CreateBody(&def);
  auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, type, raw));
  // reportContact gets from the Box2D body to its wrapper through this address, which stays valid
  // as _bodies grows because the vector moves only the unique_ptrs.
  raw->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());
  _bodies.push_back(std::move(body));
  return *_bodies.back();
}

void PhysicsSpace::destroyBody(PhysicsBody& body) {
  auto it = std::find_if(_bodies.begin(), _bodies.end(), [&](auto& b) { return b.get() == &body; });
  if (it == _bodies.end() || body._doomed) return;
  if (_stepping) {
    body._doomed = true;
    _doomed.push_back(&body);
    return;
  }
  destroyNow(body);
}

void PhysicsSpace::destroyNow(PhysicsBody& body) {
  // Destroying a Box2D body also destroys its joints, so pivots must drop theirs first or be left
  // with a dangling pointer.
  for (auto& p : _pivots) {
    if (p->_target == &body) p->drop();
  }
  _world->DestroyBody(body._body);
  body._body = nullptr;
  // This deletes the PhysicsBody itself; the reference is dead afterwards.
  std::erase_if(_bodies, [&](auto& b) { return b.get() == &body; });
}

PhysicsPivot& PhysicsSpace::createPivot() {
  _pivots.push_back(std::unique_ptr<PhysicsPivot>(new PhysicsPivot(*this)));
  return *_pivots.back();
}

int PhysicsSpace::step(double dt) {
  if (_stepping) throw std::logic_error("stepping a physics space from its own step");
  if (dt > 0) _accumulator += dt;
  // Frame times of exactly 1/60 s must give one step each, not one short now and then.
  constexpr double SLACK = 1e-9;
  int steps = 0;
  // A dt of 0.04 s from an empty accumulator runs two steps and leaves about 0.0067 s for the next
  // call.
  while (_accumulator + SLACK >= STEP && steps < MAX_STEPS) {
    // Taken out first, so a step whose report throws is not run again.
    _accumulator = std::max(0.0, _accumulator - STEP);
    ++steps;
    stepOnce();
  }
  // After 8 steps at most one more stays due: a stall of 1 s holds 60, runs 8 and has the other 52
  // cut to 1.
  if (steps == MAX_STEPS) _accumulator = std::min(_accumulator, STEP);
  return steps;
}

void PhysicsSpace::stepOnce() {
  if (_stepping) throw std::logic_error("stepping a physics space from its own step");
  _stepping = true;
  _world->Step(static_cast<float>(STEP), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  _stepping = false;
  auto doomed = std::move(_doomed);
  _doomed.clear();
  for (PhysicsBody* b : doomed) destroyNow(*b);
  // Rethrown last, when the flag is cleared and the doomed bodies are gone. The exchange empties
  // the slot, so the next step does not throw the same error again.
  if (_reportError) std::rethrow_exception(std::exchange(_reportError, nullptr));
}

void PhysicsSpace::reportContact(b2Body* a, b2Body* b) {
  if (!_contactReport) return;
  auto* bodyA = reinterpret_cast<PhysicsBody*>(a->GetUserData().pointer);
  auto* bodyB = reinterpret_cast<PhysicsBody*>(b->GetUserData().pointer);
  if (!bodyA || !bodyB || bodyA->_doomed || bodyB->_doomed) return;
  // Box2D is not exception-safe: a throw out of its step would leave the world locked for good. The
  // first error of a step is kept and rethrown once the step is over; later reports still run.
  try {
    _contactReport(*bodyA, *bodyB);
  } catch (...) {
    if (!_reportError) _reportError = std::current_exception();
  }
}

// A snapshot: bodies may be created or destroyed while it is walked, but pointers to destroyed
// ones go stale.
std::vector<PhysicsBody*> PhysicsSpace::bodies() const {
  std::vector<PhysicsBody*> out;
  out.reserve(_bodies.size());
  for (auto& b : _bodies) out.push_back(b.get());
  return out;
}

std::vector<PhysicsBody*> PhysicsSpace::awakeBodies() const {
  std::vector<PhysicsBody*> out;
  for (auto& b : _bodies) {
    if (b->_type == BodyType::DYNAMIC && b->inSpace() && b->isAwake()) out.push_back(b.get());
  }
  return out;
}

void PhysicsSpace::syncPictures() const {
  for (PhysicsBody* b : awakeBodies()) b->syncPicture();
}

}  // namespace rt
