#pragma once
// The one place where stage pixels become Box2D metres and back. Box2D is tuned for moving objects of
// 0.1 to 10 m; at 30 px a metre the cut pieces (20 to 100 px across) and the 480 x 800 stage fall well
// inside that range.
namespace rt::physics {
inline constexpr float PIXELS_PER_METRE = 30;
constexpr float toMetres(float px) {
  return px / PIXELS_PER_METRE;
}
constexpr float toPixels(float m) {
  return m * PIXELS_PER_METRE;
}
}  // namespace rt::physics
