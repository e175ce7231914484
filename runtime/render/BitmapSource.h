#pragma once
// A texture source made from a picture in main memory. A source made with a way to read its picture
// again (a catalogue file) lets go of its pixels once the GPU holds them: a lost context or a filter
// reads the file again. Any other source keeps its bitmap, so the GPU copy can be rebuilt after a lost
// context and filters can read the pixels.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Texture.h"

namespace rt {

class BitmapSource : public TextureSource {
 public:
  /// Reads the picture again, as it was first given; nullopt when it no longer can.
  using Reload = std::function<std::optional<Bitmap>()>;

  /// `premultiplied`: the colour channels are already multiplied by alpha (read back from a target).
  explicit BitmapSource(Bitmap bitmap, bool premultiplied = false);
  /// A picture that `reload` gives again on demand: its pixels go once uploaded (releaseUploaded).
  BitmapSource(Bitmap bitmap, Reload reload);
  ~BitmapSource() override;
  BitmapSource(const BitmapSource&) = delete;
  BitmapSource& operator=(const BitmapSource&) = delete;

  int pixelWidth() const override { return _width; }
  int pixelHeight() const override { return _height; }
  /// The pixels kept in main memory: empty once a reloadable source has been uploaded.
  const Bitmap& bitmap() const { return _bitmap; }
  bool premultiplied() const { return _premultiplied; }
  bool reloadable() const { return static_cast<bool>(_reload); }

  /// The picture: the kept pixels, else a fresh read into `scratch` (not kept here). Null when there
  /// are none and the read fails.
  const Bitmap* pixels(std::optional<Bitmap>& scratch) const;
  /// Called by a device once its GPU copy is current: a reloadable source lets go of its pixels.
  void releaseUploaded();

  /// Replaces the pixels; the GPU copy is renewed before the next draw. The source keeps them from
  /// then on (they no longer match what a reload would give).
  void setBitmap(Bitmap bitmap);
  /// Makes the rectangle (x, y, width, height) transparent and copies `part` to its top left corner
  /// offset by (inset, inset), all cut to the bitmap. The GPU copy is renewed before the next draw.
  void replaceRect(int x, int y, int width, int height, const Bitmap& part, int inset = 0);

  /// Bytes of pixels all bitmap sources of the process hold in main memory now.
  static std::size_t heldBytes();

 private:
  void hold(Bitmap bitmap);

  Bitmap _bitmap;
  int _width = 0, _height = 0;
  bool _premultiplied = false;
  Reload _reload;
};

/// A texture showing all of `bitmap`.
std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, std::string name = {});
/// A texture showing all of `bitmap`, whose pixels are read again through `reload` when needed after
/// its upload let them go.
std::shared_ptr<Texture> textureFromBitmap(Bitmap bitmap, BitmapSource::Reload reload, std::string name);

}  // namespace rt
