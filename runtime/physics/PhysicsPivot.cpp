/*
 * Manages the Box2D mouse joint behind a pivot. attach and setEnabled record what is wanted and
 * then call rebuild, which removes the old joint and makes a new one if the pivot is both enabled
 * and aimed at a body.
 */
#include "runtime/physics/PhysicsPivot.h"

#include <box2d/box2d.h>

#include <stdexcept>

#include "runtime/physics/PhysicsSpace.h"
#include "runtime/physics/PhysicsUnits.h"

namespace rt {

using physics::toMetres;

PhysicsPivot::~PhysicsPivot() {
  drop();
}

void PhysicsPivot::attach(PhysicsBody& body, Point bodyAnchor, Point worldAnchor) {
  // All checks come before drop, so a refused call leaves the present hold as it was.
  if (&body.space() != &_space) throw std::invalid_argument("a pivot holds bodies of its own space only");
  if (body.type() != BodyType::DYNAMIC) throw std::invalid_argument("a pivot holds dynamic bodies only");
  _space.checkUnlocked("aiming a pivot");
  drop();
  _target = &body;
  _bodyAnchor = bodyAnchor;
  _worldAnchor = worldAnchor;
  rebuild();
}

void PhysicsPivot::setEnabled(bool on) {
  _space.checkUnlocked("switching a pivot");
  _enabled = on;
  rebuild();
}

void PhysicsPivot::rebuild() {
  if (_joint) {
    _space._world->DestroyJoint(_joint);
    _joint = nullptr;
  }
  if (!_enabled || !_target) return;
  b2Body* body = _target->_body;
  b2MouseJointDef def;
  def.bodyA = _space._ground;
  def.bodyB = body;
  // Box2D takes the body's anchor from the first target, then pulls it toward later ones.
  def.target = body->GetWorldPoint(b2Vec2(toMetres(_bodyAnchor.x), toMetres(_bodyAnchor.y)));
  // The mass is read now, so shapes added later change the cap only at the next rebuild; 2 kg
  // gives 1000 * 2 * 9.8 = 19600 N.
  def.maxForce = MAX_FORCE_WEIGHTS * body->GetMass() * 9.8f;
  b2LinearStiffness(def.stiffness, def.damping, FREQUENCY_HZ, DAMPING_RATIO, def.bodyA, def.bodyB);
  _joint = static_cast<b2MouseJoint*>(_space._world->CreateJoint(&def));
  _joint->SetTarget(b2Vec2(toMetres(_worldAnchor.x), toMetres(_worldAnchor.y)));
  body->SetAwake(true);
}

void PhysicsPivot::drop() {
  if (_joint) _space._world->DestroyJoint(_joint);
  _joint = nullptr;
  _target = nullptr;
}

}  // namespace rt
