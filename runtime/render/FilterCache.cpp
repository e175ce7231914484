/*
 * Runs pixels through a colour matrix and keeps the result for as long as its inputs stay the
 * same. filtered() looks up a copy by source, region and filter, and refills it when a version or
 * an object has changed. combine() folds two nested filters into one that can be handed to
 * filtered() like any other. Both mark what they touch as used, and sweep() relies on those marks
 * to drop the rest.
 */
#include "runtime/render/FilterCache.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/BitmapSource.h"
#include "runtime/render/RenderDevice.h"

namespace rt {

namespace {

// Rounds before clamping: 127.6 gives 128, -20 gives 0 and 300 gives 255.
std::uint8_t clampByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Bitmap cut(const Bitmap& pixels, const PixelRect& area) {
  Bitmap part(area.width, area.height);
  for (int row = 0; row < part.height; ++row)
    std::copy_n(pixels.at(area.x, area.y + row), part.width * 4, part.at(0, row));
  return part;
}

}  // namespace

void FilterCache::apply(Bitmap& pixels, const ColorMatrixFilter::Values& m) {
  for (size_t i = 0; i + 3 < pixels.pixels.size(); i += 4) {
    std::uint8_t* p = pixels.pixels.data() + i;
    // All four channels are read before any is written, since each output row mixes the old
    // values.
    float r = p[0], g = p[1], b = p[2], a = p[3];
    p[0] = clampByte(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
    p[1] = clampByte(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
    p[2] = clampByte(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
    p[3] = clampByte(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
  }
}

std::uint32_t FilterCache::applyToColor(std::uint32_t color, float& alpha,
                                        const ColorMatrixFilter::Values& m) {
  const float r = static_cast<float>((color >> 16) & 0xff), g = static_cast<float>((color >> 8) & 0xff);
  const float b = static_cast<float>(color & 0xff), a = std::clamp(alpha, 0.0f, 1.0f) * 255;
  auto row = [&](int i) {
    return clampByte(m[i] * r + m[i + 1] * g + m[i + 2] * b + m[i + 3] * a + m[i + 4]);
  };
  // `a` was taken from the old alpha above, so overwriting `alpha` here does not disturb the
  // colour rows. With a matrix that halves each colour channel, 0xFF8000 becomes 0x804000 (127.5
  // rounds to 128).
  alpha = row(15) / 255.0f;
  return (std::uint32_t{row(0)} << 16) | (std::uint32_t{row(5)} << 8) | row(10);
}

std::optional<FilterCache::View> FilterCache::filtered(const Texture& texture,
                                                       const std::shared_ptr<ColorMatrixFilter>& filter,
                                                       const PixelReader& reader) {
  const std::shared_ptr<TextureSource>& source = texture.source();
  if (!source || !filter) return std::nullopt;
  const Rect& r = texture.region();
  // The region is widened to whole pixels and cut to the source: x from 10.4 to 20.2 becomes 10 to
  // 21, so 11 columns are copied and the view's offsetX is 10.
  int x = std::max(0, static_cast<int>(std::floor(r.x))), y = std::max(0, static_cast<int>(std::floor(r.y)));
  int right = std::min(source->pixelWidth(), static_cast<int>(std::ceil(r.right())));
  int bottom = std::min(source->pixelHeight(), static_cast<int>(std::ceil(r.bottom())));
  if (right <= x || bottom <= y) return std::nullopt;

  Key key{source.get(), x, y, right - x, bottom - y, filter.get()};
  Entry& e = _entries[key];
  e.used = true;
  // The key holds bare addresses, which a new object may reuse after the old one dies. Locking the
  // weak pointers proves that these are still the same objects; the versions then show whether
  // their contents changed.
  bool fresh = e.copy && e.source.lock() == source && e.filter.lock() == filter &&
               e.sourceVersion == source->version() && e.filterVersion == filter->version();
  if (!fresh) {
    std::optional<Bitmap> whole;
    const Bitmap* pixels = nullptr;
    auto* bitmapSource = dynamic_cast<BitmapSource*>(source.get());
    // Premultiplied pixels take the reader path instead, because the matrix expects straight
    // colour.
    if (bitmapSource && !bitmapSource->premultiplied()) {
      // A catalogue picture that let go of its pixels is read again, only until its region is copied.
      pixels = bitmapSource->pixels(whole);
    } else {
      whole = reader ? reader(*source) : std::nullopt;
      if (whole) pixels = &*whole;
    }
    if (!pixels || pixels->width < right || pixels->height < bottom) {
      // Removes the entry made by the lookup above, so a failed read leaves no empty copy behind;
      // `e` dangles from here on.
      _entries.erase(key);
      return std::nullopt;
    }
    const PixelRect area{x, y, right - x, bottom - y};
    Bitmap copy = cut(*pixels, area);
    apply(copy, filter->matrix());
    if (bitmapSource && bitmapSource->reloadable()) {
      // The copy of a catalogue picture goes once uploaded too; a lost context filters it again.
      std::weak_ptr<TextureSource> from = source;
      ColorMatrixFilter::Values values = filter->matrix();
      auto reload = [from, area, values]() -> std::optional<Bitmap> {
        auto origin = std::dynamic_pointer_cast<BitmapSource>(from.lock());
        std::optional<Bitmap> scratch;
        const Bitmap* all = origin ? origin->pixels(scratch) : nullptr;
        if (!all || all->width < area.x + area.width || all->height < area.y + area.height)
          return std::nullopt;
        Bitmap again = cut(*all, area);
        apply(again, values);
        return again;
      };
      e.copy = std::make_shared<BitmapSource>(std::move(copy), std::move(reload));
    } else {
      e.copy = std::make_shared<BitmapSource>(std::move(copy));
    }
    e.source = source;
    e.filter = filter;
    e.sourceVersion = source->version();
    e.filterVersion = filter->version();
  }
  return View{e.copy, static_cast<float>(x), static_cast<float>(y)};
}

// Both filters must be non-null.
std::shared_ptr<ColorMatrixFilter> FilterCache::combine(const std::shared_ptr<ColorMatrixFilter>& outer,
                                                        const std::shared_ptr<ColorMatrixFilter>& inner) {
  Combined& c = _combined[{outer.get(), inner.get()}];
  c.used = true;
  if (c.filter && c.outer.lock() == outer && c.inner.lock() == inner && c.outerVersion == outer->version() &&
      c.innerVersion == inner->version())
    return c.filter;
  const auto& o = outer->matrix();
  const auto& i = inner->matrix();
  ColorMatrixFilter::Values m{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // The offset column also carries outer's own offset. If inner adds 10 to red and outer
      // doubles it and adds 5, the offset is 5 + 2 * 10 = 25: red 100 gives 225, as in two steps.
      // Nothing is clamped between the steps, though, so an inner result above 255 reaches outer
      // whole.
      float v = col == 4 ? o[row * 5 + 4] : 0;
      for (int k = 0; k < 4; ++k) v += o[row * 5 + k] * i[k * 5 + col];
      m[row * 5 + col] = v;
    }
  }
  // Reusing the object keeps its address, which is part of the key in `_entries`.
  if (!c.filter) c.filter = std::make_shared<ColorMatrixFilter>();
  c.filter->setMatrix(m);
  c.outer = outer;
  c.inner = inner;
  c.outerVersion = outer->version();
  c.innerVersion = inner->version();
  return c.filter;
}

// Clearing the mark gives an item one more round: it goes at the second sweep in a row without
// use. A View already handed out shares ownership of its copy and outlives the erase.
void FilterCache::sweep() {
  for (auto it = _combined.begin(); it != _combined.end();) {
    if (!it->second.used) {
      it = _combined.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (!it->second.used) {
      it = _entries.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace rt
