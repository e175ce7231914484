#pragma once
// The GPU device: SDL_Renderer (GLES2 backend) drawing batches with SDL_RenderGeometry. Sources
// are uploaded on first use, or ahead in slices of rows, and rebuilt from what they keep after a lost
// context.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/render/RenderDevice.h"

namespace rt {

class BitmapSource;

class SdlRenderDevice : public RenderDevice {
 public:
  /// `renderer` is borrowed and must outlive this device. Textures created here die with the device
  /// or with their source, whichever comes first.
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  /// What setTarget(nullptr) draws into: `texture` (a headless frame), or null for the window.
  void setFrameTexture(SDL_Texture* texture, int width, int height);

  /// After SDL_RENDER_DEVICE_RESET every GPU object is stale; after SDL_RENDER_TARGETS_RESET only the
  /// render targets. Stale objects are rebuilt from their sources on next use (a render target comes
  /// back transparent: its pixels existed only on the GPU).
  void resetGpuObjects(bool targetsOnly) override;

  int targetWidth() const override;
  int targetHeight() const override;
  void drawTriangles(const std::shared_ptr<TextureSource>& texture, DrawBlend blend,
                     std::span<const DeviceVertex> vertices, std::span<const int> indices) override;
  void setClip(const std::optional<PixelRect>& clip) override;
  void setTarget(RenderTargetSource* target) override;
  RenderTargetSource* target() const override { return _target; }
  void clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override;
  std::optional<Bitmap> readPixels(const PixelRect& rect) override;
  bool hasPixels() const override { return true; }
  std::size_t residentTextureBytes() const override { return *_resident; }
  void upload(TextureSource& source) override;
  bool uploadSome(TextureSource& source, std::size_t maxBytes) override;

  SDL_Renderer* sdl() const { return _renderer; }
  /// The last SDL failure seen while drawing (empty when none), for logs.
  const std::string& lastError() const { return _lastError; }

 private:
  struct GpuTexture;
  SDL_Texture* prepare(TextureSource& source);
  /// Puts the next `maxRows` rows (at least one) of the source's current version on the GPU, making
  /// its texture first; every row when its pixels must be read again. The texture, or null.
  SDL_Texture* uploadRows(BitmapSource& source, int maxRows);
  /// A new GPU texture of the source's size in the source's `gpu` slot, or null (lastError says why).
  std::shared_ptr<GpuTexture> makeGpuTexture(TextureSource& source, int access, std::uint32_t generation);
  SDL_BlendMode blendMode(DrawBlend blend);
  void bindTarget();
  void fail(const char* what);

  SDL_Renderer* _renderer;
  std::shared_ptr<std::size_t> _resident = std::make_shared<std::size_t>(0);  // bytes on the GPU
  std::uint32_t _generation = 1, _targetGeneration = 1;
  SDL_Texture* _frameTexture = nullptr;
  int _frameWidth = 0, _frameHeight = 0;
  RenderTargetSource* _target = nullptr;
  std::optional<PixelRect> _clip;
  std::string _lastError;
};

}  // namespace rt
