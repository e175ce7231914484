/*
 * Builds colour matrices and folds them into the filter's current one. Each adjustment hands its
 * own matrix to concat, so adjustments add up in call order until reset or setMatrix replaces the
 * result. Every edit ends in changed(), which marks a copy made from the old matrix as stale.
 */
#include "runtime/display/Filter.h"

namespace rt {
namespace {
constexpr float kLumR = 0.299f, kLumG = 0.587f, kLumB = 0.114f;
}

void ColorMatrixFilter::setMatrix(const Values& m) {
  _m = m;
  changed();
}

void ColorMatrixFilter::reset() {
  _m = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  changed();
}

void ColorMatrixFilter::concat(const Values& m) {
  // Both as 5 x 5 with an implied last row (0 0 0 0 1); result = m * current.
  Values r{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Only the fifth column takes m's own offset, because the implied last row is 1 there and 0
      // elsewhere. Doubling after an offset of 10 gives 2 * 10 + 0 = 20.
      float v = col == 4 ? m[row * 5 + 4] : 0;
      for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * _m[k * 5 + col];
      r[row * 5 + col] = v;
    }
  }
  _m = r;
  changed();
}

void ColorMatrixFilter::adjustSaturation(float saturation) {
  // At -1, s is 0 and i is 1, so all three rows become the luminance weights and the channels turn
  // equal.
  float s = saturation + 1, i = 1 - s;
  float r = i * kLumR, g = i * kLumG, b = i * kLumB;
  concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(float value) {
  float v = value * 255;
  concat({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustContrast(float value) {
  // The offset holds 128 in place: for 0.5, s is 1.5 and o is -64, and 128 * 1.5 - 64 = 128.
  float s = value + 1, o = 128 * (1 - s);
  concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(std::uint32_t color, float amount) {
  float r = ((color >> 16) & 0xff) / 255.0f, g = ((color >> 8) & 0xff) / 255.0f, b = (color & 0xff) / 255.0f;
  float q = 1 - amount, ra = amount * r, ga = amount * g, ba = amount * b;
  concat({q + ra * kLumR,
          ra * kLumG,
          ra * kLumB,
          0,
          0,
          ga * kLumR,
          q + ga * kLumG,
          ga * kLumB,
          0,
          0,
          ba * kLumR,
          ba * kLumG,
          q + ba * kLumB,
          0,
          0,
          0,
          0,
          0,
          1,
          0});
}

}  // namespace rt
