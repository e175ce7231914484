// One busy frame: a 480 x 800 stage with 600 images of one atlas (60 of them in three clipped lists)
// and 20 text fields. Reports the renderer's own CPU time per frame (the recording null backend: the
// tree walk, transforms, batching), the number of batches, and the whole frame on the offscreen
// GLES2 target (llvmpipe rasterizes on the CPU, so that figure is for information only).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "runtime/backend/null/RecordingDevice.h"
#include "runtime/backend/render/Display.h"
#include "runtime/backend/render/SdlTextRasterizer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/Renderer.h"

namespace {

std::shared_ptr<rt::Stage> busyStage() {
  rt::FontRegistry::registerFont("Verdana", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  rt::Bitmap pixels(512, 512);
  for (size_t i = 0; i < pixels.pixels.size(); ++i) pixels.pixels[i] = static_cast<std::uint8_t>(i * 7);
  auto atlas = rt::textureFromBitmap(std::move(pixels), "atlas");
  std::vector<std::shared_ptr<rt::Texture>> regions;
  for (int i = 0; i < 64; ++i)
    regions.push_back(
        rt::Texture::fromRegion(atlas, {float(i % 8) * 64, float(i / 8) * 64, 40 + float(i % 3) * 12, 48}));

  auto stage = std::make_shared<rt::Stage>();
  int n = 0;
  auto addImage = [&](rt::Sprite& parent, float x, float y) {
    auto img = std::make_shared<rt::Image>(regions[n % regions.size()]);
    img->x = x, img->y = y;
    img->rotation = 0.05f * static_cast<float>(n % 11);
    img->alpha = 0.6f + 0.04f * static_cast<float>(n % 10);
    ++n;
    parent.addChild(img);
  };
  for (int i = 0; i < 540; ++i) addImage(*stage, float(i % 18) * 26, float(i / 18) * 26);
  for (int l = 0; l < 3; ++l) {
    auto list = std::make_shared<rt::Sprite>();
    list->x = 20 + 150.0f * l, list->y = 500;
    list->clipRect = rt::Rect{0, 0, 140, 250};
    stage->addChild(list);
    for (int i = 0; i < 20; ++i) addImage(*list, 10, float(i) * 40 - 100);
  }
  for (int t = 0; t < 20; ++t) {
    auto field = std::make_shared<rt::TextField>(200, 30, "Score " + std::to_string(t * 1234), "Verdana", 18,
                                                 0xffffff, t % 2 == 0);
    field->x = float(t % 2) * 240, field->y = 40.0f * (t / 2);
    stage->addChild(field);
  }
  return stage;
}

void RendererCpuPerFrame(benchmark::State& state) {
  auto stage = busyStage();
  rt::RecordingDevice device;
  rt::SdlTextRasterizer text;
  rt::Renderer renderer(device, &text);
  renderer.render(*stage);  // text pictures are made once and cached
  renderer.endFrame();
  for (auto _ : state) {
    device.reset();
    renderer.resetStats();
    renderer.render(*stage);
    renderer.endFrame();
  }
  state.counters["batches"] = renderer.stats().batches;
  state.counters["vertices"] = renderer.stats().vertices;
}
BENCHMARK(RendererCpuPerFrame)->Unit(benchmark::kMicrosecond);

void WholeFrameOffscreenLlvmpipe(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "2", 0);
  auto stage = busyStage();
  std::unique_ptr<rt::Display> display;
  try {
    display = rt::Display::open({.headless = true});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  display->renderFrame(*stage);
  for (auto _ : state) {
    display->renderer().resetStats();
    display->renderFrame(*stage);
    // Reading one pixel waits for the GPU (here: llvmpipe's threads) to finish the frame.
    benchmark::DoNotOptimize(display->renderer().device().readPixels({0, 0, 1, 1}));
  }
  state.counters["batches"] = display->renderer().stats().batches;
}
BENCHMARK(WholeFrameOffscreenLlvmpipe)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
