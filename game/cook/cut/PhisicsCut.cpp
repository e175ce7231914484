#include "game/cook/cut/PhisicsCut.h"

#include <algorithm>

#include "game/Platform.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace game {

PhisicsCut::PhisicsCut() {
  buildOnce();
}

// The pending release is owned by the layer, so the juggler drops it with the layer.
PhisicsCut::~PhisicsCut() = default;

void PhisicsCut::build() {
  _space = std::make_unique<rt::PhysicsSpace>(rt::Point{0, GRAVITY});
  _space->setLinearDrag(WORLD_DRAG);
  _space->setAngularDrag(WORLD_DRAG);
  rt::PhysicsBody& wall = _space->createBody(rt::BodyType::STATIC);
  for (const Wall& w : walls(rt::Stage::WIDTH, rt::Stage::HEIGHT))
    wall.addBox({w.left, w.top, w.width, w.height});
  _joint = &_space->createPivot();
  for (int i = 0; i < RING_SIZE; ++i) {
    rt::PhysicsBody& body = _space->createBody(rt::BodyType::DYNAMIC);
    body.setInSpace(false);
    _ring.push_back(&body);
  }
  visible = false;
}

void PhisicsCut::init(std::shared_ptr<rt::Texture> texture, int radius, int atX, int atY, double angle,
                      bool rotate) {
  if (!_space) return;
  visible = true;
  rt::PhysicsBody& body = *_ring.front();
  _ring.pop_front();
  _ring.push_back(&body);
  clearPiece(body);

  const double r1 = rt::random(), r2 = rt::random();
  body.setPosition(spawnPoint(atX + SPREAD_X * r1, atY + SPREAD_Y * r2, std::max(radius, 1)));
  body.setAngle(static_cast<float>(angle));
  // A body back from an earlier piece must not bring that piece's motion along.
  body.setVelocity({});
  body.setRotates(true);
  body.setAngularVelocity(0);
  // Box2D cannot make a hexagon of no size: a degenerate radius still gives the piece a body.
  body.addRegularPolygon(HEXAGON_SIDES, static_cast<float>(std::max(radius, 1)));
  body.setInSpace(true);
  body.setRotates(rotate);

  auto picture = std::make_shared<rt::Image>(texture);
  picture->pivotX = picture->localBounds().width / 2;
  picture->pivotY = picture->localBounds().height / 2;
  picture->rotation = static_cast<float>(angle);
  picture->touchable = false;
  body.setPicture(picture);
  body.syncPicture();
  addChild(picture);

  _joint->attach(body, {0, 0}, body.position());
  _joint->setEnabled(true);
  rt::Juggler& juggler = platform().app->juggler();
  if (_release) juggler.cancel(_release);
  _release = juggler.delayedCall(this, HOLD_TIME, [this] {
    _release = 0;
    _joint->setEnabled(false);
  });

  if (!_running) {
    _running = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &PhisicsCut::onEnterFrame);
  }
}

rt::Point PhisicsCut::spawnPoint(double x, double y, int radius) {
  // A piece whose centre starts in or beyond a wall is pushed out on the far side, and the joint then
  // holds it there: start every piece with its hexagon inside the walls.
  auto inside = [radius](double v, float size) {
    const double r = std::min<double>(radius, size / 2);
    return static_cast<float>(std::clamp(v, r, size - r));
  };
  return {inside(x, rt::Stage::WIDTH), inside(y, rt::Stage::HEIGHT)};
}

void PhisicsCut::onEnterFrame() {
  // One display frame's time: the pieces move at the same pace whatever the frame actually took.
  _space->step(rt::App::FRAME_TIME);
  _space->syncPictures();
}

void PhisicsCut::clearPiece(rt::PhysicsBody& body) {
  body.removeShapes();
  body.setInSpace(false);
  if (auto picture = body.picture()) removeChild(picture);
  body.setPicture({});
}

void PhisicsCut::destroy() {
  visible = false;
  for (rt::PhysicsBody* body : _ring) clearPiece(*body);
  if (_running) {
    _running = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PhisicsCut::onEnterFrame);
  }
}

}  // namespace game
