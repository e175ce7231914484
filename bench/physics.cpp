// One frame of the cut-piece physics: 100 hexagons without gravity under heavy drag, inside four
// walls, pushed about so they stay awake, stepped once and their pictures moved.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/app/Random.h"
#include "runtime/display/Sprite.h"
#include "runtime/physics/PhysicsSpace.h"

namespace {

void BM_PhysicsFrame100Bodies(benchmark::State& state) {
  rt::seedRandom(1);
  rt::PhysicsSpace space;
  space.setLinearDrag(static_cast<float>(state.range(0)));
  space.setAngularDrag(static_cast<float>(state.range(0)));
  rt::PhysicsBody& walls = space.createBody(rt::BodyType::STATIC);
  for (rt::Rect r : {rt::Rect{0, -16, 480, 16}, rt::Rect{-16, 0, 16, 800}, rt::Rect{480, 0, 16, 800},
                     rt::Rect{0, 800, 480, 16}}) {
    walls.addBox(r);
  }
  auto layer = std::make_shared<rt::Sprite>();
  std::vector<rt::PhysicsBody*> bodies;
  for (int i = 0; i < 100; ++i) {
    rt::PhysicsBody& b =
        space.createBody(rt::BodyType::DYNAMIC, {40.0f + (i % 10) * 40, 200.0f + (i / 10) * 40});
    b.addRegularPolygon(6, 22);
    auto picture = std::make_shared<rt::Sprite>();
    layer->addChild(picture);
    b.setPicture(picture);
    bodies.push_back(&b);
  }
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      for (rt::PhysicsBody* b : bodies) {
        b->setVelocity(
            {static_cast<float>(rt::random() * 400 - 200), static_cast<float>(rt::random() * 400 - 200)});
      }
    }
    space.step(rt::PhysicsSpace::STEP);
    space.syncPictures();
  }
  state.counters["awake"] = static_cast<double>(space.awakeBodies().size());
}
// The game's drag of 100, and no drag (everything keeps moving and colliding).
BENCHMARK(BM_PhysicsFrame100Bodies)->Arg(100)->Arg(0);

}  // namespace
