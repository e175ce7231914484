#pragma once
// A texture source whose pixels live only on the GPU: what render textures, masks and shadows draw
// into. Its colour is premultiplied by alpha (it is composed by drawing), which the renderer accounts
// for when it draws the target as a texture.
//
// Draws made outside a frame (RenderTexture::draw from a listener) are queued here as device
// operations and replayed by the GPU device the first time the target is used, so game code needs
// no access to the renderer.

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/display/Texture.h"
#include "runtime/render/RenderDevice.h"

namespace rt {

class RenderTargetSource : public TextureSource, public std::enable_shared_from_this<RenderTargetSource> {
 public:
  RenderTargetSource(int width, int height) : _width(width), _height(height) {}

  int pixelWidth() const override { return _width; }
  int pixelHeight() const override { return _height; }

  struct ClearOp {
    std::uint8_t r, g, b, a;
  };
  struct ClipOp {
    std::optional<PixelRect> clip;
  };
  /// null `target`: this source itself.
  struct TargetOp {
    std::shared_ptr<RenderTargetSource> target;
  };
  struct DrawOp {
    std::shared_ptr<TextureSource> texture;  // kept alive until replayed
    DrawBlend blend;
    std::vector<DeviceVertex> vertices;
    std::vector<int> indices;
  };
  using Op = std::variant<ClearOp, ClipOp, TargetOp, DrawOp>;

  /// Queues an operation; a clear of the whole target drops everything queued before it.
  void queue(Op op);
  bool hasPending() const { return !_pending.empty(); }
  /// Runs the queued operations on `device` (target and clip restored afterwards) and empties the
  /// queue. Re-entry (a target drawn into itself) does nothing.
  void replay(RenderDevice& device);

 private:
  int _width, _height;
  std::vector<Op> _pending;
  bool _replaying = false;
};

}  // namespace rt
