#pragma once
// A texture source made from a picture in main memory. The bitmap is kept, so the GPU copy can be
// rebuilt after a lost context and filters can read the pixels.

#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Texture.h"

namespace rt {

class BitmapSource : public TextureSource {
 public:
  /// `premultiplied`: the colour channels are already multiplied by alpha (read back from a target).
  explicit BitmapSource(Bitmap bitmap, bool premultiplied = false)
      : _bitmap(std::move(bitmap)), _premultiplied(premultiplied) {}

  int pixelWidth() const override { return _bitmap.width; }
  int pixelHeight() const override { return _bitmap.height; }
  const Bitmap& bitmap() const { return _bitmap; }
  bool premultiplied() const { return _premultiplied; }

  /// Replaces the pixels; the GPU copy is renewed before the next draw.
  void setBitmap(Bitmap bitmap) {
    _bitmap = std::move(bitmap);
    touch();
  }
  /// Makes the rectangle (x, y, width, height) transparent and copies `part` to its top left corner
  /// offset by (inset, inset), all cut to the bitmap. The GPU copy is renewed before the next draw.
  void replaceRect(int x, int y, int width, int height, const Bitmap& part, int inset = 0);

 private:
  Bitmap _bitmap;
  bool _premultiplied;
};

/// A texture showing all of `bitmap`.
std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, std::string name = {});

}  // namespace rt
