// Frame cost of a busy cooking scene's animation: 20 armatures of 30 bones on one world clock and 4
// particle systems of 300 particles, advanced by one 60 fps frame and drawn through a painter that
// only counts (so the figure is the runtime's own work, not the GPU's).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Random.h"
#include "runtime/display/Painter.h"
#include "runtime/display/Texture.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonParser.h"
#include "runtime/skeleton/WorldClock.h"

namespace {

// A texture source with a size and no picture behind it, enough for cutting 32-pixel regions out
// of a 512 by 512 atlas without reading an image.
class Source : public rt::TextureSource {
 public:
  int pixelWidth() const override { return 512; }
  int pixelHeight() const override { return 512; }
};

// Walks the display tree as a renderer would but adds to two counters where drawing would happen.
// The composed matrix is never output; it is kept so that its cost stays in the measurement.
class CountingPainter : public rt::Painter {
 public:
  long quads = 0, vertices = 0;
  void drawChild(const rt::DisplayObject& child) override {
    // An invisible child is skipped before its matrix is composed, and whatever it would have
    // drawn is skipped with it.
    if (!child.visible) return;
    rt::Matrix saved = _matrix;
    _matrix = _matrix * child.transformationMatrix();  // what a renderer composes per child
    child.draw(*this);
    // Restored so that the next sibling composes from the parent's matrix and not from this
    // child's.
    _matrix = saved;
  }
  void drawTriangles(const rt::Texture*, std::span<const rt::Vertex> v,
                     std::span<const std::uint16_t>) override {
    vertices += static_cast<long>(v.size());
  }
  void drawQuad(const rt::Texture*, float, float, const std::array<std::uint32_t, 4>&) override { ++quads; }
  void drawText(const rt::TextField&) override {}

 private:
  rt::Matrix _matrix;
};

// 30 bones in a tree of chains, one slot per bone, every bone keyed by an eased two-second loop.
std::string rigXml() {
  std::string bones, slots, keys;
  for (int i = 0; i < 30; ++i) {
    std::string n = "b" + std::to_string(i);
    // b0 is the root, b1 to b4 hang from it, and from b5 on each bone hangs from the one five
    // before it: b5 from b0, b6 from b1, b29 from b24. A parent is thus written before its
    // children.
    std::string parent = i == 0 ? "" : " parent=\"b" + std::to_string(i < 5 ? 0 : i - 5) + "\"";
    bones += "<bone name=\"" + n + "\"" + parent + " x=\"12\" y=\"3\" rotation=\"" + std::to_string(i * 7) +
             "\"/>";
    // Region numbers wrap at 8, so slot b7 shows r7 as display "a" and r0 as "b".
    slots += "<slot name=\"" + n + "\" bone=\"" + n + "\"><display label=\"a\" region=\"r" +
             std::to_string(i % 8) + "\" pivotX=\"8\" pivotY=\"8\"/><display label=\"b\" region=\"r" +
             std::to_string((i + 1) % 8) + "\"/></slot>";
    // The keys at 0 and 2 seconds hold the same rotation, so the pose meets itself where the loop
    // restarts.
    keys += "<bone name=\"" + n +
            "\"><key t=\"0\" rotation=\"0\" ease=\"easeInOut\"/><key t=\"1\" rotation=\"40\" "
            "scaleX=\"1.2\"/><key t=\"2\" rotation=\"0\"/></bone>";
  }
  return "<skeleton name=\"bench\"><armature name=\"cook\">" + bones + slots +
         "<animation name=\"a1\" duration=\"2\" loop=\"0\">" + keys +
         "<slot name=\"b3\"><key t=\"0\" display=\"a\"/><key t=\"1\" display=\"b\"/></slot>"
         "<event t=\"1\" name=\"beat\" label=\"handLA\"/></animation></armature></skeleton>";
}

rt::ParticleConfig smoke() {
  rt::ParticleConfig c;
  c.maxParticles = 300;
  c.lifespan = 1, c.lifespanVariance = 0.2f;
  c.speed = 90, c.speedVariance = 30, c.angle = 270, c.angleVariance = 25;
  c.gravityY = 40, c.radialAcceleration = 5, c.tangentialAcceleration = 10;
  c.startSize = 24, c.endSize = 8, c.rotationEnd = 180;
  c.endColor = {1, 1, 1, 0};
  return c;
}

// Everything is parsed, built and warmed up before the timed loop, so an iteration pays only for
// advancing and drawing one frame. The fixed seed repeats the random sequence from run to run.
void BM_SkeletonsAndParticlesFrame(benchmark::State& state) {
  rt::seedRandom(1);
  auto whole = rt::Texture::fromSource(std::make_shared<Source>(), "atlas");
  std::vector<std::shared_ptr<rt::Texture>> regions;
  for (int i = 0; i < 8; ++i) regions.push_back(rt::Texture::fromRegion(whole, {i * 32.0f, 0, 32, 32}));
  auto data = std::make_shared<const rt::SkeletonData>(rt::SkeletonParser::parse(rigXml(), "bench.xml"));
  // Reads the single digit after the "r", so the rig may name only r0 to r7, the eight regions cut
  // above.
  auto lookup = [&](const std::string& name) { return regions[name[1] - '0']; };

  rt::WorldClock clock;
  std::vector<std::shared_ptr<rt::Armature>> armatures;
  for (int i = 0; i < 20; ++i) {
    armatures.push_back(rt::Armature::build(data, "cook", lookup));
    armatures.back()->animation().gotoAndPlay("a1");
    clock.add(armatures.back());
  }
  std::vector<std::shared_ptr<rt::ParticleSystem>> systems;
  for (int i = 0; i < 4; ++i) {
    systems.push_back(std::make_shared<rt::ParticleSystem>(smoke(), regions[0]));
    systems.back()->start();
    // 90 frames are 1.5 s, longer than the lifespan of 1 plus its variance of 0.2.
    for (int f = 0; f < 90; ++f) systems.back()->advanceTime(1.0 / 60);  // full before timing starts
  }

  double now = 0;
  long quads = 0, vertices = 0;
  for (auto _ : state) {
    // The clock takes an absolute time and so needs the running sum, while the particle systems
    // take the length of the step.
    now += 1.0 / 60;
    clock.advanceTo(now);
    for (auto& ps : systems) ps->advanceTime(1.0 / 60);
    // A new painter each frame starts the counts at zero, so the counters reported after the loop
    // describe the last frame and not a total.
    CountingPainter painter;
    for (auto& a : armatures) painter.drawChild(*a);
    for (auto& ps : systems) painter.drawChild(*ps);
    quads = painter.quads, vertices = painter.vertices;
    benchmark::DoNotOptimize(quads);
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["particle_vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_SkeletonsAndParticlesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
