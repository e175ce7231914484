#pragma once
// Textures: what an Image shows. A texture is a region of a TextureSource (an atlas picture, a decoded
// bitmap, a rendered text, a render target). Sources keep what they were made from, so the renderer
// can rebuild their GPU objects after a lost context.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Geometry.h"

namespace rt {

/// Pixels a texture reads from. Subclasses (in the renderer) say where the pixels come from.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  /// Size in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  /// Bumped whenever the pixels change (a render target drawn into), so cached copies (filters) renew.
  std::uint64_t version() const { return _version; }
  void touch() { ++_version; }

  /// The backend's GPU object. Created, dropped and rebuilt by the renderer only; opaque to the rest.
  std::shared_ptr<void> gpu;

 private:
  std::uint64_t _version = 0;
};

class Texture {
 public:
  /// A texture showing the whole of `source`.
  static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source, std::string name = {});

  /// A sub-region of `parent`. `region` is in the parent's own coordinates (its trimmed pixels).
  /// `frame` is the atlas trim frame: frame.x and frame.y are the (usually negative) offset of the
  /// untrimmed picture relative to the region, frame.width and frame.height the untrimmed size.
  /// `rotated`: the region is stored turned 90 degrees clockwise in the source, as atlas packers do.
  static std::shared_ptr<Texture> fromRegion(const std::shared_ptr<Texture>& parent, Rect region,
                                             std::optional<Rect> frame = {}, bool rotated = false,
                                             std::string name = {});

  /// Display size in stage pixels: the untrimmed frame size when trimmed, else the region size.
  float width() const { return _frame ? _frame->width : (_rotated ? _region.height : _region.width); }
  float height() const { return _frame ? _frame->height : (_rotated ? _region.width : _region.height); }

  /// The pixels this texture shows, in the source's pixel coordinates (as stored, before unrotating).
  const Rect& region() const { return _region; }
  const std::optional<Rect>& frame() const { return _frame; }
  bool rotated() const { return _rotated; }
  const std::shared_ptr<TextureSource>& source() const { return _source; }
  const std::string& name() const { return _name; }

 private:
  std::shared_ptr<TextureSource> _source;
  Rect _region;
  std::optional<Rect> _frame;
  bool _rotated = false;
  std::string _name;
};

}  // namespace rt
