/*
 * Draws triangle batches through SDL_Renderer and keeps each source's GPU copy in that source's
 * own `gpu` slot. A textured draw goes through prepare, which creates a render target and replays
 * its queued drawing, or has uploadRows send what is left of a bitmap. Generation counters mark
 * copies lost with the context, and versions mark changed pixels; both are checked on use. The
 * current target and clip are shared state: work that moves them has to put them back, and
 * setTarget clears the clip, so a clip is set after it. SDL failures are recorded for logs and do
 * not throw.
 */
#include "runtime/backend/render/SdlRenderDevice.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "runtime/render/BitmapSource.h"
#include "runtime/render/RenderTargetSource.h"

namespace rt {

// drawTriangles passes DeviceVertex arrays to SDL by reinterpret_cast, so a change to either
// layout has to stop the build here.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DeviceVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

/// What a source's `gpu` slot holds for this device.
struct SdlRenderDevice::GpuTexture {
  SDL_Texture* texture = nullptr;
  // Compared as an address and not followed: a source last used with another device gets a new
  // texture here.
  const void* device = nullptr;
  // The device's counter at creation: _targetGeneration for render targets, _generation for
  // bitmaps.
  std::uint32_t generation = 0;
  std::uint64_t version = 0;  // the source's version the rows below belong to
  int rows = 0;               // rows of that version on the GPU, from the top: complete at the height
  std::size_t bytes = 0;
  std::weak_ptr<std::size_t> resident;  // the device's count; gone with it (SDL_DestroyRenderer frees)
  ~GpuTexture() {
    // The count stands in for the device's lifetime. A source may outlive the device, and then its
    // texture was freed with the renderer and must not be destroyed again.
    if (auto count = resident.lock()) {
      *count -= bytes;
      if (texture) SDL_DestroyTexture(texture);
    }
  }
};

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {}

// Dropping _resident is what tells the textures still held by sources that the device is gone.
SdlRenderDevice::~SdlRenderDevice() = default;

// Binds at once unless an offscreen target is current; in that case the new frame texture is used
// from the next setTarget(nullptr).
void SdlRenderDevice::setFrameTexture(SDL_Texture* texture, int width, int height) {
  _frameTexture = texture;
  _frameWidth = width;
  _frameHeight = height;
  if (!_target) bindTarget();
}

// Nothing is freed here; the mismatch is noticed at the next use. From counters 1 and 1, a
// targets-only reset gives _targetGeneration 2 and leaves bitmap textures valid, while a full
// reset moves both.
void SdlRenderDevice::resetGpuObjects(bool targetsOnly) {
  ++_targetGeneration;
  if (!targetsOnly) ++_generation;
}

// The order matches bindTarget: offscreen target, frame texture, window. The window case stays 0
// if SDL cannot tell the size.
int SdlRenderDevice::targetWidth() const {
  if (_target) return _target->pixelWidth();
  if (_frameTexture) return _frameWidth;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int SdlRenderDevice::targetHeight() const {
  if (_target) return _target->pixelHeight();
  if (_frameTexture) return _frameHeight;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

// Call it straight after the failing SDL call, before another one replaces SDL's error text. Only
// the latest failure is kept.
void SdlRenderDevice::fail(const char* what) {
  _lastError = std::string(what) + ": " + SDL_GetError();
}

std::shared_ptr<SdlRenderDevice::GpuTexture> SdlRenderDevice::makeGpuTexture(TextureSource& source,
                                                                             int access,
                                                                             std::uint32_t generation) {
  auto gpu = std::make_shared<GpuTexture>();
  gpu->texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, access, source.pixelWidth(), source.pixelHeight());
  if (!gpu->texture) {
    fail(access == SDL_TEXTUREACCESS_TARGET ? "SDL_CreateTexture(target)" : "SDL_CreateTexture");
    return nullptr;
  }
  gpu->device = this;
  gpu->generation = generation;
  // Widened before multiplying so that large sizes do not overflow int; 480 x 800 gives 1,536,000
  // bytes. The destructor subtracts this same number.
  gpu->bytes = static_cast<std::size_t>(source.pixelWidth()) * source.pixelHeight() * 4;
  gpu->resident = _resident;
  *_resident += gpu->bytes;
  SDL_SetTextureScaleMode(gpu->texture, SDL_ScaleModeLinear);
  // Replaces the slot's old texture, which is destroyed once its last holder lets go. On failure
  // above, the slot is left as it was.
  source.gpu = gpu;
  return gpu;
}

SDL_Texture* SdlRenderDevice::prepare(TextureSource& source) {
  auto* target = dynamic_cast<RenderTargetSource*>(&source);
  const std::uint32_t generation = target ? _targetGeneration : _generation;
  auto gpu = std::static_pointer_cast<GpuTexture>(source.gpu);
  // Resets the local pointer only; the stale texture stays in the slot until makeGpuTexture
  // replaces it.
  if (gpu && (gpu->device != this || gpu->generation != generation || !gpu->texture)) gpu.reset();

  if (target) {
    if (!gpu) {
      gpu = makeGpuTexture(source, SDL_TEXTUREACCESS_TARGET, generation);
      if (!gpu) return nullptr;
      // A new target starts transparent; then whatever was current is bound again.
      SDL_SetRenderTarget(_renderer, gpu->texture);
      SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
      SDL_RenderClear(_renderer);
      bindTarget();
      // Switching targets can leave another clip in force, so the remembered one is applied again.
      setClip(_clip);
    }
    if (target->hasPending()) {
      // A copy, because replay draws through this device and every setClip overwrites _clip.
      std::optional<PixelRect> clip = _clip;
      target->replay(*this);
      setClip(clip);
    }
    return gpu->texture;
  }

  auto* bitmapSource = dynamic_cast<BitmapSource*>(&source);
  if (!bitmapSource) return nullptr;
  // A draw needs the whole picture, so this finishes in one go whatever uploadSome has begun.
  return uploadRows(*bitmapSource, source.pixelHeight());
}

SDL_Texture* SdlRenderDevice::uploadRows(BitmapSource& source, int maxRows) {
  const int width = source.pixelWidth(), height = source.pixelHeight();
  if (width <= 0 || height <= 0) return nullptr;
  auto gpu = std::static_pointer_cast<GpuTexture>(source.gpu);
  if (gpu && (gpu->device != this || gpu->generation != _generation || !gpu->texture)) gpu.reset();
  if (gpu) {
    int w = 0, h = 0;
    // A texture cannot be resized, so a source whose size changed gets a new one.
    SDL_QueryTexture(gpu->texture, nullptr, nullptr, &w, &h);
    if (w != width || h != height) gpu.reset();
  }
  // Must come before pixels(): a complete texture needs no pixels, and the source may have
  // released them.
  if (gpu && gpu->version == source.version() && gpu->rows >= height) return gpu->texture;
  // A picture whose pixels went after an earlier upload (a lost context since) is read again, and
  // then whole: reading the file once per slice would cost more than the slices save.
  std::optional<Bitmap> scratch;
  const Bitmap* bitmap = source.pixels(scratch);
  if (!bitmap || bitmap->empty()) {
    fail("texture source without pixels");
    return nullptr;
  }
  if (scratch) maxRows = height;
  if (!gpu) {
    gpu = makeGpuTexture(source, SDL_TEXTUREACCESS_STATIC, _generation);
    if (!gpu) return nullptr;
  }
  // A new version starts again from the top row, even if the old one was only partly uploaded.
  if (gpu->version != source.version()) {
    gpu->version = source.version();
    gpu->rows = 0;
  }
  // With height 800, 600 rows done and maxRows 300, this sends the last 200. A maxRows of 0 still
  // sends one row, so repeated calls make progress.
  const int rows = std::min(std::max(maxRows, 1), height - gpu->rows);
  const SDL_Rect part{0, gpu->rows, width, rows};
  if (SDL_UpdateTexture(gpu->texture, &part, bitmap->at(0, gpu->rows), width * 4) != 0) {
    fail("SDL_UpdateTexture");
    return gpu->texture;  // pixels kept: the next draw tries again
  }
  gpu->rows += rows;
  // Only after the last row, since the remaining slices are read from the same pixels.
  if (gpu->rows >= height) source.releaseUploaded();
  return gpu->texture;
}

// True means there is nothing more to call for, which includes sources that are not bitmaps and
// failures that leave no texture.
bool SdlRenderDevice::uploadSome(TextureSource& source, std::size_t maxBytes) {
  auto* bitmapSource = dynamic_cast<BitmapSource*>(&source);
  if (!bitmapSource || source.pixelWidth() <= 0) return true;
  const std::size_t rowBytes = static_cast<std::size_t>(source.pixelWidth()) * 4;
  // A budget of 1,000,000 bytes at width 480 (1,920 bytes a row) gives 520 rows. Clamped before
  // the cast so a huge budget does not wrap.
  const int rows = static_cast<int>(std::min<std::size_t>(maxBytes / rowBytes, INT_MAX));
  if (!uploadRows(*bitmapSource, rows)) return true;  // nothing to upload, or a failure lastError names
  // Read again because uploadRows may have replaced the slot. After a failed SDL_UpdateTexture the
  // rows are still short, so the answer is false and the caller can retry.
  auto gpu = std::static_pointer_cast<GpuTexture>(source.gpu);
  return gpu && gpu->version == source.version() && gpu->rows >= source.pixelHeight();
}

void SdlRenderDevice::upload(TextureSource& source) {
  if (dynamic_cast<BitmapSource*>(&source)) prepare(source);
}

SDL_BlendMode SdlRenderDevice::blendMode(DrawBlend blend) {
  // Colour and alpha get separate factors; each result is source times its first factor plus
  // destination times its second.
  auto compose = [](SDL_BlendFactor sc, SDL_BlendFactor dc, SDL_BlendFactor sa, SDL_BlendFactor da) {
    return SDL_ComposeCustomBlendMode(sc, dc, SDL_BLENDOPERATION_ADD, sa, da, SDL_BLENDOPERATION_ADD);
  };
  switch (blend) {
    case DrawBlend::Normal:
      return SDL_BLENDMODE_BLEND;
    case DrawBlend::Add:
      return SDL_BLENDMODE_ADD;
    case DrawBlend::Multiply:
      return SDL_BLENDMODE_MUL;
    case DrawBlend::None:
      return SDL_BLENDMODE_NONE;
    case DrawBlend::Screen:
      return compose(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ONE,
                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case DrawBlend::Erase:
      // Only the source's alpha counts: 0.25 over a destination alpha of 0.8 leaves 0.6, and
      // colour shrinks alike.
      return compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case DrawBlend::Premultiplied:
      // The colour already contains its alpha, so multiplying by it again would darken soft edges.
      return compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case DrawBlend::PremultipliedAdd:
      return compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
    case DrawBlend::MaskIn:
      // Keeps the destination in proportion to the source's alpha: 0.8 under 0.5 becomes 0.4.
      // Pixels outside the triangles are not touched.
      return compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                     SDL_BLENDFACTOR_SRC_ALPHA);
    case DrawBlend::AlphaOnly:
      // Writes the source's alpha and sets the colour to black.
      return compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO);
    case DrawBlend::FillDestAlpha:
      // Colours what is there by its own alpha, which stays: source red 1 over alpha 0.5 gives red
      // 0.5, alpha 0.5.
      return compose(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ZERO,
                     SDL_BLENDFACTOR_ONE);
  }
  return SDL_BLENDMODE_BLEND;
}

void SdlRenderDevice::drawTriangles(const std::shared_ptr<TextureSource>& texture, DrawBlend blend,
                                    std::span<const DeviceVertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    // Done before any draw state is set, since it may switch targets and replay other drawing.
    sdlTexture = prepare(*texture);
    if (!sdlTexture) return;
    if (_target && sdlTexture == std::static_pointer_cast<GpuTexture>(_target->gpu)->texture) return;
  }
  SDL_BlendMode mode = blendMode(blend);
  // SDL keeps the mode on the texture, or on the renderer for untextured geometry, so it is set
  // for each batch.
  if (sdlTexture ? SDL_SetTextureBlendMode(sdlTexture, mode) : SDL_SetRenderDrawBlendMode(_renderer, mode))
    fail("blend mode");
  // Without indices, SDL takes the vertices in order, three to a triangle.
  if (SDL_RenderGeometry(_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                         static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                         static_cast<int>(indices.size())) != 0)
    fail("SDL_RenderGeometry");
}

void SdlRenderDevice::setClip(const std::optional<PixelRect>& clip) {
  _clip = clip;
  if (clip) {
    // Negative sizes count as empty: a width of -5 becomes 0, then the one-pixel rectangle outside
    // the target.
    SDL_Rect r{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
    // SDL treats an empty rectangle as "no clip"; a clip that shows nothing must still cut everything.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
  } else {
    SDL_RenderSetClipRect(_renderer, nullptr);
  }
}

void SdlRenderDevice::bindTarget() {
  SDL_Texture* texture = _frameTexture;
  if (_target) {
    auto gpu = std::static_pointer_cast<GpuTexture>(_target->gpu);
    texture = gpu ? gpu->texture : nullptr;
  }
  if (SDL_SetRenderTarget(_renderer, texture) != 0) fail("SDL_SetRenderTarget");
}

void SdlRenderDevice::setTarget(RenderTargetSource* target) {
  if (target) {
    // Runs while the old target is still current, because creating a texture binds it for clearing
    // and then binds the current one again.
    prepare(*target);  // creates it, and replays what was queued before this draw
  }
  _target = target;
  bindTarget();
  setClip(std::nullopt);
}

void SdlRenderDevice::clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::optional<PixelRect> clip = _clip;
  // Lifted so that the colour reaches the whole target; the saved clip returns after the clear.
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, r, g, b, a);
  SDL_RenderClear(_renderer);
  setClip(clip);
  if (_target) _target->touch();
}

// Reads from whatever target is bound, with `rect` in that target's pixels. An empty rectangle
// gives no bitmap and is not an error.
std::optional<Bitmap> SdlRenderDevice::readPixels(const PixelRect& rect) {
  if (rect.isEmpty()) return std::nullopt;
  Bitmap out(rect.width, rect.height);
  SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
  if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), rect.width * 4) != 0) {
    fail("SDL_RenderReadPixels");
    return std::nullopt;
  }
  return out;
}

}  // namespace rt
