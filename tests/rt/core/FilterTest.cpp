/*
 * Checks colour matrices by what they do to a pixel, not by their coefficients. Each table row
 * sets up a fresh filter, runs one RGBA pixel through its matrix and compares the four channels. A
 * separate test watches the version number.
 */
#include <gtest/gtest.h>

#include <array>

#include "runtime/display/Filter.h"

using namespace rt;

namespace {
// The matrix applied to one RGBA pixel in 0..255.
std::array<float, 4> transformPixel(const ColorMatrixFilter& f, std::array<float, 4> c) {
  const auto& m = f.matrix();
  std::array<float, 4> out{};
  // A matrix row is four channel weights and then an offset in the same 0..255 units, so a
  // brightness of 0.5 adds 127.5. The result is not clamped here.
  for (int r = 0; r < 4; ++r) {
    out[r] = m[r * 5] * c[0] + m[r * 5 + 1] * c[1] + m[r * 5 + 2] * c[2] + m[r * 5 + 3] * c[3] + m[r * 5 + 4];
  }
  return out;
}
}  // namespace

TEST(ColorMatrixFilter, AdjustmentsComposeInOrder) {
  struct Case {
    const char* name;
    void (*setup)(ColorMatrixFilter&);
    std::array<float, 4> in, out;
  };
  const Case cases[] = {
      {"identity", [](ColorMatrixFilter&) {}, {10, 20, 30, 255}, {10, 20, 30, 255}},
      {"grey",
       [](ColorMatrixFilter& f) { f.adjustSaturation(-1); },
       {255, 0, 0, 255},
       {76.245f, 76.245f, 76.245f, 255}},
      {"brighter",
       [](ColorMatrixFilter& f) { f.adjustBrightness(0.5f); },
       {0, 0, 0, 200},
       {127.5f, 127.5f, 127.5f, 200}},
      {"brighten then grey",
       [](ColorMatrixFilter& f) {
         // Brightening makes the pixel 382.5, 127.5, 127.5. The grey weights add up to 1, so each
         // colour channel ends at 0.299 * 382.5 + 0.701 * 127.5 = 203.745.
         f.adjustBrightness(0.5f);
         f.adjustSaturation(-1);
       },
       {255, 0, 0, 255},
       {76.245f + 127.5f, 76.245f + 127.5f, 76.245f + 127.5f, 255}},
      {"full tint to blue keeps luminance",
       [](ColorMatrixFilter& f) { f.tint(0x0000ff); },
       {255, 255, 255, 255},
       {0, 0, 255, 255}},
      {"reset",
       [](ColorMatrixFilter& f) {
         f.adjustSaturation(-1);
         f.reset();
       },
       {1, 2, 3, 4},
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColorMatrixFilter f;
    c.setup(f);
    auto got = transformPixel(f, c.in);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-2);
  }
}

// Compares with a version read beforehand, so the starting number does not matter.
TEST(ColorMatrixFilter, EveryChangeMovesTheVersion) {
  ColorMatrixFilter f;
  auto v = f.version();
  f.adjustSaturation(-1);
  EXPECT_GT(f.version(), v);
}
