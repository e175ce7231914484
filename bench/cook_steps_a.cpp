// The busiest frame of four cooking steps, on a silent game platform over the generated catalogue:
// the mixing bowl while the flour bag pours (two powder streams, the pour steps arriving late, the
// heap growing), the dough pouring while the small bowl pours, the oven while its timer runs down
// (one step a frame), and the chocolate pan while the paddle stirs over the lit burner and the
// steam. Each reports the game update of the frame (input, juggler, enter-frame handlers, the
// skeleton clock) and the renderer's own work on the tree (the recording null backend: walk,
// transforms, batching).
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "bench/RenderLoop.h"
#include "bench/SilentGame.h"
#include "game/Main.h"
#include "game/cook/CookObj.h"
#include "game/cook/material/ChocoObj.h"
#include "game/cook/material/LiquidObj.h"
#include "game/cook/material/PowderObj.h"
#include "game/cook/steps/ActBowl.h"
#include "game/cook/steps/ActPan.h"
#include "game/cook/steps/PourDough.h"
#include "game/cook/steps/RoastOven.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "runtime/app/App.h"
#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace {

/// The game on a silent platform with the cooking controller shown and one step started.
struct StepScene {
  explicit StepScene(int scene, int cake) {
    game::Main::LANG = "en";
    game::SoundMgr::getInstance().init();
    game::AniMgr::getInstance().initData(game::AniMgr::COOK);
    cook = std::make_shared<game::CookObj>();
    app.stage().addChild(cook);
    cook->visible = true;
    cook->mMat(cake);
    cook->moveScene(scene, false);
    app.advance(0.9);  // the first sub-act armed and listening
  }
  ~StepScene() { cook->destroy(); }
  template <class T>
  T& step(int scene) {
    return *dynamic_cast<T*>(cook->scene(scene));
  }
  void down(rt::Point at) {
    fx = at.x, fy = at.y;
    app.touches().touchBegan(1, fx, fy);
  }
  void moveBy(float dx, float dy) {
    fx += dx, fy += dy;
    app.touches().touchMoved(1, fx, fy);
  }
  void up() { app.touches().touchEnded(1, fx, fy); }
  static rt::Point centreOf(const rt::DisplayObject& obj) {
    const rt::Rect b = obj.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  /// Tips a container `px` up, one move a frame.
  void tilt(const rt::DisplayObject& body, int px) {
    down(centreOf(body));
    app.frame(1.0 / 60);
    for (int d = 0; d < px; d += 6) {
      moveBy(0, -6);
      app.frame(1.0 / 60);
    }
  }

  bench::SilentGame silent;
  rt::App& app = silent.app;
  std::shared_ptr<game::CookObj> cook;
  float fx = 0, fy = 0;
};

/// Frames of one busy moment, `rearm` run every `period` frames to keep it busy.
void updateLoop(benchmark::State& state, StepScene& scene, int period, const std::function<void()>& rearm,
                const std::function<void()>& perFrame = {}) {
  int frame = 0;
  for (auto _ : state) {
    if (++frame % period == 0) {
      state.PauseTiming();
      rearm();
      state.ResumeTiming();
    }
    if (perFrame) perFrame();
    scene.app.frame(1.0 / 60);
  }
}

void renderLoop(benchmark::State& state, StepScene& scene) {
  bench::renderLoop(state, scene.app.stage());
}

// The flour bag pours for 90 frames at a time; the bar's steps and the heap follow 0.9 s late.
struct BowlPour : StepScene {
  BowlPour() : StepScene(game::CookObj::SCENE_BOWL, 0) { rearm(); }
  void rearm() {
    up();
    app.frame(1.0 / 60);
    auto& s = step<game::ActBowl>(game::CookObj::SCENE_BOWL);
    s.powder()->init();
    app.advance(0.4);
    tilt(*s.powder()->body(), 48);
  }
};

void BowlPourFrameUpdate(benchmark::State& state) {
  BowlPour scene;
  updateLoop(state, scene, 90, [&] { scene.rearm(); });
  state.counters["poured"] = scene.step<game::ActBowl>(game::CookObj::SCENE_BOWL).powder()->count();
}
BENCHMARK(BowlPourFrameUpdate)->Unit(benchmark::kMicrosecond);

void BowlPourFrameRenderer(benchmark::State& state) {
  BowlPour scene;
  scene.app.advance(1.0);
  renderLoop(state, scene);
}
BENCHMARK(BowlPourFrameRenderer)->Unit(benchmark::kMicrosecond);

// The small bowl pours the dough into the mould, which grows 0.5 s behind.
struct DoughPour : StepScene {
  DoughPour() : StepScene(game::CookObj::SCENE_POUR, 1) { rearm(); }
  void rearm() {
    up();
    app.frame(1.0 / 60);
    auto& s = step<game::PourDough>(game::CookObj::SCENE_POUR);
    s.bowl()->init(false, game::LiquidObj::Rgba{1, 1, 0.9f, 1});
    app.advance(0.4);
    tilt(*s.bowl()->body(), 60);
  }
};

void DoughPourFrameUpdate(benchmark::State& state) {
  DoughPour scene;
  updateLoop(state, scene, 90, [&] { scene.rearm(); });
  state.counters["poured"] = scene.step<game::PourDough>(game::CookObj::SCENE_POUR).bowl()->count();
}
BENCHMARK(DoughPourFrameUpdate)->Unit(benchmark::kMicrosecond);

void DoughPourFrameRenderer(benchmark::State& state) {
  DoughPour scene;
  scene.app.advance(1.0);
  renderLoop(state, scene);
}
BENCHMARK(DoughPourFrameRenderer)->Unit(benchmark::kMicrosecond);

// The oven winds down its dial: one delayed call a frame, the hand turning, the door running.
struct OvenRunDown : StepScene {
  OvenRunDown() : StepScene(game::CookObj::SCENE_OVEN, 0) { wind(); }
  /// Closes the door and turns the dial to its stop, which starts the run-down.
  void wind() {
    auto& s = step<game::RoastOven>(game::CookObj::SCENE_OVEN);
    if (s.nowAct() != "close") {
      s.destroy();
      s.init(0);
      app.advance(0.6);
    }
    down(centreOf(*s.door()));
    app.frame(1.0 / 60);
    moveBy(0, -10);
    app.frame(1.0 / 60);
    up();
    app.advance(0.6);
    down(centreOf(*s.dialGroup()));
    app.frame(1.0 / 60);
    for (int i = 0; i < 200 && s.runSteps() == 0; ++i) {
      const double a = (i * 20 % 360 - 170) * 3.14159265358979323846 / 180;
      moveBy(static_cast<float>(-3 * std::cos(a)), static_cast<float>(-3 * std::sin(a)));
      app.frame(1.0 / 60);
    }
    up();
  }
};

void OvenRunDownFrameUpdate(benchmark::State& state) {
  OvenRunDown scene;
  updateLoop(state, scene, 270, [&] { scene.wind(); });
  state.counters["steps"] = scene.step<game::RoastOven>(game::CookObj::SCENE_OVEN).runSteps();
}
BENCHMARK(OvenRunDownFrameUpdate)->Unit(benchmark::kMicrosecond);

void OvenRunDownFrameRenderer(benchmark::State& state) {
  OvenRunDown scene;
  scene.app.advance(0.5);
  renderLoop(state, scene);
}
BENCHMARK(OvenRunDownFrameRenderer)->Unit(benchmark::kMicrosecond);

// The paddle stirs on the pan, one move a frame, over the flame and the steam.
struct PanStir : StepScene {
  PanStir() : StepScene(game::CookObj::SCENE_PAN, 4) { light(); }
  /// Lights the burner, tips the chocolate in and takes the paddle onto the pan.
  void light() {
    auto& s = step<game::ActPan>(game::CookObj::SCENE_PAN);
    if (s.nowAct() != "fire") {
      up();
      s.destroy();
      s.init(4);
      app.advance(0.9);
    }
    down(centreOf(*s.fireBtn()));
    app.frame(1.0 / 60);
    up();
    app.advance(1.6);
    tilt(*s.choco()->body(), 36);
    up();
    app.advance(4);
    s.paddle()->x = 240, s.paddle()->y = 470;
    down(centreOf(*s.paddle()));
    app.frame(1.0 / 60);
  }
  void stir() {
    const double a = 2 * 3.14159265358979323846 * (++turn) / 16;
    const double b = 2 * 3.14159265358979323846 * (turn - 1) / 16;
    moveBy(static_cast<float>(12 * (std::cos(a) - std::cos(b))),
           static_cast<float>(12 * (std::sin(a) - std::sin(b))));
  }
  int turn = 0;
};

void PanStirFrameUpdate(benchmark::State& state) {
  PanStir scene;
  // 140 counted stirs, then the step again from the burner.
  updateLoop(
      state, scene, 140, [&] { scene.light(); }, [&] { scene.stir(); });
}
BENCHMARK(PanStirFrameUpdate)->Unit(benchmark::kMicrosecond);

void PanStirFrameRenderer(benchmark::State& state) {
  PanStir scene;
  for (int i = 0; i < 30; ++i) {
    scene.stir();
    scene.app.frame(1.0 / 60);
  }
  renderLoop(state, scene);
}
BENCHMARK(PanStirFrameRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
