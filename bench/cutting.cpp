// One frame of the cutting step with 25 pieces in motion: the mango cake's step on the board with its
// cutter shown, the physics layer full (25 pieces, dropped again every 20 frames so they keep
// pushing one another), on a silent game platform over the generated catalogue. Reports the game
// update of the frame (juggler, enter-frame handlers, the physics step and the pieces' pictures) and
// the renderer's own work on the tree (the recording null backend: walk, transforms, batching).
// The busiest such frame also has the success effect's two particle bursts running (an ingredient's
// and the step's, started again every 40 frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench/RenderLoop.h"
#include "bench/SilentGame.h"
#include "game/cook/CookObj.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/cook/cut/ActCut.h"
#include "game/cook/cut/CutPictures.h"
#include "game/cook/cut/PhisicsCut.h"
#include "runtime/app/App.h"
#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"

namespace {

using game::CutTemplete;

/// The game on a silent platform with the cutting step of the mango cake under way.
struct CuttingScene {
  CuttingScene() {
    cook = std::make_shared<game::CookObj>();
    app.stage().addChild(cook);
    cook->visible = true;
    act = std::make_shared<game::ActCut>(cook.get());
    cook->addChildAt(act, 1);
    act->init(2);
    app.advance(0.9);
    piece = game::CutPictures::of(CutTemplete::MANGO_CHOP)[2].front();
  }
  ~CuttingScene() { act->destroy(); }
  void dropPieces() {
    for (int i = 0; i < game::PhisicsCut::RING_SIZE; ++i)
      CutTemplete::phisics->init(piece, 20, 150 + (i % 5) * 30, 470 + (i / 5) * 25);
  }
  /// Both bursts of the success effect: the ingredient's and the step's.
  void burst() {
    cook->showClear(game::CookObj::CLEAR_SCENE);
    cook->showClear(game::CookObj::CLEAR_MAT);
  }
  int particles() const {
    int n = 0;
    for (int i = 0; i < 2; ++i)
      if (const auto& ps = cook->successAni()->particles(i)) n += ps->numParticles();
    return n;
  }
  bench::SilentGame silent;
  rt::App& app = silent.app;
  std::shared_ptr<game::CookObj> cook;
  std::shared_ptr<game::ActCut> act;
  std::shared_ptr<rt::Texture> piece;
};

void CuttingFrameUpdate25Pieces(benchmark::State& state) {
  CuttingScene scene;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 20 == 0) scene.dropPieces();
    scene.app.frame(1.0 / 60);
  }
  state.counters["pieces"] = CutTemplete::phisics->numChildren();
  state.counters["awake"] = static_cast<double>(CutTemplete::phisics->space()->awakeBodies().size());
}
BENCHMARK(CuttingFrameUpdate25Pieces)->Unit(benchmark::kMicrosecond);

void CuttingFrameRenderer25Pieces(benchmark::State& state) {
  CuttingScene scene;
  scene.dropPieces();
  scene.app.runFrames(3);
  bench::renderLoop(state, scene.app.stage());
}
BENCHMARK(CuttingFrameRenderer25Pieces)->Unit(benchmark::kMicrosecond);

void CuttingFrameUpdate25PiecesTwoBursts(benchmark::State& state) {
  CuttingScene scene;
  int frame = 0, particles = 0;
  for (auto _ : state) {
    if (frame % 20 == 0) scene.dropPieces();
    if (frame % 40 == 0) scene.burst();
    ++frame;
    scene.app.frame(1.0 / 60);
    particles = std::max(particles, scene.particles());
  }
  state.counters["pieces"] = CutTemplete::phisics->numChildren();
  state.counters["particles_max"] = particles;
}
BENCHMARK(CuttingFrameUpdate25PiecesTwoBursts)->Unit(benchmark::kMicrosecond);

void CuttingFrameRenderer25PiecesTwoBursts(benchmark::State& state) {
  CuttingScene scene;
  scene.dropPieces();
  scene.burst();
  scene.app.runFrames(20);  // both bursts at their fullest
  bench::renderLoop(state, scene.app.stage());
  state.counters["particles"] = scene.particles();
}
BENCHMARK(CuttingFrameRenderer25PiecesTwoBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
