#pragma once
// A texture you draw display objects into: the cream the player spreads, bite marks (objects with
// the ERASE blend mode erase), snapshots. Show it with an Image of texture().
//
// Draws are turned into triangles at once (so later changes to the object do not matter) and queued
// on the target; the GPU performs them before the target is next drawn or read. So every call here
// is safe from listeners, tweens and delayed calls, and needs no access to the renderer.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/Geometry.h"
#include "runtime/display/Texture.h"

namespace rt {

class DisplayObject;
class RenderTargetSource;

class RenderTexture {
 public:
  /// A transparent texture of `width` x `height` pixels (at least 1 x 1).
  RenderTexture(int width, int height);
  ~RenderTexture();

  int width() const;
  int height() const;
  /// The texture to show; it stays valid as long as anyone holds it, even after this object is gone.
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  const std::shared_ptr<RenderTargetSource>& source() const { return _source; }

  /// Draws `object` and its subtree over what is there. `transform` replaces the object's own
  /// transformation (its x, y, scale, rotation, pivot) when given; `alpha` multiplies the object's
  /// alpha. The object's blend mode applies (ERASE erases). The object need not be on the stage and
  /// is drawn even when hidden.
  void draw(const DisplayObject& object, const std::optional<Matrix>& transform = std::nullopt,
            float alpha = 1);
  /// Runs `drawing`, which calls draw() any number of times; a grouping kept for callers that batch
  /// their strokes. Equivalent to calling draw() directly.
  void drawBundled(const std::function<void()>& drawing);
  /// Fills with `color` (0xRRGGBB) at `alpha`; the default empties the texture. Drops queued draws.
  void clear(std::uint32_t color = 0, float alpha = 0);

 private:
  std::shared_ptr<RenderTargetSource> _source;
  std::shared_ptr<Texture> _texture;
};

}  // namespace rt
