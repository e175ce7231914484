#pragma once
// Filters as data: the renderer reads them and applies them. version() changes with every edit so the
// renderer can keep a filtered copy until the filter changes.

#include <array>
#include <cstdint>

namespace rt {

class FragmentFilter {
 public:
  virtual ~FragmentFilter() = default;
  /// Extra stage pixels around the object's bounds the filter may draw into.
  float padding = 0;
  std::uint64_t version() const { return _version; }

 protected:
  void changed() { ++_version; }

 private:
  std::uint64_t _version = 1;
};

/// A 4 x 5 colour matrix, rows r, g, b, a; columns multiply r, g, b, a, the fifth adds an offset in
/// 0..255. result = M * (r, g, b, a, 1) with channels in 0..255.
class ColorMatrixFilter : public FragmentFilter {
 public:
  using Values = std::array<float, 20>;
  ColorMatrixFilter() { reset(); }
  explicit ColorMatrixFilter(const Values& m) : _m(m) {}

  const Values& matrix() const { return _m; }
  void setMatrix(const Values& m);
  /// Back to identity.
  void reset();
  /// Applies `m` after the current matrix.
  void concat(const Values& m);
  /// -1 grey, 0 unchanged, positive more saturated.
  void adjustSaturation(float saturation);
  /// -1 black to 1 white, added to each colour channel.
  void adjustBrightness(float value);
  /// -1 to 1.
  void adjustContrast(float value);
  /// Mixes towards `color` (0xRRGGBB) by `amount` in [0, 1], keeping the luminance.
  void tint(std::uint32_t color, float amount = 1);

 private:
  Values _m{};
};

class DropShadowFilter : public FragmentFilter {
 public:
  DropShadowFilter(float distance_ = 4, float angle_ = 0.785f, std::uint32_t color_ = 0, float alpha_ = 0.5f,
                   float blur_ = 1, float strength_ = 1)
      : distance(distance_), angle(angle_), color(color_), alpha(alpha_), blur(blur_), strength(strength_) {
    padding = distance + blur * 4;
  }
  /// Stage pixels, and radians from the x axis.
  float distance, angle;
  std::uint32_t color;
  float alpha, blur, strength;
};

}  // namespace rt
