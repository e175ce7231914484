#pragma once
// The null backend: keeps a list of the batches it is asked to draw instead of drawing them. Logic
// tests read the list; the render benchmark uses it to time the renderer's own CPU work.

#include <memory>
#include <vector>

#include "runtime/render/RenderDevice.h"

namespace rt {

class RecordingDevice : public RenderDevice {
 public:
  struct Batch {
    const TextureSource* texture;  // identity only; may dangle once the frame is over
    DrawBlend blend;
    size_t vertices, indices;
    std::optional<PixelRect> clip;
    const RenderTargetSource* target;      // null: the frame
    std::vector<DeviceVertex> vertexData;  // kept only when keepVertices is on
  };

  explicit RecordingDevice(int width = 480, int height = 800) : _width(width), _height(height) {}

  /// Also copy every vertex (tests that check positions and colours).
  bool keepVertices = false;

  int targetWidth() const override;
  int targetHeight() const override;
  void drawTriangles(const std::shared_ptr<TextureSource>& texture, DrawBlend blend,
                     std::span<const DeviceVertex> vertices, std::span<const int> indices) override;
  void setClip(const std::optional<PixelRect>& clip) override { _clip = clip; }
  void setTarget(RenderTargetSource* target) override { _target = target; }
  RenderTargetSource* target() const override { return _target; }
  void clear(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override { ++_clears; }
  std::optional<Bitmap> readPixels(const PixelRect&) override { return std::nullopt; }
  bool hasPixels() const override { return false; }

  const std::vector<Batch>& batches() const { return _batches; }
  int clears() const { return _clears; }
  /// Forgets what was recorded (each frame of a benchmark).
  void reset() {
    _batches.clear();
    _clears = 0;
  }

 private:
  int _width, _height;
  std::optional<PixelRect> _clip;
  RenderTargetSource* _target = nullptr;
  std::vector<Batch> _batches;
  int _clears = 0;
};

}  // namespace rt
