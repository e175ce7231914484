// Cost of the picture encoders at the sizes the game saves: a dish photo (480 x 560, JPEG q90) and a
// full-stage capture (480 x 800, PNG).

#include <benchmark/benchmark.h>

#include "runtime/image/ImageCodec.h"

namespace {

// Smooth shading with some texture, closer to a photo than flat colour or noise.
rt::Bitmap photoLike(int w, int h) {
  rt::Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = b.at(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = static_cast<std::uint8_t>((x ^ y) & 0x3f) + 96;
      p[3] = 255;
    }
  return b;
}

void JpegQ90Photo480x560(benchmark::State& state) {
  const auto photo = photoLike(480, 560);
  for (auto _ : state) benchmark::DoNotOptimize(rt::encodeJpeg(photo, 90));
}
BENCHMARK(JpegQ90Photo480x560)->Unit(benchmark::kMillisecond);

void PngStage480x800(benchmark::State& state) {
  const auto stage = photoLike(480, 800);
  for (auto _ : state) benchmark::DoNotOptimize(rt::encodePng(stage));
}
BENCHMARK(PngStage480x800)->Unit(benchmark::kMillisecond);

void DecodeJpegPhoto480x560(benchmark::State& state) {
  const auto jpeg = rt::encodeJpeg(photoLike(480, 560), 90);
  for (auto _ : state) benchmark::DoNotOptimize(rt::decodeImage(jpeg));
}
BENCHMARK(DecodeJpegPhoto480x560)->Unit(benchmark::kMillisecond);

}  // namespace
