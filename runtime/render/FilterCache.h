#pragma once
// Colour-matrix filtering on the CPU: a filtered copy of the pixels a texture shows, kept until the
// source's pixels or the filter change. Grey-out and tint change rarely, so one copy per (region,
// filter) serves every frame at the cost of one upload.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Texture.h"

namespace rt {

class BitmapSource;

class FilterCache {
 public:
  /// Reads a source that keeps no pixels of its own (a render target) as straight RGBA; nullopt when
  /// it cannot.
  using PixelReader = std::function<std::optional<Bitmap>(TextureSource&)>;

  struct View {
    std::shared_ptr<TextureSource> source;  // the filtered copy: the texture's region, unrotated as stored
    float offsetX = 0, offsetY = 0;         // where that region started in the original source
  };

  /// The filtered copy of `texture`'s region, or nullopt when its pixels cannot be read.
  std::optional<View> filtered(const Texture& texture, const std::shared_ptr<ColorMatrixFilter>& filter,
                               const PixelReader& reader);

  /// One filter doing `inner` then `outer` (a filtered object inside a filtered container), the same
  /// object while neither changes, so its filtered copies stay cached.
  std::shared_ptr<ColorMatrixFilter> combine(const std::shared_ptr<ColorMatrixFilter>& outer,
                                             const std::shared_ptr<ColorMatrixFilter>& inner);

  /// Forgets copies that were not used since the last call (objects that lost their filter).
  void sweep();
  size_t size() const { return _entries.size(); }

  /// `pixels` (straight RGBA) through `m`, clamped to 0..255.
  static void apply(Bitmap& pixels, const ColorMatrixFilter::Values& m);
  /// A 0xRRGGBB colour and alpha in [0, 1] through `m`.
  static std::uint32_t applyToColor(std::uint32_t color, float& alpha, const ColorMatrixFilter::Values& m);

 private:
  using Key = std::tuple<const TextureSource*, int, int, int, int, const FragmentFilter*>;
  struct Entry {
    std::weak_ptr<TextureSource> source;
    std::weak_ptr<FragmentFilter> filter;
    std::uint64_t sourceVersion = 0, filterVersion = 0;
    std::shared_ptr<BitmapSource> copy;
    bool used = true;
  };
  std::map<Key, Entry> _entries;
  struct Combined {
    std::weak_ptr<ColorMatrixFilter> outer, inner;
    std::uint64_t outerVersion = 0, innerVersion = 0;
    std::shared_ptr<ColorMatrixFilter> filter;
    bool used = true;
  };
  std::map<std::pair<const void*, const void*>, Combined> _combined;
};

}  // namespace rt
