#pragma once
// Walks a display tree and draws it through a RenderDevice: every object's geometry becomes textured
// triangles with the full affine transform applied on the CPU, tint and alpha multiplied down the
// tree, and consecutive triangles sharing a texture source and blend mode go to the device as one
// batch. Text pictures share pages (TextAtlas), so neighbouring text fields batch together too. Clip
// rectangles that stay axis-aligned become scissors; masks, rotated clips and drop shadows draw through
// offscreen targets; colour-matrix filters draw cached filtered copies.
//
// One thread. A renderer is not re-entrant: do not render from inside a draw.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BlendMode.h"
#include "runtime/display/Filter.h"
#include "runtime/display/Painter.h"
#include "runtime/render/FilterCache.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/TextAtlas.h"
#include "runtime/render/TextRasterizer.h"

namespace rt {

class RenderTargetSource;
class TextureSource;

class Renderer : public Painter {
 public:
  /// `device` and `text` are borrowed and must outlive the renderer. Without a rasterizer text fields
  /// draw nothing.
  explicit Renderer(RenderDevice& device, TextRasterizer* text = nullptr);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws `root` into the device's current target: the root's own transform, alpha, blend mode,
  /// visibility, clip, mask and filter included. `base` maps the root's parent space to target
  /// pixels; `clip` (target pixels) limits everything drawn.
  void render(const DisplayObject& root, const Matrix& base = {}, std::optional<PixelRect> clip = {});

  /// Draws `object` even when hidden, with `transform` in place of its own transformation when given
  /// and its alpha multiplied by `alpha`: what a render texture does with an object.
  void renderObject(const DisplayObject& object, const std::optional<Matrix>& transform, float alpha);

  /// Fills `rect` (target pixels) with the opaque colour 0xRRGGBB, clip ignored.
  void fillRect(const PixelRect& rect, std::uint32_t color);

  /// After the GPU lost its objects (SDL_RENDER_DEVICE_RESET) or only its render targets: every
  /// texture is rebuilt from its source on next use; render targets come back transparent.
  void handleDeviceReset(bool targetsOnly = false);

  /// Ends a frame: lets go of text pictures and filtered copies nobody drew since the last call.
  void endFrame();

  /// `root` and its subtree as they appear on the stage, cut to `stageRect` (stage pixels, rounded
  /// out to whole pixels): a bitmap of that size, straight alpha, transparent where nothing is drawn.
  /// The root is drawn even when it is hidden. Empty on a device without pixels.
  Bitmap captureRect(const DisplayObject& root, const Rect& stageRect);

  struct Stats {
    int batches = 0;          // device draw calls
    int vertices = 0;         // vertices sent
    int offscreenPasses = 0;  // masks, rotated clips and shadows drawn through targets
    int hidden = 0;           // batches not drawn: a rectangle drawn later replaced all they covered
  };
  const Stats& stats() const { return _stats; }
  void resetStats() { _stats = {}; }

  /// What textures take now: bytes on the GPU (the device's count) and bytes of pixels still kept in
  /// main memory by bitmap sources (text pages, downloaded pictures, filtered copies; a catalogue
  /// picture lets go of its own once uploaded).
  struct Memory {
    std::size_t textureBytes = 0;
    std::size_t pixelBytes = 0;
  };
  Memory memory() const;
  /// Puts `texture`'s picture on the GPU now, so a picture read from a file lets go of its pixels
  /// before its first draw. Between frames only (not from inside a draw).
  void upload(const Texture& texture);
  /// The same on the primary renderer; nothing without one (logic tests keep the pixels).
  static void uploadToPrimary(const Texture& texture);
  /// Puts about `maxBytes` more of `texture`'s picture on the primary renderer's GPU, so a large
  /// picture goes up over several frames; drawing it before the end uploads the rest then. True once
  /// it is all there, and without a primary renderer. Between frames only.
  static bool uploadSliceToPrimary(const Texture& texture, std::size_t maxBytes);

  RenderDevice& device() { return _device; }
  size_t cachedTexts() const { return _texts.size(); }
  /// Text pages holding at least one cached text.
  size_t textPages() const { return _textAtlas.pagesInUse(); }
  size_t cachedFilteredCopies() const { return _filters.size(); }

  /// The graphics driver's description: the override when one is set, else what the GPU backend
  /// reported (GL_RENDERER), else "none". Game code lower-cases it and skips particle effects when it
  /// says "software".
  static std::string driverDescription();
  /// Tests and the host: an empty string removes the override.
  static void setDriverDescriptionOverride(std::string description);
  /// Called by the GPU backend when it starts.
  static void setDetectedDriverDescription(std::string description);

  /// The renderer of the open display (null without one, as in logic tests): what game code uses
  /// for captureRect (photos, thumbnails). Set and cleared by the display backend.
  static Renderer* primary();
  static void setPrimary(Renderer* renderer);

  /// Shorthand for FontRegistry::registerFont.
  static void registerFont(const std::string& name, const std::string& path);
  /// The rasterizer render textures use for text drawn into them outside a frame (set by the display
  /// backend; null: such text draws nothing).
  static TextRasterizer* sharedTextRasterizer();
  static void setSharedTextRasterizer(TextRasterizer* text);

  // Painter
  void drawChild(const DisplayObject& child) override;
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const std::uint16_t> indices) override;
  void drawQuad(const Texture* texture, float width, float height,
                const std::array<std::uint32_t, 4>& colors) override;
  void drawText(const TextField& field) override;

 private:
  struct State {
    Matrix matrix;
    float alpha = 1;
    BlendMode blend = BlendMode::NORMAL;
    std::optional<PixelRect> clip;
    std::shared_ptr<ColorMatrixFilter> colorMatrix;
  };
  struct TextEntry {
    TextLayout layout;
    TextAtlas::Slot slot;
    bool used = true;
  };

  void drawNode(const DisplayObject& child, const Matrix* replaceTransform = nullptr, float alpha = 1);
  void drawFiltered(const DisplayObject& child);
  void drawClipped(const DisplayObject& child);
  void drawMasked(const DisplayObject& child);
  void drawShadowed(const DisplayObject& child, const DropShadowFilter& shadow);
  /// `content` drawn offscreen over `region`, kept only where `stencil` leaves ink, then composed.
  void drawStenciled(const PixelRect& region, const std::function<void()>& content,
                     const std::function<void()>& stencil);
  /// Bounds in target pixels, cut to the current clip and target; empty when nothing would show.
  PixelRect visibleRegion(const Rect& targetBounds) const;
  /// Redirects drawing into a fresh transparent target covering `region` of the current one.
  std::shared_ptr<RenderTargetSource> beginPass(const PixelRect& region);
  void endPass(RenderTargetSource* previous);
  /// Draws `source` (premultiplied) over `dest` (target pixels) with `blend`.
  void blit(const std::shared_ptr<RenderTargetSource>& source, const PixelRect& dest, DrawBlend blend,
            float alpha, std::uint32_t color = 0xffffff);
  void emit(const std::shared_ptr<TextureSource>& source, DrawBlend blend, const DeviceVertex* vertices,
            size_t vertexCount, const std::uint16_t* indices, size_t indexCount);
  void flush();
  std::shared_ptr<RenderTargetSource> acquireTarget(int width, int height);
  void releaseTarget(std::shared_ptr<RenderTargetSource> target);
  DrawBlend currentBlend(bool premultipliedSource) const;

  RenderDevice& _device;
  TextRasterizer* _text;
  State _state;
  std::optional<DrawBlend> _blendOverride;
  std::optional<std::optional<PixelRect>> _deviceClip;  // what the device has; unset: unknown

  /// A batch not yet handed to the device: draws of one texture and blend mode, and the box (target
  /// pixels) they cover. A draw joins an earlier batch of its texture and blend mode when it overlaps
  /// none of the batches after that one: drawn sooner, it changes no pixel.
  struct Pending {
    std::shared_ptr<TextureSource> source;
    DrawBlend blend = DrawBlend::Normal;
    std::vector<DeviceVertex> vertices;
    std::vector<int> indices;
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  std::vector<Pending> _pending;  // the first _open are in use, in drawing order; the rest keep buffers
  size_t _open = 0;
  std::vector<DeviceVertex> _scratchVertices;

  std::vector<std::shared_ptr<RenderTargetSource>> _freeTargets;
  TextAtlas _textAtlas;  // before _texts: their slots point into it
  std::map<const TextField*, TextEntry> _texts;
  FilterCache _filters;
  Stats _stats;
};

}  // namespace rt
