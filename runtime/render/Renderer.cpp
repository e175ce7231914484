/*
 * Turns a display tree into batches of device triangles. drawNode folds an object's transform,
 * alpha and blend into _state, then goes through mask, filter and clip to the object's own draw,
 * which calls back into the Painter methods. Those end in emit, which gathers batches until flush
 * hands them to the device. Pending batches belong to the device's current target and clip, so
 * flush has to run before either changes, and _deviceClip is reset after a target change because
 * the device's clip is then unknown. Offscreen passes overwrite _state, so their callers save and
 * restore it.
 */
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Texture.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/BoundsPainter.h"
#include "runtime/render/FontRegistry.h"
#include "runtime/render/RenderTargetSource.h"
#include "runtime/render/TextOverflow.h"

namespace rt {

namespace {

struct Globals {
  std::string detected, override_;
  TextRasterizer* sharedText = nullptr;
  Renderer* primary = nullptr;
};
// A function-local static is built on first use, so setters called during static initialisation
// still find it ready. The pointers in it are borrowed and are not deleted here.
Globals& globals() {
  static Globals g;
  return g;
}

std::uint8_t toByte(float v) {
  // Adding 0.5 rounds to nearest, so 0.5 becomes 128. The clamp comes before the cast because
  // converting an out-of-range float to an integer type is undefined.
  return static_cast<std::uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
}

bool isPremultiplied(const TextureSource* source) {
  // Untextured draws have no source and count as straight alpha. Render targets hold premultiplied
  // colour, and a bitmap source says so itself.
  if (!source) return false;
  if (dynamic_cast<const RenderTargetSource*>(source)) return true;
  auto* b = dynamic_cast<const BitmapSource*>(source);
  return b && b->premultiplied();
}

void unpremultiply(Bitmap& b) {
  for (size_t i = 0; i + 3 < b.pixels.size(); i += 4) {
    std::uint8_t* p = b.pixels.data() + i;
    // Alpha 0 would divide by zero, and at 255 the colour is already the same in both forms.
    if (p[3] == 0 || p[3] == 255) continue;
    // Half the divisor is added to round to nearest: colour 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. The cap covers a colour larger than its alpha.
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<std::uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
  }
}

PixelRect roundOut(const Rect& r) {
  // Grows to whole pixels so partly covered ones are kept: 1.2 to 3.5 becomes 1 to 4, a width of
  // 3.
  int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
  int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
  return {l, t, rr - l, b - t};
}

PixelRect roundNearest(const Rect& r) {
  // Rounds the edges, not the width, so neighbours sharing an edge agree on it: 0 to 10.4 and 10.4
  // to 20 meet at 10.
  int l = static_cast<int>(std::lround(r.x)), t = static_cast<int>(std::lround(r.y));
  int rr = static_cast<int>(std::lround(r.right())), b = static_cast<int>(std::lround(r.bottom()));
  return {l, t, rr - l, b - t};
}

}  // namespace

Renderer::Renderer(RenderDevice& device, TextRasterizer* text) : _device(device), _text(text) {}

Renderer::~Renderer() = default;

std::string Renderer::driverDescription() {
  const Globals& g = globals();
  if (!g.override_.empty()) return g.override_;
  return g.detected.empty() ? "none" : g.detected;
}
void Renderer::setDriverDescriptionOverride(std::string d) {
  globals().override_ = std::move(d);
}
void Renderer::setDetectedDriverDescription(std::string d) {
  globals().detected = std::move(d);
}
void Renderer::registerFont(const std::string& name, const std::string& path) {
  FontRegistry::registerFont(name, path);
}
Renderer* Renderer::primary() {
  return globals().primary;
}
void Renderer::setPrimary(Renderer* renderer) {
  globals().primary = renderer;
}
TextRasterizer* Renderer::sharedTextRasterizer() {
  return globals().sharedText;
}
void Renderer::setSharedTextRasterizer(TextRasterizer* text) {
  globals().sharedText = text;
}

void Renderer::render(const DisplayObject& root, const Matrix& base, std::optional<PixelRect> clip) {
  // Starts from a clean state whatever the last call left behind. The device clip is forgotten
  // too, because other code may have used the device since, so the first emit sets it again.
  _state = State{};
  _state.matrix = base;
  _state.clip = clip;
  _blendOverride.reset();
  _deviceClip.reset();
  drawChild(root);
  flush();
}

void Renderer::renderObject(const DisplayObject& object, const std::optional<Matrix>& transform,
                            float alpha) {
  _state = State{};
  _blendOverride.reset();
  _deviceClip.reset();
  // Going to drawNode directly skips the visibility test in drawChild, which is how a hidden
  // object still gets drawn. Its children go through drawChild as usual.
  drawNode(object, transform ? &*transform : nullptr, alpha);
  flush();
}

void Renderer::fillRect(const PixelRect& rect, std::uint32_t color) {
  // Sends what was queued first, so it stays beneath the rectangle, then draws with a fresh state:
  // no clip, no inherited alpha or colour matrix. The override makes the quad replace pixels
  // rather than blend with them.
  flush();
  const State saved = _state;
  _state = State{};
  _blendOverride = DrawBlend::None;
  _deviceClip.reset();
  _state.matrix = Matrix::translation(static_cast<float>(rect.x), static_cast<float>(rect.y));
  drawQuad(nullptr, static_cast<float>(rect.width), static_cast<float>(rect.height),
           {color, color, color, color});
  flush();
  _blendOverride.reset();
  _state = saved;
}

void Renderer::handleDeviceReset(bool targetsOnly) {
  flush();
  _device.resetGpuObjects(targetsOnly);
  // Pooled scratch targets are dropped rather than kept across the reset; later passes make new
  // ones.
  _freeTargets.clear();
}

Renderer::Memory Renderer::memory() const {
  return {_device.residentTextureBytes(), BitmapSource::heldBytes()};
}

void Renderer::upload(const Texture& texture) {
  if (texture.source()) _device.upload(*texture.source());
}

void Renderer::uploadToPrimary(const Texture& texture) {
  if (Renderer* r = primary()) r->upload(texture);
}

bool Renderer::uploadSliceToPrimary(const Texture& texture, std::size_t maxBytes) {
  Renderer* r = primary();
  // With no primary renderer or no source there is nothing left to send, so callers that loop
  // until true still finish.
  if (!r || !texture.source()) return true;
  return r->_device.uploadSome(*texture.source(), maxBytes);
}

void Renderer::endFrame() {
  flush();
  // Mark and sweep: drawText sets the flag and this loop clears it, so an entry goes at the first
  // call that finds it undrawn since the previous one. The atlas slot is released before the entry
  // that holds it is erased.
  for (auto it = _texts.begin(); it != _texts.end();) {
    if (!it->second.used) {
      _textAtlas.release(it->second.slot);
      it = _texts.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
  _filters.sweep();
}

// ---- the walk -------------------------------------------------------------------------------------

void Renderer::drawChild(const DisplayObject& child) {
  if (!child.visible) return;
  drawNode(child);
}

void Renderer::drawNode(const DisplayObject& child, const Matrix* replaceTransform, float alpha) {
  if (child.alpha * alpha <= 0) return;
  // A zero scale leaves nothing to draw, but a replacement transform ignores the object's own
  // scale, so the test is skipped then.
  if (!replaceTransform && (child.scaleX == 0 || child.scaleY == 0)) return;
  State saved = _state;
  // The object's matrix applies first and the inherited one after it. The saved state is put back
  // at the end, so siblings don't inherit these changes.
  _state.matrix = _state.matrix * (replaceTransform ? *replaceTransform : child.transformationMatrix());
  _state.alpha *= child.alpha * alpha;
  // AUTO keeps the blend mode inherited from the parent.
  if (child.blendMode != BlendMode::AUTO) _state.blend = child.blendMode;
  // The mask is the outermost step: drawMasked calls drawFiltered for the content, so a masked
  // object's shadow is masked with it.
  if (child.mask)
    drawMasked(child);
  else
    drawFiltered(child);
  _state = saved;
}

void Renderer::drawFiltered(const DisplayObject& child) {
  if (auto shadow = std::dynamic_pointer_cast<DropShadowFilter>(child.filter)) {
    drawShadowed(child, *shadow);
    return;
  }
  // A matrix inherited from an ancestor is merged with this one rather than replaced. It stays in
  // the state, so it reaches the whole subtree.
  if (auto matrix = std::dynamic_pointer_cast<ColorMatrixFilter>(child.filter))
    _state.colorMatrix = _state.colorMatrix ? _filters.combine(_state.colorMatrix, matrix) : matrix;
  drawClipped(child);
}

void Renderer::drawClipped(const DisplayObject& child) {
  const auto* sprite = dynamic_cast<const Sprite*>(&child);
  if (!sprite || !sprite->clipRect) {
    child.draw(*this);
    return;
  }
  const Matrix& m = _state.matrix;
  const Rect& local = *sprite->clipRect;
  // Quarter turns count too: with a and d near zero the rectangle's sides still run along the
  // pixel axes, so a scissor can represent it.
  const bool axisAligned = (std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f) ||
                           (std::fabs(m.a) < 1e-5f && std::fabs(m.d) < 1e-5f);
  if (axisAligned) {
    PixelRect region = visibleRegion(m.transformRect(local));
    if (region.isEmpty()) return;
    // Snap to the nearest pixel edge, as a scissor does, so abutting clips neither gap nor overlap.
    PixelRect snapped = roundNearest(m.transformRect(local));
    // The new clip only narrows the inherited one. Nothing is undone here, since drawNode restores
    // the state.
    _state.clip = _state.clip ? snapped.intersection(*_state.clip) : snapped;
    if (_state.clip->isEmpty()) return;
    child.draw(*this);
    return;
  }

  // A turned clip: the content through a rectangle-shaped stencil.
  PixelRect region = visibleRegion(m.transformRect(local));
  if (region.isEmpty()) return;
  // Without pixels there is no offscreen pass to draw into, so the content is drawn unclipped.
  if (!_device.hasPixels()) {
    child.draw(*this);
    return;
  }
  drawStenciled(
      region, [&] { child.draw(*this); },
      [&] {
        _state.matrix = _state.matrix * Matrix::translation(local.x, local.y);
        drawQuad(nullptr, local.width, local.height, {0xffffff, 0xffffff, 0xffffff, 0xffffff});
      });
}

void Renderer::drawMasked(const DisplayObject& child) {
  const DisplayObject& mask = *child.mask;
  // The mask is placed in the child's own coordinate space, since _state.matrix already includes
  // the child's transform. Its visible bounds limit the pass, so a mask with no ink on the target
  // costs no offscreen work.
  PixelRect region =
      visibleRegion(BoundsPainter::measure(mask, _state.matrix * mask.transformationMatrix(), false));
  if (region.isEmpty()) return;
  if (!_device.hasPixels()) {
    drawFiltered(child);
    return;
  }
  drawStenciled(
      region, [&] { drawFiltered(child); },
      [&] {
        // The mask is a stencil, not content: its own visibility does not matter.
        _state.matrix = _state.matrix * mask.transformationMatrix();
        // Assigned, not multiplied: the child's inherited alpha is already in the content and
        // would otherwise count twice.
        _state.alpha = mask.alpha;
        mask.draw(*this);
      });
}

void Renderer::drawStenciled(const PixelRect& region, const std::function<void()>& content,
                             const std::function<void()>& stencil) {
  // Two passes over the same region: the content goes into picture and the stencil into shape.
  // shape is then multiplied into picture, and picture is composed onto the previous target. The
  // callbacks may change _state freely, as it is reset from outer before each later stage.
  const State outer = _state;
  RenderTargetSource* previous = _device.target();
  auto picture = beginPass(region);
  content();
  endPass(previous);

  _state = outer;
  auto shape = beginPass(region);
  // A colour matrix could alter the stencil's alpha, and only the content should be recoloured.
  _state.colorMatrix.reset();
  stencil();
  flush();
  // Everything outside the stencil's ink must go too, so the whole pass is multiplied by its alpha.
  _device.setTarget(picture.get());
  _deviceClip.reset();
  blit(shape, {0, 0, region.width, region.height}, DrawBlend::MaskIn, 1);
  endPass(previous);
  releaseTarget(shape);

  // The outer state brings back the clip and the object's blend mode, which beginPass had set
  // aside. Alpha is 1 because the content was already drawn with the object's alpha.
  _state = outer;
  blit(picture, region, currentBlend(true), 1);
  // The batch that samples picture goes to the device before the target returns to the pool for
  // reuse.
  flush();
  releaseTarget(picture);
}

void Renderer::drawShadowed(const DisplayObject& child, const DropShadowFilter& shadow) {
  // The offset is in target pixels and the angle in radians: angle 0 with distance 4 gives dx 4,
  // dy 0. Neither this nor the blur is scaled by the object's matrix.
  const float dx = std::cos(shadow.angle) * shadow.distance, dy = std::sin(shadow.angle) * shadow.distance;
  Rect bounds = BoundsPainter::measure(child, _state.matrix, false);
  const float reach = shadow.blur * 2;
  Rect padded{bounds.x - reach - std::max(0.0f, dx), bounds.y - reach - std::max(0.0f, dy),
              bounds.width + 2 * reach + std::fabs(dx), bounds.height + 2 * reach + std::fabs(dy)};
  PixelRect region = roundOut(padded).intersection(
      _state.clip.value_or(PixelRect{0, 0, _device.targetWidth(), _device.targetHeight()}));
  if (region.isEmpty() || bounds.isEmpty()) return;
  if (!_device.hasPixels()) {
    drawClipped(child);
    return;
  }
  State outer = _state;
  RenderTargetSource* previous = _device.target();
  // The object is drawn once into content, which serves both as the source of the silhouette and
  // as the picture laid over the shadow at the end.
  auto content = beginPass(region);
  drawClipped(child);
  endPass(previous);

  auto silhouette = beginPass(region);
  blit(content, {0, 0, region.width, region.height}, DrawBlend::AlphaOnly, 1);
  // With an identity matrix, the quad covers the pass from its top left corner, whatever transform
  // the object has.
  _state.matrix = {};
  _blendOverride = DrawBlend::FillDestAlpha;
  drawQuad(nullptr, static_cast<float>(region.width), static_cast<float>(region.height),
           {shadow.color, shadow.color, shadow.color, shadow.color});
  _blendOverride.reset();
  endPass(previous);
  _state = outer;

  // The blur is approximated by a ring of offset copies; shadows here are soft hints, not optics.
  const float strength = std::clamp(shadow.alpha * shadow.strength, 0.0f, 1.0f);
  // Read only after the outer state is back, because beginPass sets the blend to NORMAL and the
  // object's own mode is wanted here.
  const DrawBlend composite = currentBlend(true);
  const int taps = shadow.blur > 0.5f ? 8 : 1;
  for (int i = 0; i < taps; ++i) {
    float ox = dx, oy = dy;
    if (taps > 1) {
      float a = static_cast<float>(i) * 6.2831853f / taps;
      ox += std::cos(a) * shadow.blur, oy += std::sin(a) * shadow.blur;
    }
    // Overlapping copies build up, so each is weakened until all of them together reach the wanted
    // strength: 0.5 over 8 taps gives about 0.083 each, and 1 - 0.917^8 is about 0.5.
    float tapAlpha = taps > 1 ? 1.0f - std::pow(1.0f - strength, 1.0f / taps) : strength;
    blit(silhouette,
         {region.x + static_cast<int>(std::lround(ox)), region.y + static_cast<int>(std::lround(oy)),
          region.width, region.height},
         composite, tapAlpha);
  }
  blit(content, region, composite, 1);
  flush();
  releaseTarget(silhouette);
  releaseTarget(content);
}

PixelRect Renderer::visibleRegion(const Rect& targetBounds) const {
  if (targetBounds.isEmpty()) return {};
  // Without a clip the current target's size is the limit, which inside a pass is the scratch
  // target's size.
  PixelRect limit = _state.clip.value_or(PixelRect{0, 0, _device.targetWidth(), _device.targetHeight()});
  return roundOut(targetBounds).intersection(limit);
}

// ---- offscreen passes ---------------------------------------------------------------------------------

std::shared_ptr<RenderTargetSource> Renderer::acquireTarget(int width, int height) {
  // Passes follow moving masks, so their sizes change from frame to frame. Targets come in steps of
  // TARGET_STEP pixels and a pass takes the smallest free one it fits in: a handful of sizes are made
  // and reused, rather than a new GPU target (and the driver's framebuffer for its size) every frame.
  constexpr int TARGET_STEP = 64;
  auto best = _freeTargets.end();
  for (auto it = _freeTargets.begin(); it != _freeTargets.end(); ++it) {
    const int w = (*it)->pixelWidth(), h = (*it)->pixelHeight();
    // Spare space must stay below one step on both axes: for a 100 x 50 pass a 128 x 64 target
    // fits, while 192 x 64 is refused because 92 is too much.
    if (w < width || h < height || w - width >= TARGET_STEP || h - height >= TARGET_STEP) continue;
    if (best == _freeTargets.end() || w * h < (*best)->pixelWidth() * (*best)->pixelHeight()) best = it;
  }
  if (best != _freeTargets.end()) {
    // Taken out of the free list while in use, so a nested pass cannot pick the same target.
    auto t = std::move(*best);
    _freeTargets.erase(best);
    return t;
  }
  // Rounds up to a multiple of the step: 100 becomes 128, and 64 stays 64.
  auto step = [](int n) { return (n + TARGET_STEP - 1) / TARGET_STEP * TARGET_STEP; };
  return std::make_shared<RenderTargetSource>(step(width), step(height));
}

void Renderer::releaseTarget(std::shared_ptr<RenderTargetSource> target) {
  if (!target) return;
  // At most eight targets wait for reuse; the one released longest ago makes room.
  if (_freeTargets.size() >= 8) _freeTargets.erase(_freeTargets.begin());
  _freeTargets.push_back(std::move(target));
}

std::shared_ptr<RenderTargetSource> Renderer::beginPass(const PixelRect& region) {
  // Triangles queued so far belong to the old target, so they must leave before the switch.
  flush();
  auto target = acquireTarget(region.width, region.height);
  _device.setTarget(target.get());
  _device.clear(0, 0, 0, 0);
  _deviceClip.reset();
  // The shift is applied after the existing transform, so the region's top left corner lands on
  // pixel 0, 0 of the new target.
  _state.matrix =
      Matrix::translation(static_cast<float>(-region.x), static_cast<float>(-region.y)) * _state.matrix;
  // The clip is in the old target's pixels and the region has already been cut to it. The blend
  // mode is applied later, when the pass is composed; alpha and colour matrix stay in force for
  // the drawing inside.
  _state.clip.reset();
  _state.blend = BlendMode::NORMAL;
  _blendOverride.reset();
  ++_stats.offscreenPasses;
  return target;
}

void Renderer::endPass(RenderTargetSource* previous) {
  // Finishes the pass's triangles while its target is still set. _state is left as it is, for the
  // caller to restore.
  flush();
  _device.setTarget(previous);
  _deviceClip.reset();
}

void Renderer::blit(const std::shared_ptr<RenderTargetSource>& source, const PixelRect& d, DrawBlend blend,
                    float alpha, std::uint32_t color) {
  const std::uint8_t a = toByte(alpha);
  // Premultiplied source: the vertex colour scales colour and alpha alike.
  auto channel = [&](int shift) { return toByte(((color >> shift) & 0xff) / 255.0f * alpha); };
  DeviceVertex v[4];
  const float l = static_cast<float>(d.x), t = static_cast<float>(d.y);
  const float r = static_cast<float>(d.x + d.width), b = static_cast<float>(d.y + d.height);
  // A pass fills the top left d.width x d.height of its target, which may be larger.
  const float u = std::min(1.0f, static_cast<float>(d.width) / static_cast<float>(source->pixelWidth()));
  const float w = std::min(1.0f, static_cast<float>(d.height) / static_cast<float>(source->pixelHeight()));
  const float px[4][4] = {{l, t, 0, 0}, {r, t, u, 0}, {l, b, 0, w}, {r, b, u, w}};
  for (int i = 0; i < 4; ++i)
    v[i] = {px[i][0], px[i][1], channel(16), channel(8), channel(0), a, px[i][2], px[i][3]};
  static constexpr std::uint16_t quad[6] = {0, 1, 2, 1, 3, 2};
  emit(source, blend, v, 4, quad, 6);
}

// ---- geometry -----------------------------------------------------------------------------------------

DrawBlend Renderer::currentBlend(bool premultipliedSource) const {
  // The override wins over the object's mode. Otherwise the source's alpha form picks the variant
  // for normal and additive blending, while the remaining modes map to one device blend for both
  // forms.
  if (_blendOverride) return *_blendOverride;
  switch (_state.blend) {
    case BlendMode::ADD:
      return premultipliedSource ? DrawBlend::PremultipliedAdd : DrawBlend::Add;
    case BlendMode::MULTIPLY:
      return DrawBlend::Multiply;
    case BlendMode::SCREEN:
      return DrawBlend::Screen;
    case BlendMode::ERASE:
      return DrawBlend::Erase;
    case BlendMode::NONE:
      return DrawBlend::None;
    case BlendMode::AUTO:
    case BlendMode::NORMAL:
      break;
  }
  return premultipliedSource ? DrawBlend::Premultiplied : DrawBlend::Normal;
}

void Renderer::drawQuad(const Texture* texture, float width, float height,
                        const std::array<std::uint32_t, 4>& colors) {
  Rect local{0, 0, width, height};
  if (texture && texture->frame() && texture->frame()->width > 0 && texture->frame()->height > 0) {
    const Rect& f = *texture->frame();
    // width and height describe the whole frame, and the stored region covers just part of it.
    // With width 100, frame width 50, frame x -5 and region width 40, the scale is 2 and the quad
    // runs from 10 to 90. A rotated region has its sides swapped first.
    const float sx = width / f.width, sy = height / f.height;
    const float w = texture->rotated() ? texture->region().height : texture->region().width;
    const float h = texture->rotated() ? texture->region().width : texture->region().height;
    local = {-f.x * sx, -f.y * sy, w * sx, h * sy};
  }
  const Vertex v[4] = {{local.x, local.y, 0, 0, colors[0], 1},
                       {local.right(), local.y, 1, 0, colors[1], 1},
                       {local.x, local.bottom(), 0, 1, colors[2], 1},
                       {local.right(), local.bottom(), 1, 1, colors[3], 1}};
  // Corners run top left, top right, bottom left, bottom right, and the two triangles share the
  // diagonal between corners 1 and 2.
  static constexpr std::uint16_t quad[6] = {0, 1, 2, 1, 3, 2};
  drawTriangles(texture, v, quad);
}

void Renderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices) {
  if (vertices.empty() || _state.alpha <= 0) return;
  std::shared_ptr<TextureSource> source = texture ? texture->source() : nullptr;
  if (texture && !source) return;

  // Where the region lies in the source the device will sample (maybe a filtered copy of it).
  Rect region = texture ? texture->region() : Rect{};
  float sourceW = source ? static_cast<float>(source->pixelWidth()) : 1;
  float sourceH = source ? static_cast<float>(source->pixelHeight()) : 1;
  // Textured draws switch to a filtered copy of their pixels. The callback supplies pixels for
  // sources that live in a render target: it flushes, since reading back means changing target,
  // then restores the old target and converts the result to straight alpha. If no copy comes back,
  // the unfiltered source is drawn.
  if (texture && _state.colorMatrix) {
    auto view =
        _filters.filtered(*texture, _state.colorMatrix, [this](TextureSource& s) -> std::optional<Bitmap> {
          auto* target = dynamic_cast<RenderTargetSource*>(&s);
          if (!target || !_device.hasPixels()) return std::nullopt;
          flush();
          RenderTargetSource* previous = _device.target();
          _device.setTarget(target);
          auto pixels = _device.readPixels({0, 0, target->pixelWidth(), target->pixelHeight()});
          _device.setTarget(previous);
          _deviceClip.reset();
          if (pixels) unpremultiply(*pixels);
          return pixels;
        });
    if (view) {
      source = view->source;
      // The copy may start part way into the original: a region at x 100 with offset 96 sits at 4
      // in the copy. The sizes must follow as well, since texture coordinates are divided by them.
      region.x -= view->offsetX;
      region.y -= view->offsetY;
      sourceW = static_cast<float>(source->pixelWidth());
      sourceH = static_cast<float>(source->pixelHeight());
    }
  }
  // Decided after the filter step, because the filtered copy can differ in alpha form from the
  // original.
  const bool premultiplied = isPremultiplied(source.get());
  const bool rotated = texture && texture->rotated();
  // Without a texture there are no pixels to filter, so the matrix is applied to the vertex
  // colours instead.
  const ColorMatrixFilter* tintMatrix = !texture && _state.colorMatrix ? _state.colorMatrix.get() : nullptr;
  const Matrix& m = _state.matrix;

  _scratchVertices.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& in = vertices[i];
    DeviceVertex& out = _scratchVertices[i];
    out.x = m.a * in.x + m.c * in.y + m.tx;
    out.y = m.b * in.x + m.d * in.y + m.ty;
    float alpha = std::clamp(in.alpha * _state.alpha, 0.0f, 1.0f);
    std::uint32_t color = in.color;
    if (tintMatrix) color = FilterCache::applyToColor(color, alpha, tintMatrix->matrix());
    // A premultiplied source needs its colour scaled together with its alpha: white at 0.5 becomes
    // 128, 128, 128, 128, against 255, 255, 255, 128 for a straight one.
    const float k = premultiplied ? alpha : 1.0f;
    out.r = toByte(((color >> 16) & 0xff) / 255.0f * k);
    out.g = toByte(((color >> 8) & 0xff) / 255.0f * k);
    out.b = toByte((color & 0xff) / 255.0f * k);
    out.a = toByte(alpha);
    if (texture) {
      // A rotated region is stored turned a quarter clockwise: display (u, v) sits at (1 - v, u).
      const float su = rotated ? 1.0f - in.v : in.u, sv = rotated ? in.u : in.v;
      // Pixels become fractions of the source: region x 64, width 32 and su 0.5 in a 256 pixel
      // wide source give 80 / 256 = 0.3125.
      out.u = (region.x + su * region.width) / sourceW;
      out.v = (region.y + sv * region.height) / sourceH;
    } else {
      out.u = out.v = 0;
    }
  }
  emit(source, currentBlend(premultiplied), _scratchVertices.data(), _scratchVertices.size(), indices.data(),
       indices.size());
}

void Renderer::emit(const std::shared_ptr<TextureSource>& source, DrawBlend blend,
                    const DeviceVertex* vertices, size_t vertexCount, const std::uint16_t* indices,
                    size_t indexCount) {
  if (vertexCount == 0) return;
  // The outer optional says whether the device's clip is known, the inner one whether there is a
  // clip at all. Pending batches were made under the old clip, so they are flushed before it
  // changes, and all open batches therefore share one clip.
  if (!_deviceClip || *_deviceClip != _state.clip) {
    flush();
    _device.setClip(_state.clip);
    _deviceClip = _state.clip;
  }
  float left = vertices[0].x, right = vertices[0].x, top = vertices[0].y, bottom = vertices[0].y;
  for (size_t i = 1; i < vertexCount; ++i) {
    left = std::min(left, vertices[i].x), right = std::max(right, vertices[i].x);
    top = std::min(top, vertices[i].y), bottom = std::max(bottom, vertices[i].y);
  }
  // A rectangle that replaces what is under it hides every batch it covers whole: those are dropped.
  if (blend == DrawBlend::None && vertexCount == 4) {
    bool rectangle = true;
    // Four vertices may form a turned quad that doesn't fill its bounding box, so each one must
    // lie on a corner of the box before anything beneath is dropped.
    for (size_t i = 0; i < vertexCount; ++i)
      rectangle = rectangle && (vertices[i].x == left || vertices[i].x == right) &&
                  (vertices[i].y == top || vertices[i].y == bottom);
    if (rectangle) {
      size_t kept = 0;
      for (size_t i = 0; i < _open; ++i) {
        Pending& p = _pending[i];
        if (left <= p.left && p.right <= right && top <= p.top && p.bottom <= bottom) {
          ++_stats.hidden;
          p.vertices.clear();
          p.indices.clear();
          p.source.reset();
        } else {
          // Closes gaps without changing the order. With A, B, C open and B hidden, C swaps into
          // slot 1 and two stay open; B's emptied buffers move past the end for reuse.
          if (kept != i) std::swap(_pending[kept], p);
          ++kept;
        }
      }
      _open = kept;
    }
  }
  // The earliest batch of this texture and blend that no batch after it overlaps (boxes that only
  // touch count as overlapping), among the last few, so a frame of many textures stays linear.
  constexpr size_t LOOK_BACK = 16;
  constexpr size_t MAX_VERTICES = 60000;
  Pending* into = nullptr;
  // Walks from the newest batch backwards and keeps the earliest match. The match is tested before
  // the overlap, because joining an overlapped batch is fine: the new triangles go after its own.
  // Batches A and B with a new draw of A's kind clear of B's box join A, while touching B opens a
  // new batch.
  for (size_t i = _open; i-- > 0 && _open - i <= LOOK_BACK;) {
    Pending& p = _pending[i];
    if (p.source == source && p.blend == blend && p.vertices.size() + vertexCount <= MAX_VERTICES) into = &p;
    if (left <= p.right && p.left <= right && top <= p.bottom && p.top <= bottom) break;
  }
  if (!into) {
    if (_open == _pending.size()) _pending.emplace_back();
    into = &_pending[_open++];
    into->source = source;
    into->blend = blend;
    into->left = left, into->right = right, into->top = top, into->bottom = bottom;
  } else {
    // The box grows to the union, which may include empty space between draws. That can only
    // prevent a later merge, never allow a wrong one.
    into->left = std::min(into->left, left), into->right = std::max(into->right, right);
    into->top = std::min(into->top, top), into->bottom = std::max(into->bottom, bottom);
  }
  // Indices are local to each draw, so they shift by the vertices already there: a second quad's
  // 0, 1, 2, 1, 3, 2 becomes 4, 5, 6, 5, 7, 6.
  const int base = static_cast<int>(into->vertices.size());
  into->vertices.insert(into->vertices.end(), vertices, vertices + vertexCount);
  // No indices means the vertices are taken in order.
  if (indexCount == 0) {
    for (size_t i = 0; i < vertexCount; ++i) into->indices.push_back(base + static_cast<int>(i));
  } else {
    for (size_t i = 0; i < indexCount; ++i)
      if (indices[i] < vertexCount) into->indices.push_back(base + indices[i]);
  }
}

void Renderer::flush() {
  for (size_t i = 0; i < _open; ++i) {
    Pending& p = _pending[i];
    if (!p.vertices.empty()) {
      _device.drawTriangles(p.source, p.blend, p.vertices, p.indices);
      ++_stats.batches;
      _stats.vertices += static_cast<int>(p.vertices.size());
    }
    // Clearing keeps the vectors' capacity for the next batches, while resetting the source lets
    // go of the texture instead of holding it until the slot is reused.
    p.vertices.clear();
    p.indices.clear();
    p.source.reset();
  }
  _open = 0;
}

// ---- text and capture ---------------------------------------------------------------------------------

void Renderer::drawText(const TextField& field) {
  TextRasterizer* text = _text ? _text : globals().sharedText;
  if (!text || field.text().empty()) return;
  TextLayout layout = TextOverflow::layoutOf(field);
  TextEntry& entry = _texts[&field];
  entry.used = true;
  // Rasterizes only when the layout changed or no texture was placed. Entries are keyed by the
  // field's address, so the layout comparison also catches a different field later created at the
  // same address.
  if (!entry.slot.texture || !(entry.layout == layout)) {
    TextOverflow::check(field, *text);
    Bitmap pixels = text->render(layout);
    entry.layout = std::move(layout);
    entry.slot = _textAtlas.place(pixels, entry.slot);
  }
  const std::shared_ptr<Texture>& texture = entry.slot.texture;
  if (!texture) return;
  // A box size that isn't positive falls back to the size of the rendered text.
  const float w = field.boxWidth() > 0 ? field.boxWidth() : texture->width();
  const float h = field.boxHeight() > 0 ? field.boxHeight() : texture->height();
  drawQuad(texture.get(), w, h, {0xffffff, 0xffffff, 0xffffff, 0xffffff});
}

Bitmap Renderer::captureRect(const DisplayObject& root, const Rect& stageRect) {
  PixelRect size = roundOut(stageRect);
  if (size.isEmpty() || !_device.hasPixels()) return {};
  flush();
  auto target = std::make_shared<RenderTargetSource>(size.width, size.height);
  RenderTargetSource* previous = _device.target();
  _device.setTarget(target.get());
  _device.clear(0, 0, 0, 0);
  // The parent's transform stands in for the ancestors that are not walked here, so the root lands
  // where it appears on the stage. Their alpha, clips and filters are not applied.
  const Matrix parent = root.parent() ? root.parent()->getTransformationMatrix(nullptr) : Matrix{};
  _state = State{};
  _state.matrix = Matrix::translation(static_cast<float>(-size.x), static_cast<float>(-size.y)) * parent;
  _blendOverride.reset();
  _deviceClip.reset();
  drawNode(root);
  flush();
  std::optional<Bitmap> pixels = _device.readPixels({0, 0, size.width, size.height});
  // The old target is restored before the result is checked, so a failed read still leaves the
  // device on it. _state keeps the capture's values, which is one reason not to call this in the
  // middle of a draw.
  _device.setTarget(previous);
  _deviceClip.reset();
  if (!pixels) return {};
  unpremultiply(*pixels);
  return std::move(*pixels);
}

}  // namespace rt
