/*
 * Drops pieces into a PhisicsCut layer, runs the harness clock and checks both the pictures the
 * layer shows and the physics bodies behind them. The fixture puts the layer on the stage first,
 * because its space does not exist before that. Each drop then adds a picture and occupies a body,
 * and advance() lets the simulation move them. Tests read results by child index and body index,
 * so the order of drops matters throughout.
 */
#include "game/cook/cut/PhisicsCut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/app/Random.h"
#include "runtime/display/Image.h"
#include "tests/support/game/GameHarness.h"

namespace game {
namespace {

class SquareSource : public rt::TextureSource {
 public:
  int pixelWidth() const override { return 40; }
  int pixelHeight() const override { return 40; }
};

constexpr int RADIUS = 20;

class PhisicsCutTest : public testing::GameHarness {
 protected:
  PhisicsCutTest() {
    // Seeded before addChild and before any drop, so the random spread of the spawn points is the
    // same on every run.
    rt::seedRandom(7);
    app->stage().addChild(layer);
  }
  // The index is the child's place in the layer, not the drop number: once a piece is removed,
  // later ones move down by one. A child that is not an Image gives null.
  std::shared_ptr<rt::Image> piece(int i) const {
    return std::dynamic_pointer_cast<rt::Image>(layer->getChildAt(i));
  }
  void drop(int x, int y, double angle = 0, bool rotate = true) {
    layer->init(texture, RADIUS, x, y, angle, rotate);
  }
  std::shared_ptr<rt::Texture> texture = rt::Texture::fromSource(std::make_shared<SquareSource>());
  std::shared_ptr<PhisicsCut> layer = std::make_shared<PhisicsCut>();
};

TEST_F(PhisicsCutTest, BuildsHiddenOnTheStage) {
  auto loose = std::make_shared<PhisicsCut>();
  EXPECT_EQ(loose->space(), nullptr);
  loose->init(texture, RADIUS, 100, 100);  // not built yet: ignored
  EXPECT_EQ(loose->numChildren(), 0);

  ASSERT_NE(layer->space(), nullptr);
  EXPECT_FALSE(layer->visible);
  EXPECT_FALSE(layer->isRunning());
  auto bodies = layer->space()->bodies();
  // Body 0 holds the four walls; the ring's bodies exist from the start and follow it.
  ASSERT_EQ(bodies.size(), 1u + PhisicsCut::RING_SIZE);
  EXPECT_EQ(bodies[0]->type(), rt::BodyType::STATIC);
  EXPECT_EQ(bodies[0]->shapeCount(), 4);
  EXPECT_EQ(layer->space()->gravity(), (rt::Point{0, 0}));
  EXPECT_FLOAT_EQ(layer->space()->linearDrag(), 100);
  EXPECT_FLOAT_EQ(layer->space()->angularDrag(), 100);
}

// Needs no fixture, since the walls are computed from the stage size alone.
TEST(PhisicsCutWalls, LieJustOutsideTheStage) {
  struct Row {
    float left, top, width, height;
  };
  // Order is top, left, right, bottom. Each wall is 16 thick with its inner face on the stage's
  // edge, so the right one starts at x = 480.
  constexpr Row expected[] = {{0, -16, 480, 16}, {-16, 0, 16, 800}, {480, 0, 16, 800}, {0, 800, 480, 16}};
  const auto walls = PhisicsCut::walls(480, 800);
  for (size_t i = 0; i < walls.size(); ++i) {
    EXPECT_EQ(walls[i].left, expected[i].left) << i;
    EXPECT_EQ(walls[i].top, expected[i].top) << i;
    EXPECT_EQ(walls[i].width, expected[i].width) << i;
    EXPECT_EQ(walls[i].height, expected[i].height) << i;
  }
}

TEST_F(PhisicsCutTest, PiecesAtOnePointSpreadAndSettle) {
  for (int i = 0; i < 4; ++i) drop(240, 535);
  EXPECT_TRUE(layer->visible);
  ASSERT_EQ(layer->numChildren(), 4);
  advance(1.0);
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      const float d = rt::Point::distance({piece(i)->x, piece(i)->y}, {piece(j)->x, piece(j)->y});
      // Two hexagons touching side to side are 20 * 1.732 = 34.6 apart; the 0.9 leaves slack, so
      // more than about 31.2 passes.
      EXPECT_GT(d, RADIUS * std::sqrt(3.0f) * 0.9f) << i << " " << j;  // hexagons no longer overlap
    }
  }
  // At rest: nothing moves any more, and the last piece, held while the others gave way, stays close.
  const float x0 = piece(0)->x;
  advance(0.5);
  EXPECT_NEAR(piece(0)->x, x0, 0.5);
  // The middle of the random spread, not the point passed to drop().
  const rt::Point spawn{240 + PhisicsCut::SPREAD_X / 2, 535 + PhisicsCut::SPREAD_Y / 2};
  auto distance = [&](int i) { return rt::Point::distance({piece(i)->x, piece(i)->y}, spawn); };
  for (int i = 0; i < 3; ++i) EXPECT_LT(distance(3), distance(i)) << i;
}

TEST_F(PhisicsCutTest, PiecesNearTheEdgesStayOnTheStage) {
  const rt::Point points[] = {{0, 0},   {479, 0}, {0, 799},   {479, 799},
                              {240, 2}, {2, 400}, {478, 400}, {240, 798}};
  for (rt::Point p : points) {
    drop(static_cast<int>(p.x), static_cast<int>(p.y));
    drop(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  advance(1.0);
  // A hexagon's corners reach RADIUS from its centre, its sides RADIUS * cos 30.
  const float inset = RADIUS * std::cos(std::numbers::pi_v<float> / 6) - 1;
  // With RADIUS 20 the inset is about 16.3, one pixel under the 17.3 from centre to side.
  for (int i = 0; i < layer->numChildren(); ++i) {
    EXPECT_GE(piece(i)->x, inset) << i;
    EXPECT_LE(piece(i)->x, 480 - inset) << i;
    EXPECT_GE(piece(i)->y, inset) << i;
    EXPECT_LE(piece(i)->y, 800 - inset) << i;
  }
}

TEST_F(PhisicsCutTest, DestroyClearsEverythingAndTheNextPieceStartsAgain) {
  for (int i = 0; i < 3; ++i) drop(200, 500);
  advance(0.2);
  // Holds a reference so the picture can still be read after destroy() removes it from the layer.
  auto gone = piece(0);
  layer->destroy();
  EXPECT_FALSE(layer->visible);
  EXPECT_FALSE(layer->isRunning());
  EXPECT_EQ(layer->numChildren(), 0);
  for (auto* body : layer->space()->bodies()) {
    if (body->type() == rt::BodyType::DYNAMIC) {
      EXPECT_EQ(body->shapeCount(), 0);
      EXPECT_FALSE(body->inSpace());
      EXPECT_EQ(body->picture(), nullptr);
    }
  }
  EXPECT_TRUE(layer->space()->awakeBodies().empty());
  const float x = gone->x;
  advance(0.2);
  EXPECT_FLOAT_EQ(gone->x, x);  // nothing is stepped or synced

  layer->init(texture, 0, 100, 100);  // a piece of no size still gets a body
  EXPECT_TRUE(layer->visible);
  EXPECT_TRUE(layer->isRunning());
  EXPECT_EQ(layer->numChildren(), 1);
  EXPECT_EQ(layer->space()->awakeBodies().size(), 1u);
}

TEST_F(PhisicsCutTest, AngleIsShownAndTurnsOnlyWhenAllowed) {
  const double angle = 40 * std::numbers::pi / 180;
  for (bool rotate : {true, false}) {
    // Empties the layer so that piece(0) is this round's piece.
    layer->destroy();
    drop(240, 400, angle, rotate);
    EXPECT_FLOAT_EQ(piece(0)->rotation, static_cast<float>(angle));
    // Outlasts the hold on the new piece, which would otherwise resist the push.
    advance(0.2);
    // Lands at (260, 390), about 22 from the first centre, so they overlap, and off both axes, so
    // the push can turn it.
    drop(240 + RADIUS, 400 - RADIUS / 2);  // pushes the first one off its centre
    advance(0.5);
    if (rotate) {
      EXPECT_GT(std::abs(piece(0)->rotation - angle), 0.01) << "a pushed piece turns";
    } else {
      EXPECT_FLOAT_EQ(piece(0)->rotation, static_cast<float>(angle));
    }
  }
}

TEST_F(PhisicsCutTest, TheTwentySixthPieceTakesTheFirstOnesBody) {
  // A grid 90 by 120 apart keeps the pieces from touching, so none is pushed before the ring is
  // full.
  for (int i = 0; i < PhisicsCut::RING_SIZE; ++i) drop(20 + (i % 5) * 90, 100 + (i / 5) * 120);
  auto first = piece(0);
  auto second = piece(1);
  drop(240, 700);
  EXPECT_EQ(layer->numChildren(), PhisicsCut::RING_SIZE);
  EXPECT_FALSE(layer->contains(first.get()));
  EXPECT_TRUE(layer->contains(second.get()));
  advance(0.1);
  // The newest picture is the last child.
  EXPECT_NEAR(piece(PhisicsCut::RING_SIZE - 1)->y, 705, 10);
}

TEST_F(PhisicsCutTest, OnlyTheNewestPieceIsHeldForAMoment) {
  drop(240, 400);
  advance(0.05);
  drop(240, 400);  // takes the joint over; the first release is cancelled
  // Index 2 is the second piece's body, after the walls and the first piece.
  const rt::PhysicsBody* newest = layer->space()->bodies()[2];
  // Now 0.13 s after the first drop but only 0.08 s after the second; a release left over from the
  // first would already have freed the joint.
  advance(0.08);  // past the first piece's hold, not the second's
  ASSERT_TRUE(layer->joint()->enabled());
  EXPECT_EQ(layer->joint()->body(), newest);
  const rt::Point anchor = layer->joint()->worldAnchor();
  EXPECT_TRUE(anchor.x >= 240 && anchor.x < 245 && anchor.y >= 400 && anchor.y < 410);
  advance(0.04);
  EXPECT_FALSE(layer->joint()->enabled());
}

}  // namespace
}  // namespace game
