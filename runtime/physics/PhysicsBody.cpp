/*
 * Wraps one Box2D body so callers work in pixels while the simulation works in metres. Getters
 * convert on the way out and setters on the way in, and changes to motion or shapes first ask the
 * space whether a step is running. The three add methods check their input and reduce it to convex
 * pieces, which addFixtures turns into fixtures filed under one id; removal uses that id to find
 * them again. syncPicture copies the resulting position and angle to the display tree.
 */
#include "runtime/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "runtime/display/DisplayObject.h"
#include "runtime/physics/PhysicsSpace.h"
#include "runtime/physics/PhysicsUnits.h"

namespace rt {

using physics::toMetres;
using physics::toPixels;

namespace {
constexpr float MIN_SIZE_PX = 0.5f;
// Twice the smallest area, in square pixels, of a polygon Box2D reliably turns into a hull (it welds
// corners closer than a quarter of a centimetre and asserts on what is left of a sliver).
constexpr float MIN_AREA2 = 2 * MIN_SIZE_PX * MIN_SIZE_PX;

b2Vec2 metres(Point p) {
  return {toMetres(p.x), toMetres(p.y)};
}

// Shoelace sum: twice the area, positive or negative by winding, so callers take the absolute
// value. Corners (0,0), (2,0), (2,1), (0,1) add 0 + 2 + 2 + 0 = 4 for an area of 2.
float area2(const std::vector<Point>& c) {
  float a = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const Point p = c[i], q = c[(i + 1) % c.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}
}  // namespace

PhysicsBody::PhysicsBody(PhysicsSpace& space, BodyType type, b2Body* body)
    : _space(space), _type(type), _body(body) {}

// Does not touch the Box2D body: the space destroys that, either in destroyNow or together with
// its world.
PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::checkUnlocked() const {
  _space.checkUnlocked("changing a body");
}

Point PhysicsBody::position() const {
  const b2Vec2 p = _body->GetPosition();
  return {toPixels(p.x), toPixels(p.y)};
}

void PhysicsBody::setPosition(Point px) {
  checkUnlocked();
  _body->SetTransform(metres(px), _body->GetAngle());
  // SetTransform does not wake a body, so one asleep would hang at its new place, and syncPictures
  // would skip it.
  _body->SetAwake(true);
}

float PhysicsBody::angle() const {
  return _body->GetAngle();
}

void PhysicsBody::setAngle(float radians) {
  checkUnlocked();
  _body->SetTransform(_body->GetPosition(), radians);
  _body->SetAwake(true);
}

Point PhysicsBody::velocity() const {
  const b2Vec2 v = _body->GetLinearVelocity();
  return {toPixels(v.x), toPixels(v.y)};
}

void PhysicsBody::setVelocity(Point v) {
  checkUnlocked();
  _body->SetLinearVelocity(metres(v));
}

float PhysicsBody::angularVelocity() const {
  return _body->GetAngularVelocity();
}

void PhysicsBody::setAngularVelocity(float w) {
  checkUnlocked();
  // Box2D would keep turning a fixed-rotation body at a spin given by hand.
  _body->SetAngularVelocity(_body->IsFixedRotation() ? 0 : w);
}

void PhysicsBody::setRotates(bool rotates) {
  checkUnlocked();
  // Box2D also zeroes the spin and recomputes the mass data here.
  _body->SetFixedRotation(!rotates);
}

bool PhysicsBody::rotates() const {
  return !_body->IsFixedRotation();
}

ShapeId PhysicsBody::addBox(Rect r) {
  // Written as a negated >= so that NaN sides are refused too.
  if (!(r.width >= MIN_SIZE_PX && r.height >= MIN_SIZE_PX)) throw std::invalid_argument("box too small");
  return addFixtures(
      {{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}});
}

ShapeId PhysicsBody::addRegularPolygon(int sides, float radius, float firstCornerAngle) {
  if (sides < 3 || sides > b2_maxPolygonVertices)
    throw std::invalid_argument("a regular polygon has 3 to 8 sides");
  if (!(radius >= MIN_SIZE_PX)) throw std::invalid_argument("polygon radius too small");
  std::vector<Point> corners;
  for (int i = 0; i < sides; ++i) {
    const float a =
        firstCornerAngle + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    corners.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return addFixtures({corners});
}

ShapeId PhysicsBody::addConvexPolygon(const std::vector<Point>& corners) {
  if (corners.size() < 3) throw std::invalid_argument("a polygon needs 3 corners");
  if (!(std::abs(area2(corners)) >= MIN_AREA2)) throw std::invalid_argument("polygon without area");
  if (corners.size() <= static_cast<size_t>(b2_maxPolygonVertices)) return addFixtures({corners});
  // A fan from the first corner: each piece shares its first and last corners with its neighbours.
  std::vector<std::vector<Point>> pieces;
  // Corner 0 plus step + 1 = 7 others fill Box2D's limit of 8. With 10 corners the first piece is
  // 0 and 1 to 7, the second 0 and 7 to 9.
  const size_t step = b2_maxPolygonVertices - 2;
  for (size_t start = 1; start + 1 < corners.size(); start += step) {
    std::vector<Point> piece{corners[0]};
    for (size_t i = start; i < corners.size() && i <= start + step; ++i) piece.push_back(corners[i]);
    // A sliver of a nearly straight run of corners adds nothing and would be refused.
    if (piece.size() >= 3 && std::abs(area2(piece)) >= MIN_AREA2) pieces.push_back(std::move(piece));
  }
  return addFixtures(pieces);
}

// Pieces must have 3 to 8 corners, which the callers see to: v has room for no more.
ShapeId PhysicsBody::addFixtures(const std::vector<std::vector<Point>>& pieces) {
  checkUnlocked();
  std::vector<b2Fixture*> fixtures;
  for (auto& piece : pieces) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) v[i] = metres(piece[i]);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(piece.size()));
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    // CreateFixture copies the shape, so the local one may go out of scope, and updates the body's
    // mass at once.
    fixtures.push_back(_body->CreateFixture(&def));
  }
  const ShapeId id = _nextShape++;
  _shapes.emplace(id, std::move(fixtures));
  return id;
}

void PhysicsBody::removeShape(ShapeId id) {
  checkUnlocked();
  auto it = _shapes.find(id);
  if (it == _shapes.end()) return;
  // This frees the fixture, so the pointers kept in the map are dead until the entry is erased
  // below.
  for (b2Fixture* f : it->second) _body->DestroyFixture(f);
  _shapes.erase(it);
}

void PhysicsBody::removeShapes() {
  checkUnlocked();
  for (auto& [id, fixtures] : _shapes) {
    for (b2Fixture* f : fixtures) _body->DestroyFixture(f);
  }
  _shapes.clear();
}

bool PhysicsBody::inSpace() const {
  return _body->IsEnabled();
}

void PhysicsBody::setInSpace(bool in) {
  checkUnlocked();
  _body->SetEnabled(in);
}

bool PhysicsBody::isAwake() const {
  return _body->IsAwake();
}

void PhysicsBody::setAwake(bool awake) {
  _body->SetAwake(awake);
}

float PhysicsBody::mass() const {
  return _body->GetMass();
}

void PhysicsBody::syncPicture() const {
  // Holding the lock keeps the picture alive while its fields are written.
  auto pic = _picture.lock();
  if (!pic) return;
  const Point p = position();
  pic->x = p.x;
  pic->y = p.y;
  pic->rotation = angle();
}

}  // namespace rt
