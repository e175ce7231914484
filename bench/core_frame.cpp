// Cost of one frame of game logic in a busy scene: juggler advance plus ENTER_FRAME over a tree of
// 2,000 display objects, 500 of them tweened, 200 listening per frame, with touches arriving.

#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/app/App.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"

namespace {

struct BusyScene {
  rt::App app;
  int heard = 0;

  BusyScene(int objects, int tweens, int listeners) {
    constexpr int kPerLayer = 100;
    std::shared_ptr<rt::Sprite> layer;
    for (int i = 0; i < objects; ++i) {
      // Every hundredth index makes a layer instead of a quad, so 2,000 objects are 20 layers of
      // 99 quads; index 0 makes the first layer before any quad needs one.
      if (i % kPerLayer == 0) {
        layer = std::make_shared<rt::Sprite>();
        app.stage().addChild(layer);
        continue;
      }
      auto q = std::make_shared<rt::Quad>(20, 20);
      q->x = static_cast<float>(i % 480), q->y = static_cast<float>((i * 7) % 800);
      layer->addChild(q);
      // 2000 / 500 picks indices 1, 5, 9 and so on, never a layer's. A count of zero or above
      // `objects` would divide by zero here or below.
      if (i % (objects / tweens) == 1) {
        app.juggler().tween(
            *q, 0.5 + (i % 10) * 0.1, {{"x", 400}, {"rotation", 3}, {"alpha", 0.2f}},
            {.transition = rt::Transitions::easeInOutBack, .repeatCount = 0, .reverse = true});
      }
      if (i % (objects / listeners) == 2) {
        // The handler keeps the scene's address, so the scene must stay in place while its quads
        // can dispatch.
        q->addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event&) { ++heard; });
      }
    }
  }
};

void BM_CoreFrame(benchmark::State& state) {
  BusyScene scene(2000, 500, 200);
  int frame = 0;
  for (auto _ : state) {
    // A touch goes down on frames 0, 10, 20 and is lifted five frames later.
    if (frame % 10 == 0) scene.app.touches().touchBegan(1, 240, 400);
    if (frame % 10 == 5) scene.app.touches().touchEnded(1, 240, 400);
    scene.app.frame(rt::App::FRAME_TIME);
    ++frame;
  }
  benchmark::DoNotOptimize(scene.heard);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

void BM_DelayedCallChurn(benchmark::State& state) {
  rt::App app;
  auto owner = std::make_shared<rt::Sprite>();
  int calls = 0;
  for (auto _ : state) {
    // Twenty calls for each delay from 0 to 0.04 s, so additions mix with expiries.
    for (int i = 0; i < 100; ++i)
      app.juggler().delayedCall(owner.get(), 0.01 * (i % 5), [&calls] { ++calls; });
    app.frame(rt::App::FRAME_TIME);
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DelayedCallChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
