/*
 * Steps particle systems through simulated time in frames of 1/60 s and checks how many particles
 * live, where they move and what they draw. Most expectations follow from one rate, maxParticles
 * divided by lifespan, together with the time run so far. Random numbers come from a shared
 * generator, which is seeded where a test needs a repeatable run. Drawing is checked with a
 * painter that records the batch it is handed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/anim/Juggler.h"
#include "runtime/app/Random.h"
#include "runtime/display/Texture.h"
#include "runtime/particles/ParticleSystem.h"

namespace rt {
namespace {

ParticleConfig fountain() {
  ParticleConfig c;
  c.maxParticles = 100;
  c.lifespan = 2;  // 50 particles a second
  c.speed = 80, c.speedVariance = 20;
  c.angle = 270, c.angleVariance = 30;
  c.startSize = 16, c.endSize = 4;
  c.sourceVarianceX = 10;
  return c;
}

// Runs frames of 1/60 s: the juggler's virtual clock.
void run(ParticleSystem& ps, double seconds) {
  // The frame count is rounded, because a product such as 0.45 * 60 may land just under 27 and
  // would lose a frame if cut off.
  for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) ps.advanceTime(1.0 / 60);
}

TEST(ParticleSystem, EmitsAtMaxParticlesPerLifespan) {
  struct Case {
    int maxParticles;
    float lifespan;
  };
  // The rates are 50, 10 and 60 a second, so after one second the count equals the rate, give or
  // take the particle due at the edge.
  for (Case c : {Case{100, 2}, Case{30, 3}, Case{240, 4}}) {
    seedRandom(7);
    ParticleConfig config = fountain();
    config.maxParticles = c.maxParticles, config.lifespan = c.lifespan;
    ParticleSystem ps(config, nullptr);
    ps.start();
    run(ps, 1.0);  // shorter than the lifespan: every particle born is still alive
    float rate = c.maxParticles / c.lifespan;
    EXPECT_NEAR(ps.numParticles(), rate, 1.0) << c.maxParticles << " per " << c.lifespan << " s";
  }
}

TEST(ParticleSystem, NeverHoldsMoreThanMaxParticles) {
  ParticleConfig config = fountain();
  // At 20 a second, with lifespans of up to 1.5 s, births could outrun deaths; the limit has to
  // hold them back.
  config.maxParticles = 20, config.lifespan = 1, config.lifespanVariance = 0.5f;
  ParticleSystem ps(config, nullptr);
  ps.start();
  for (int i = 0; i < 300; ++i) {
    ps.advanceTime(1.0 / 60);
    ASSERT_LE(ps.numParticles(), 20);
  }
  // Emission must also go on after the limit was reached, not dry up.
  EXPECT_GE(ps.numParticles(), 10);
}

TEST(ParticleSystem, ParticlesDieAtTheirLifespan) {
  ParticleConfig config = fountain();
  config.lifespan = 1;
  ParticleSystem ps(config, nullptr);
  // The rate here is 100 a second, so 0.1 s gives about 10 particles.
  ps.start(0.1);  // a burst: born in the first 0.1 s
  run(ps, 0.5);
  int born = ps.numParticles();
  EXPECT_NEAR(born, 10, 1);
  EXPECT_FALSE(ps.isEmitting()) << "a timed emission ends by itself";
  run(ps, 0.45);  // 0.95 s: even the first is younger than its lifespan
  EXPECT_EQ(ps.numParticles(), born);
  for (const Particle& p : ps.particles()) EXPECT_LT(p.age, p.lifespan);
  run(ps, 0.2);  // 1.15 s: even the last is older
  EXPECT_EQ(ps.numParticles(), 0);
}

TEST(ParticleSystem, StopLetsTheLivingFinishAndClearEndsThemAtOnce) {
  ParticleSystem ps(fountain(), nullptr);
  ps.start();
  run(ps, 1.0);
  int alive = ps.numParticles();
  ps.stop();
  EXPECT_FALSE(ps.isEmitting());
  // 1.5 s after the start, still short of the 2 s lifespan of the oldest.
  run(ps, 0.5);
  EXPECT_EQ(ps.numParticles(), alive) << "no new ones, none dead yet";
  // 3.1 s after the start; the last particle was born by 1.0 s and is gone by 3.0 s.
  run(ps, 1.6);
  EXPECT_EQ(ps.numParticles(), 0);

  ps.start();
  run(ps, 0.5);
  // Passing true clears at once and also ends emission, so the next run stays empty.
  ps.stop(true);
  EXPECT_EQ(ps.numParticles(), 0);
  run(ps, 0.5);
  EXPECT_EQ(ps.numParticles(), 0);
}

TEST(ParticleSystem, TheJugglerAdvancesItWithoutKeepingItAlive) {
  Juggler juggler;
  auto ps = ParticleSystem::fromXml(R"(<particleEmitterConfig><emitterType value="0"/>
    <maxParticles value="10"/><particleLifeSpan value="1"/><startParticleSize value="8"/>
    <finishParticleSize value="8"/><startColor red="1" green="1" blue="1" alpha="1"/>
    <finishColor red="1" green="1" blue="1" alpha="0"/><speed value="0"/><angle value="0"/>
    </particleEmitterConfig>)",
                                    "burst.pex", nullptr);
  juggler.add(ps);
  ps->start();
  // Half a second at 10 particles a second gives about 5.
  for (int i = 0; i < 30; ++i) juggler.advanceTime(1.0 / 60);
  EXPECT_NEAR(ps->numParticles(), 5, 1);
  std::weak_ptr<ParticleSystem> watch = ps;
  ps.reset();
  EXPECT_TRUE(watch.expired());
  // The juggler's entry now points at a dead system and has to be passed over.
  juggler.advanceTime(1.0 / 60);
}

TEST(ParticleSystem, FixedSeedRepeatsTheEffect) {
  auto positions = [] {
    // Seeded inside the lambda, before the system exists, so both calls draw the same sequence and
    // the floats can be compared for exact equality.
    seedRandom(42);
    ParticleSystem ps(fountain(), nullptr);
    ps.start();
    run(ps, 0.5);
    std::vector<float> xy;
    for (const Particle& p : ps.particles()) xy.push_back(p.x), xy.push_back(p.y);
    return xy;
  };
  std::vector<float> first = positions();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, positions());
}

TEST(ParticleSystem, MovesByGravityOrAroundTheEmitter) {
  ParticleConfig gravity;
  // One particle with a 10 s life, so the same one is followed for the whole run.
  gravity.maxParticles = 1, gravity.lifespan = 10, gravity.gravityY = 100, gravity.startSize = 4;
  ParticleConfig radial = gravity;
  radial.emitterType = ParticleConfig::EmitterType::Radial;
  // Equal radii hold the distance at 50, and 90 degrees a second for 1 s makes the quarter turn.
  radial.maxRadius = 50, radial.minRadius = 50, radial.angle = 0, radial.rotatePerSecond = 90;
  struct Case {
    const char* name;
    ParticleConfig config;
    Point after1s;
  };
  const Case cases[] = {
      {"gravity", gravity, {100, 200 + 50}},  // falls half of g t^2 (plus one step's error)
      {"radial", radial, {100, 200 - 50}},    // a quarter turn from the left of the emitter
  };
  for (const Case& c : cases) {
    ParticleSystem ps(c.config, nullptr);
    ps.setEmitterX(100), ps.setEmitterY(200);
    ps.start();
    // A tiny first step gets the particle born, so that its age after the run is close to 1 s.
    ps.advanceTime(1e-3);  // born at the emitter
    run(ps, 1.0);
    ASSERT_EQ(ps.numParticles(), 1) << c.name;
    EXPECT_NEAR(ps.particles()[0].x, c.after1s.x, 1.0) << c.name;
    EXPECT_NEAR(ps.particles()[0].y, c.after1s.y, 1.0) << c.name;
  }
}

// Keeps the last batch only and copies the vertices, as a span does not own what it points to.
// Calls to drawQuad() and drawText() are ignored, so calls counts triangle batches.
class BatchPainter : public Painter {
 public:
  int calls = 0;
  const Texture* texture = nullptr;
  std::vector<Vertex> vertices;
  size_t indices = 0;
  void drawChild(const DisplayObject& child) override { child.draw(*this); }
  void drawTriangles(const Texture* t, std::span<const Vertex> v, std::span<const std::uint16_t> i) override {
    ++calls, texture = t, vertices.assign(v.begin(), v.end()), indices = i.size();
  }
  void drawQuad(const Texture*, float, float, const std::array<std::uint32_t, 4>&) override {}
  void drawText(const TextField&) override {}
};

// Twice as wide as high, which lets the test tell a quad's width from its height.
class Source : public TextureSource {
 public:
  int pixelWidth() const override { return 32; }
  int pixelHeight() const override { return 16; }
};

TEST(ParticleSystem, DrawsAllParticlesInOneBatchInTheOverridingColours) {
  auto texture = Texture::fromSource(std::make_shared<Source>(), "oilPs0000");
  ParticleConfig config = fountain();
  config.blend = ParticleConfig::Blend::Add;
  ParticleSystem ps(config, texture);
  EXPECT_EQ(ps.blendMode, BlendMode::ADD);
  BatchPainter empty;
  ps.draw(empty);
  EXPECT_EQ(empty.calls, 0) << "nothing to draw before the first particle";

  // Set after construction, so they must override the config. With start and end alike the colour
  // does not change with age, and every vertex can be held to the same value.
  ps.setStartColor({1, 0, 0, 1});
  ps.setEndColor({1, 0, 0, 1});
  ps.start();
  run(ps, 0.5);
  BatchPainter p;
  ps.draw(p);
  EXPECT_EQ(p.calls, 1);
  EXPECT_EQ(p.texture, texture.get());
  // A quad takes 4 vertices and, as two triangles, 6 indices: about 25 particles after 0.5 s give
  // 100 and 150.
  ASSERT_EQ(p.vertices.size(), static_cast<size_t>(ps.numParticles()) * 4);
  EXPECT_EQ(p.indices, static_cast<size_t>(ps.numParticles()) * 6);
  for (const Vertex& v : p.vertices) {
    EXPECT_EQ(v.color, 0xff0000u);
    EXPECT_FLOAT_EQ(v.alpha, 1);
  }
  // Each quad is as wide as the particle's size and half as high, like its texture.
  const Particle& first = ps.particles()[0];
  // Measured as distances between corners, not as differences in x and y, so a rotated quad passes
  // too.
  float w = Point::distance({p.vertices[0].x, p.vertices[0].y}, {p.vertices[1].x, p.vertices[1].y});
  float h = Point::distance({p.vertices[0].x, p.vertices[0].y}, {p.vertices[2].x, p.vertices[2].y});
  EXPECT_NEAR(w, first.size, 1e-3);
  EXPECT_NEAR(h, first.size / 2, 1e-3);
}

}  // namespace
}  // namespace rt
