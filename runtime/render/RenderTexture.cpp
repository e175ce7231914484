/*
 * Records draws for a render texture rather than performing them. Each draw() builds a short-lived
 * Renderer over a QueueDevice, which copies the triangles, clips, target switches and clears it
 * receives into operations on the RenderTargetSource. Their order in that queue is the order of
 * the calls, so a clip or target change applies to what follows it.
 */
#include "runtime/render/RenderTexture.h"

#include <algorithm>

#include "runtime/render/RenderTargetSource.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

/// A device that queues on a render target what the renderer sends, for the GPU device to replay.
class QueueDevice : public RenderDevice {
 public:
  explicit QueueDevice(RenderTargetSource& owner) : _owner(owner) {}

  int targetWidth() const override { return _current ? _current->pixelWidth() : _owner.pixelWidth(); }
  int targetHeight() const override { return _current ? _current->pixelHeight() : _owner.pixelHeight(); }
  void drawTriangles(const std::shared_ptr<TextureSource>& texture, DrawBlend blend,
                     std::span<const DeviceVertex> vertices, std::span<const int> indices) override {
    _owner.queue(RenderTargetSource::DrawOp{
        texture, blend, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
  }
  void setClip(const std::optional<PixelRect>& clip) override {
    _owner.queue(RenderTargetSource::ClipOp{clip});
  }
  void setTarget(RenderTargetSource* target) override {
    // The owner is stored as null, so returning to it after an offscreen pass and never having
    // left it look alike, and the size getters fall back to the owner.
    _current = target == &_owner ? nullptr : target;
    // The queued operation shares ownership of the scratch target, which the renderer may drop
    // before the replay.
    _owner.queue(RenderTargetSource::TargetOp{_current ? _current->shared_from_this() : nullptr});
  }
  RenderTargetSource* target() const override { return _current; }
  void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override {
    _owner.queue(RenderTargetSource::ClearOp{r, g, b, a});
  }
  std::optional<Bitmap> readPixels(const PixelRect&) override { return std::nullopt; }
  // Passes are queued like other draws, so claiming pixels keeps masks and shadows on their
  // offscreen path, although readPixels has none to give.
  bool hasPixels() const override { return true; }

 private:
  RenderTargetSource& _owner;
  RenderTargetSource* _current = nullptr;
};

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : _source(std::make_shared<RenderTargetSource>(std::max(1, width), std::max(1, height))),
      _texture(Texture::fromSource(_source)) {}

RenderTexture::~RenderTexture() = default;

int RenderTexture::width() const {
  return _source->pixelWidth();
}
int RenderTexture::height() const {
  return _source->pixelHeight();
}

void RenderTexture::draw(const DisplayObject& object, const std::optional<Matrix>& transform, float alpha) {
  QueueDevice device(*_source);
  Renderer renderer(device, Renderer::sharedTextRasterizer());
  renderer.renderObject(object, transform, alpha);
}

void RenderTexture::drawBundled(const std::function<void()>& drawing) {
  if (drawing) drawing();
}

void RenderTexture::clear(std::uint32_t color, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  auto channel = [&](int shift) {
    // Colour is premultiplied: 0xff8000 at alpha 0.5 gives 128, 64, 0 with alpha 128.
    return static_cast<std::uint8_t>(((color >> shift) & 0xff) * alpha + 0.5f);
  };
  _source->queue(RenderTargetSource::ClearOp{channel(16), channel(8), channel(0),
                                             static_cast<std::uint8_t>(alpha * 255 + 0.5f)});
}

}  // namespace rt
