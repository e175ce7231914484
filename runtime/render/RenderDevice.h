#pragma once
// What the renderer draws through: a GPU backend (SDL_Renderer on GLES2) or the recording null
// backend. Everything here is in the pixels of the current target; the tree walk, batching and
// transforms happen before a device sees anything.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "runtime/display/Bitmap.h"

namespace rt {

class TextureSource;
class RenderTargetSource;

/// How a batch composes over the target. The first six are what display objects ask for; the rest
/// are the renderer's own passes (masks, shadows, premultiplied render targets).
enum class DrawBlend : std::uint8_t {
  Normal,
  Add,
  Multiply,
  Screen,
  Erase,             // destination alpha (and premultiplied colour) reduced by the source's alpha
  None,              // source replaces destination
  Premultiplied,     // normal compositing of a source whose colour is already multiplied by alpha
  PremultipliedAdd,  // additive compositing of such a source
  MaskIn,            // destination colour and alpha multiplied by the source's alpha
  AlphaOnly,         // destination becomes (0, 0, 0, source alpha): a shadow's silhouette
  FillDestAlpha,     // destination colour becomes source colour times destination alpha
};
const char* toString(DrawBlend blend);

/// Same memory layout as SDL_Vertex, so a backend can hand a batch over without copying.
struct DeviceVertex {
  float x = 0, y = 0;  // target pixels
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;  // normalised over the whole source
};

/// A rectangle of whole target pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
  bool isEmpty() const { return width <= 0 || height <= 0; }
  PixelRect intersection(const PixelRect& o) const;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  /// Size in pixels of what is drawn into now (the current target, else the frame).
  virtual int targetWidth() const = 0;
  virtual int targetHeight() const = 0;

  /// One batch of indexed triangles. `texture` null draws vertex colours only. The device uploads or
  /// rebuilds the source's GPU object as needed (and first replays a render target's pending draws).
  virtual void drawTriangles(const std::shared_ptr<TextureSource>& texture, DrawBlend blend,
                             std::span<const DeviceVertex> vertices, std::span<const int> indices) = 0;

  /// Scissor for following draws; nullopt draws everywhere.
  virtual void setClip(const std::optional<PixelRect>& clip) = 0;

  /// Redirects drawing into `target` (null: back to the frame). The clip is reset to none.
  virtual void setTarget(RenderTargetSource* target) = 0;
  virtual RenderTargetSource* target() const = 0;

  /// Fills the whole current target (clip ignored) with straight RGBA.
  virtual void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) = 0;

  /// Pixels of `rect` of the current target as stored (render targets hold premultiplied colour), or
  /// nullopt when this device keeps no pixels (the null backend) or the read fails.
  virtual std::optional<Bitmap> readPixels(const PixelRect& rect) = 0;

  /// Whether render targets really hold pixels: masks and shadows need them.
  virtual bool hasPixels() const = 0;

  /// Makes the GPU copy of a picture source now rather than at its first draw (a no-op for devices
  /// without a GPU). Not for use inside a draw.
  virtual void upload(TextureSource& source) { (void)source; }
  /// Puts about `maxBytes` more of a picture source on the GPU (whole rows, at least one), so a large
  /// picture can go up over several frames; a draw before the end uploads the rest at once. True once
  /// the whole picture is there, or when there is nothing to upload (no GPU, not a picture, a
  /// failure). Not for use inside a draw.
  virtual bool uploadSome(TextureSource& source, std::size_t maxBytes) {
    (void)maxBytes;
    upload(source);
    return true;
  }

  /// Bytes of the GPU textures this device holds now (pictures and render targets), 4 per pixel.
  virtual std::size_t residentTextureBytes() const { return 0; }

  /// The GPU lost every object (or only the render targets): rebuild from the sources on next use.
  virtual void resetGpuObjects(bool targetsOnly) { (void)targetsOnly; }
};

}  // namespace rt
