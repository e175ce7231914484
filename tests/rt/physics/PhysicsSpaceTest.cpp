/*
 * Runs the physics wrapper over Box2D with real steps and compares the results with worked-out
 * motion. Callers speak pixels, while the simulation uses metres and a fixed step, so time passed
 * to step() is collected and spent in whole steps, whose number is returned. Bodies and pivots are
 * created by the space and handed out as references, which makes their lifetime the main hazard:
 * destroying a body must release its pivot, and has to wait when a contact report asks for it
 * during a step. Pictures follow awake bodies only when syncPictures() is called after stepping.
 */
#include "runtime/physics/PhysicsSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "runtime/display/Sprite.h"
#include "runtime/physics/PhysicsUnits.h"

namespace rt {
namespace {

TEST(PhysicsUnits, PixelsAndMetresRoundTrip) {
  EXPECT_FLOAT_EQ(physics::toMetres(physics::PIXELS_PER_METRE), 1);
  for (float px : {-480.0f, 0.0f, 16.0f, 800.0f})
    EXPECT_FLOAT_EQ(physics::toPixels(physics::toMetres(px)), px);
}

TEST(PhysicsSpace, PositionsAndVelocitiesAreInPixels) {
  PhysicsSpace space;
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC, {240, 400}, 0.5f);
  EXPECT_FLOAT_EQ(b.position().x, 240);
  EXPECT_FLOAT_EQ(b.position().y, 400);
  EXPECT_FLOAT_EQ(b.angle(), 0.5f);
  b.addBox({-10, -10, 20, 20});
  b.setVelocity({60, 0});
  // At 60 px/s and 60 steps a second the body moves one pixel a step, so the distance shows how
  // many steps ran: MAX_STEPS, not the 60 that a full second would need.
  EXPECT_EQ(space.step(1.0), PhysicsSpace::MAX_STEPS);  // a stall is not replayed in full
  EXPECT_NEAR(b.position().x, 240 + 60.0 * PhysicsSpace::MAX_STEPS / 60, 0.01);
}

// Free fall over n fixed steps with Box2D's semi-implicit Euler: y = g * h^2 * n (n + 1) / 2.
TEST(PhysicsSpace, FallsTheDistanceOfItsSteps) {
  struct Case {
    float gravity;
    int steps;
  };
  for (Case c : {Case{0, 30}, Case{300, 30}, Case{300, 60}, Case{-150, 20}}) {
    PhysicsSpace space({0, c.gravity});
    PhysicsBody& b = space.createBody(BodyType::DYNAMIC, {100, 100});
    b.addRegularPolygon(6, 10);
    int ran = 0;
    for (int i = 0; i < c.steps; ++i) ran += space.step(1.0 / 60);
    EXPECT_EQ(ran, c.steps);
    const double h = PhysicsSpace::STEP;
    // For gravity 300 and 30 steps of 1/60 s: 300 / 3600 * 30 * 31 / 2 = 38.75 px.
    const double expected = c.gravity * h * h * c.steps * (c.steps + 1) / 2;
    // A fixed allowance covers the case without gravity, and a relative one grows with the
    // distance fallen.
    EXPECT_NEAR(b.position().y - 100, expected, 0.05 + std::abs(expected) * 1e-3)
        << c.gravity << " " << c.steps;
    EXPECT_FLOAT_EQ(b.position().x, 100);
  }
}

TEST(PhysicsSpace, AccumulatesShortFramesIntoFixedSteps) {
  PhysicsSpace space;
  int ran = 0;
  // Each call brings a quarter of a step. The remainder must carry over between calls, or no step
  // would ever run; eight quarters make two.
  for (int i = 0; i < 8; ++i) ran += space.step(1.0 / 240);
  EXPECT_EQ(ran, 2);
  // Negative time runs nothing.
  EXPECT_EQ(space.step(-1), 0);
}

TEST(PhysicsSpace, DragSlowsAPushedBody) {
  struct Case {
    float drag;
    float minX, maxX;
  };
  // Undamped: 120 px/s for 1 s. Damped: v shrinks by 1 / (1 + drag * h) a step.
  for (Case c : {Case{0, 119, 121}, Case{1, 60, 80}, Case{100, 0.5, 2}}) {
    PhysicsSpace space;
    space.setLinearDrag(c.drag);
    space.setAngularDrag(c.drag);
    PhysicsBody& b = space.createBody(BodyType::DYNAMIC, {0, 0});
    b.addBox({-5, -5, 10, 10});
    b.setVelocity({120, 0});
    b.setAngularVelocity(3);
    for (int i = 0; i < 60; ++i) space.step(1.0 / 60);
    EXPECT_GT(b.position().x, c.minX) << c.drag;
    EXPECT_LT(b.position().x, c.maxX) << c.drag;
    if (c.drag > 0) {
      // The bound allows 59 steps of damping where 60 were run, which leaves one step of slack for
      // rounding.
      EXPECT_LT(std::abs(b.angularVelocity()), 3 * std::pow(1 / (1 + c.drag / 60), 59));
    }
  }
}

TEST(PhysicsSpace, StaticWallStopsABody) {
  PhysicsSpace space;
  PhysicsBody& wall = space.createBody(BodyType::STATIC);
  wall.addBox({200, 0, 16, 400});
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC, {100, 200});
  b.addRegularPolygon(6, 20);
  b.setVelocity({600, 0});
  for (int i = 0; i < 120; ++i) space.step(1.0 / 60);
  // The wall's face is at x = 200 and a hexagon of radius 20 reaches at least 17.3 px from its
  // centre. Asking for 15 leaves room for the slight overlap a solver permits.
  EXPECT_LT(b.position().x, 200 - 15);
  EXPECT_LT(b.velocity().x, 1);
}

TEST(PhysicsSpace, ShapesAreAddedAndRemoved) {
  PhysicsSpace space;
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC);
  const ShapeId box = b.addBox({0, 0, 10, 10});
  const ShapeId hex = b.addRegularPolygon(6, 10);
  std::vector<Point> circle;
  // The angle step is a twentieth of a full turn, which gives 20 corners on a radius of 20.
  for (int i = 0; i < 20; ++i) circle.push_back({20 * std::cos(i * 0.314159f), 20 * std::sin(i * 0.314159f)});
  b.addConvexPolygon(circle);  // split into pieces Box2D accepts
  // The split polygon counts as one shape, however many pieces it has inside.
  EXPECT_EQ(b.shapeCount(), 3);
  const float full = b.mass();
  b.removeShape(hex);
  // Removing an id that is already gone changes nothing.
  b.removeShape(hex);
  EXPECT_EQ(b.shapeCount(), 2);
  EXPECT_LT(b.mass(), full);
  b.removeShape(box);
  // The 20-gon's pieces cover its whole area: about pi r^2 at 1 kg/m^2.
  EXPECT_NEAR(b.mass(), 3.14159 * 20 * 20 / (physics::PIXELS_PER_METRE * physics::PIXELS_PER_METRE), 0.03);
  b.removeShapes();
  EXPECT_EQ(b.shapeCount(), 0);
}

// Box2D polygons have at most 8 corners and need an area, so 9 or 2 corners, a zero radius, a box
// without width and three points on a line are all refused. The final count shows that a refused
// shape leaves nothing behind on the body.
TEST(PhysicsSpace, RefusesShapesBox2DCannotTake) {
  PhysicsSpace space;
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC);
  EXPECT_THROW(b.addRegularPolygon(9, 10), std::invalid_argument);
  EXPECT_THROW(b.addRegularPolygon(2, 10), std::invalid_argument);
  EXPECT_THROW(b.addRegularPolygon(6, 0), std::invalid_argument);
  EXPECT_THROW(b.addBox({0, 0, 0, 10}), std::invalid_argument);
  EXPECT_THROW(b.addConvexPolygon({{0, 0}, {10, 0}, {20, 0}}), std::invalid_argument);
  EXPECT_EQ(b.shapeCount(), 0);
}

TEST(PhysicsSpace, PivotPullsToItsAnchorAndLetsGo) {
  PhysicsSpace space;
  // Drag takes the swing out of the pull, so the body settles at the anchor.
  space.setLinearDrag(1);
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC, {100, 100});
  b.addRegularPolygon(6, 10);
  PhysicsPivot& pivot = space.createPivot();
  pivot.attach(b, {0, 0}, {200, 150});
  for (int i = 0; i < 60; ++i) space.step(1.0 / 60);
  EXPECT_FALSE(pivot.enabled());
  EXPECT_FLOAT_EQ(b.position().x, 100);  // attached but off: no pull
  pivot.setEnabled(true);
  for (int i = 0; i < 120; ++i) space.step(1.0 / 60);
  EXPECT_LT(Point::distance(b.position(), {200, 150}), 2);
  pivot.setEnabled(false);
  // Pushed away at 90 px/s for half a second under drag, the body travels about 35 px from x = 200
  // and ends near 165. A pivot still pulling would bring it back above 170.
  b.setVelocity({-90, 0});
  for (int i = 0; i < 30; ++i) space.step(1.0 / 60);
  EXPECT_LT(b.position().x, 170);  // nothing pulls it back any more
}

TEST(PhysicsSpace, PivotLetsGoOfADestroyedBody) {
  PhysicsSpace space;
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC);
  PhysicsPivot& pivot = space.createPivot();
  pivot.attach(b, {}, {50, 50});
  pivot.setEnabled(true);
  // Outside a step the body goes at once, so b must not be used after this. The pivot is still
  // enabled and would otherwise hold on to it through the next step.
  space.destroyBody(b);
  EXPECT_EQ(pivot.body(), nullptr);
  EXPECT_EQ(space.step(1.0 / 60), 1);
}

TEST(PhysicsSpace, BodyDestroyedFromAContactReportGoesAfterTheStep) {
  PhysicsSpace space;
  PhysicsBody& floor = space.createBody(BodyType::STATIC);
  floor.addBox({0, 200, 400, 16});
  PhysicsBody* falling = &space.createBody(BodyType::DYNAMIC, {100, 180});
  falling->addBox({-10, -10, 20, 20});
  // The box starts 10 px above the floor and moves 5 px a step, so contact comes well within the
  // ten steps allowed below.
  falling->setVelocity({0, 300});
  int reports = 0;
  size_t bodiesDuringReport = 0;
  space.setContactReport([&](PhysicsBody& a, PhysicsBody& b) {
    ++reports;
    // Either argument may be the floor, so the other one is picked by address.
    PhysicsBody& other = &a == &floor ? b : a;
    space.destroyBody(other);
    space.destroyBody(other);  // twice: still one destruction
    // Still two: destruction is put off until the step ends, which keeps both references valid for
    // the rest of the report. Creating bodies or adding shapes cannot be put off that way and
    // throws instead.
    bodiesDuringReport = space.bodies().size();
    EXPECT_THROW(space.createBody(BodyType::DYNAMIC), std::logic_error);
    EXPECT_THROW(other.addBox({0, 0, 5, 5}), std::logic_error);
  });
  for (int i = 0; i < 10 && reports == 0; ++i) space.step(1.0 / 60);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(bodiesDuringReport, 2u);
  EXPECT_EQ(space.bodies().size(), 1u);
  space.step(1.0 / 60);
}

TEST(PhysicsSpace, AReportThatThrowsLeavesTheSpaceUsable) {
  PhysicsSpace space;
  // Hexagons of radius 10 placed 10 px apart overlap from the start, so the first step reports a
  // contact.
  for (float x : {100.0f, 110.0f}) space.createBody(BodyType::DYNAMIC, {x, 100}).addRegularPolygon(6, 10);
  space.setContactReport([](PhysicsBody&, PhysicsBody&) { throw std::runtime_error("report"); });
  EXPECT_THROW(space.step(1.0 / 60), std::runtime_error);
  // A stepping flag left set by the exception would make every later createBody() throw.
  EXPECT_FALSE(space.isStepping());
  space.setContactReport({});
  EXPECT_NO_THROW(space.createBody(BodyType::DYNAMIC));
  EXPECT_EQ(space.step(1.0 / 60), 1);
}

TEST(PhysicsSpace, ListsAwakeBodiesAndMovesTheirPictures) {
  PhysicsSpace space({0, 300});
  PhysicsBody& still = space.createBody(BodyType::DYNAMIC, {10, 10});
  still.addBox({-5, -5, 10, 10});
  still.setAwake(false);
  PhysicsBody& moving = space.createBody(BodyType::DYNAMIC, {50, 10}, 0.25f);
  moving.addBox({-5, -5, 10, 10});
  PhysicsBody& out = space.createBody(BodyType::DYNAMIC, {90, 10});
  out.setInSpace(false);
  space.createBody(BodyType::STATIC);
  // The sleeping body, the one taken out of the space and the static one are left out.
  EXPECT_EQ(space.awakeBodies(), std::vector<PhysicsBody*>{&moving});

  auto layer = std::make_shared<Sprite>();
  auto stillPic = std::make_shared<Sprite>();
  auto movingPic = std::make_shared<Sprite>();
  // A marker away from the body's x of 10, so a sync that touched the sleeping body would show.
  stillPic->x = -1;
  still.setPicture(stillPic);
  moving.setPicture(movingPic);
  layer->addChild(stillPic);
  layer->addChild(movingPic);
  for (int i = 0; i < 10; ++i) {
    space.step(1.0 / 60);
    space.syncPictures();
  }
  EXPECT_FLOAT_EQ(movingPic->x, moving.position().x);
  EXPECT_FLOAT_EQ(movingPic->y, moving.position().y);
  EXPECT_GT(movingPic->y, 10);
  EXPECT_FLOAT_EQ(movingPic->rotation, 0.25f);
  EXPECT_FLOAT_EQ(stillPic->x, -1);  // asleep: its picture stays

  // The slot does not keep a dropped picture alive.
  std::weak_ptr<Sprite> watch = movingPic;
  // The layer and the local pointer are the two owners; once both let go the sprite must die, and
  // the last sync has to cope with the empty slot.
  layer->removeChild(movingPic);
  movingPic.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(moving.picture(), nullptr);
  space.step(1.0 / 60);
  space.syncPictures();
}

TEST(PhysicsSpace, RotationCanBeLocked) {
  PhysicsSpace space;
  PhysicsBody& b = space.createBody(BodyType::DYNAMIC, {}, 0.7f);
  b.addRegularPolygon(6, 10);
  b.setRotates(false);
  // Set after the lock, so the spin itself must have no effect on the angle.
  b.setAngularVelocity(5);
  space.step(0.5);
  EXPECT_FLOAT_EQ(b.angle(), 0.7f);
}

}  // namespace
}  // namespace rt
