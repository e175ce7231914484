// The busiest frame of each family of the assembling and decorating steps, on a silent game platform
// over the generated catalogue, the step started through the controller as in the game:
// - steamer: the lid on, the flame and the steam playing;
// - sawing: the knife clip running under a finger that keeps sawing;
// - cream: a spoon stroke every frame, each a brush dab into the layer's mask and a cell test;
// - decoration: a cream dollop piped and popped in every half second, the other pieces shown.
// For each, the game update of a frame (touch, juggler, enter-frame handlers, the skeleton clock) and
// the renderer's own work on the tree (the recording null backend: walk, transforms, batching).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/RenderLoop.h"
#include "bench/SilentGame.h"
#include "game/cook/CookObj.h"
#include "game/cook/FoodObj.h"
#include "game/cook/steps/DecoCake.h"
#include "game/cook/steps/SpreadCream.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/app/App.h"
#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchProcessor.h"
#include "runtime/render/Renderer.h"

namespace {

using game::CookObj;

/// The game on a silent platform with one step of the cooking under way.
struct StepScene {
  StepScene(int scene, int cake) {
    game::AniMgr::getInstance().initData(game::AniMgr::COOK);
    game::SoundMgr::getInstance().init();
    cook = std::make_shared<CookObj>();
    app.stage().addChild(cook);
    cook->visible = true;
    cook->mMat(cake);
    cook->moveScene(scene, false);
  }
  ~StepScene() { cook->destroy(); }
  void down(float x, float y) {
    app.touches().touchBegan(1, x, y);
    app.frame(1.0 / 60);
  }
  void move(float x, float y) { app.touches().touchMoved(1, x, y); }
  void up(float x, float y) {
    app.touches().touchEnded(1, x, y);
    app.frame(1.0 / 60);
  }
  void drag(float x0, float y0, float x1, float y1) {
    down(x0, y0);
    for (int i = 1; i <= 10; ++i) {
      move(x0 + (x1 - x0) * i / 10.f, y0 + (y1 - y0) * i / 10.f);
      app.frame(1.0 / 60);
    }
    up(x1, y1);
  }
  void wait(double seconds) { app.runFrames(static_cast<int>(seconds * 60 + 0.5)); }

  bench::SilentGame silent;
  rt::App& app = silent.app;
  std::shared_ptr<CookObj> cook;
};

/// The steamer with the burner lit, the potato in the pot and the steam rising.
void steamerReady(StepScene& s) {
  s.wait(0.9);
  s.down(420, 400);
  s.up(420, 400);
  s.wait(0.9);
  s.drag(400, 340, 240, 475);
  s.wait(1.5);
}

/// A finger that has started the knife and stays down.
void sawing(StepScene& s) {
  s.wait(0.6);
  s.down(240, 300);
  s.move(240, 310);
  s.app.frame(1.0 / 60);
}

/// The spoon taken, its corner on the sponge.
void spreading(StepScene& s) {
  s.wait(1.0);
  s.down(350, 450);
  s.move(230, 520);  // the spoon's corner at (200, 500), on the sponge
  s.app.frame(1.0 / 60);
}

/// Cake 4's dollops being placed, one every half second.
void piping(StepScene& s) {
  s.wait(0.6);
}

void renderLoop(benchmark::State& state, StepScene& scene) {
  bench::renderLoop(state, scene.app.stage());
}

void SteamerFrameUpdate(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_STEAM, 3);
  steamerReady(scene);
  for (auto _ : state) scene.app.frame(1.0 / 60);
}
BENCHMARK(SteamerFrameUpdate)->Unit(benchmark::kMicrosecond);

void SteamerFrameRenderer(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_STEAM, 3);
  steamerReady(scene);
  renderLoop(state, scene);
}
BENCHMARK(SteamerFrameRenderer)->Unit(benchmark::kMicrosecond);

void SawingFrameUpdate(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_SAW, 0);
  sawing(scene);
  int frame = 0;
  for (auto _ : state) {
    // Restart the clip before it ends, so every frame saws.
    if (++frame % 40 == 0) {
      scene.up(240, 310);
      scene.cook->moveScene(CookObj::SCENE_SAW, false);
      sawing(scene);
    }
    scene.app.frame(1.0 / 60);
  }
}
BENCHMARK(SawingFrameUpdate)->Unit(benchmark::kMicrosecond);

void SawingFrameRenderer(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_SAW, 0);
  sawing(scene);
  renderLoop(state, scene);
}
BENCHMARK(SawingFrameRenderer)->Unit(benchmark::kMicrosecond);

void CreamFrameUpdate(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_CREAM, 1);
  spreading(scene);
  // Back and forth over a few cells: every frame a dab, and the layer never completes.
  float dx = 4;
  float x = 230;
  for (auto _ : state) {
    x += dx;
    if (x > 260 || x < 226) dx = -dx;
    scene.move(x, 520);
    scene.app.frame(1.0 / 60);
  }
  auto& step = dynamic_cast<game::SpreadCream&>(*scene.cook->scene(CookObj::SCENE_CREAM));
  state.counters["dabs"] = step.cream().dabs();
  state.counters["cells"] = step.cream().grid().markedCount();
}
BENCHMARK(CreamFrameUpdate)->Unit(benchmark::kMicrosecond);

void CreamFrameRenderer(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_CREAM2, 5);
  scene.wait(1.0);
  scene.down(350, 450);
  for (int i = 0; i < 10; ++i) {
    scene.move(350 + 5.f * i, 450 + 8.f * i);
    scene.app.frame(1.0 / 60);
  }
  renderLoop(state, scene);
}
BENCHMARK(CreamFrameRenderer)->Unit(benchmark::kMicrosecond);

void DecorationFrameUpdate(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_DECO, 4);
  piping(scene);
  auto& step = dynamic_cast<game::DecoCake&>(*scene.cook->scene(CookObj::SCENE_DECO));
  int frame = 0;
  for (auto _ : state) {
    if (step.nowAct() != "cream") {
      state.PauseTiming();
      scene.cook->foodObj()->init(4);
      scene.cook->moveScene(CookObj::SCENE_DECO, false);
      piping(scene);
      state.ResumeTiming();
    }
    if (++frame % 30 == 0) scene.app.touches().touchBegan(1, 240, 500);
    if (frame % 30 == 1) scene.app.touches().touchEnded(1, 240, 500);
    scene.app.frame(1.0 / 60);
  }
}
BENCHMARK(DecorationFrameUpdate)->Unit(benchmark::kMicrosecond);

void DecorationFrameRenderer(benchmark::State& state) {
  StepScene scene(CookObj::SCENE_DECO, 5);
  auto& food = *scene.cook->foodObj();
  for (int i = 0; i < game::FoodObj::pieceCount(5); ++i) food.act("alpha", 5, i, 1);
  food.setCandle({1, 8});
  food.act("deco", 2);
  scene.wait(0.6);
  renderLoop(state, scene);
}
BENCHMARK(DecorationFrameRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
