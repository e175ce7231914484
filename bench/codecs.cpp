// Cost of the picture encoders at the sizes the game saves: a dish photo (480 x 560, JPEG q90) and a
// full-stage capture (480 x 800, PNG); and what a downloaded picture of the largest size taken costs
// the frame it arrives in (its decoding and its cache file), which must stay well under 50 ms.

#include <benchmark/benchmark.h>

#include "game/util/LoadImage.h"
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

// A download at the largest size taken, decoded and turned into the bytes of its cache file: the PNG
// kept as it came (range 0), a JPEG kept as it came in a PNG cache (1), a PNG made into a JPEG cache (2).
void DownloadedPictureLargestTaken(benchmark::State& state) {
  const auto picture = photoLike(480, 800);
  const bool pngDownload = state.range(0) != 1;
  const bool jpegCache = state.range(0) == 2;
  const auto download = pngDownload ? rt::encodePng(picture) : rt::encodeJpeg(picture, 90);
  for (auto _ : state) {
    auto decoded = game::LoadImage::decodePicture(download, "bench");
    benchmark::DoNotOptimize(game::LoadImage::cacheBytes(download, *decoded, jpegCache));
  }
}
BENCHMARK(DownloadedPictureLargestTaken)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
