#pragma once
// The renderer's own work for one frame of a display tree, measured on a recording device (no GL):
// the batches and vertices of the last frame go into the benchmark's counters.

#include <benchmark/benchmark.h>

#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/Renderer.h"

namespace bench {

inline void renderLoop(benchmark::State& state, const rt::DisplayObject& root) {
  rt::RecordingDevice device;
  rt::Renderer renderer(device, nullptr);
  for (auto _ : state) {
    device.reset();
    renderer.resetStats();
    renderer.render(root);
    renderer.endFrame();
  }
  state.counters["batches"] = renderer.stats().batches;
  state.counters["vertices"] = renderer.stats().vertices;
}

}  // namespace bench
