#include "runtime/backend/null/RecordingDevice.h"

#include "runtime/render/RenderTargetSource.h"

namespace rt {

int RecordingDevice::targetWidth() const {
  return _target ? _target->pixelWidth() : _width;
}
int RecordingDevice::targetHeight() const {
  return _target ? _target->pixelHeight() : _height;
}

void RecordingDevice::drawTriangles(const std::shared_ptr<TextureSource>& texture, DrawBlend blend,
                                    std::span<const DeviceVertex> vertices, std::span<const int> indices) {
  // As the GPU device does: a render target's queued draws happen before it is used, so long logic
  // tests that paint every frame do not pile them up.
  if (auto* target = dynamic_cast<RenderTargetSource*>(texture.get()); target && target->hasPending()) {
    std::optional<PixelRect> clip = _clip;
    target->replay(*this);
    _clip = clip;
  }
  Batch b{texture.get(), blend, vertices.size(), indices.size(), _clip, _target, {}};
  if (keepVertices) b.vertexData.assign(vertices.begin(), vertices.end());
  _batches.push_back(std::move(b));
}

}  // namespace rt
