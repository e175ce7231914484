/*
 * Records drawing operations for a render target and later runs them in order on a device.
 */
#include "runtime/render/RenderTargetSource.h"

namespace rt {

void RenderTargetSource::queue(Op op) {
  if (std::holds_alternative<ClearOp>(op)) {
    // Only a clear issued while this target is current wipes it; after a TargetOp it hits a scratch.
    bool onSelf = true;
    // The last TargetOp decides: a null target means drawing has come back to this source.
    for (const Op& o : _pending)
      if (const auto* t = std::get_if<TargetOp>(&o)) onSelf = t->target == nullptr;
    if (onSelf) _pending.clear();
  }
  _pending.push_back(std::move(op));
  touch();
}

void RenderTargetSource::replay(RenderDevice& device) {
  if (_pending.empty() || _replaying) return;
  _replaying = true;
  // The queue is emptied before running, so operations queued meanwhile wait for the next replay.
  // `ops` keeps the textures and scratch targets alive until the end.
  std::vector<Op> ops = std::move(_pending);
  _pending.clear();
  RenderTargetSource* previous = device.target();
  device.setTarget(this);
  for (Op& op : ops) {
    if (auto* c = std::get_if<ClearOp>(&op)) {
      device.clear(c->r, c->g, c->b, c->a);
    } else if (auto* cl = std::get_if<ClipOp>(&op)) {
      device.setClip(cl->clip);
    } else if (auto* t = std::get_if<TargetOp>(&op)) {
      device.setTarget(t->target ? t->target.get() : this);
    } else if (auto* d = std::get_if<DrawOp>(&op)) {
      device.drawTriangles(d->texture, d->blend, d->vertices, d->indices);
    }
  }
  device.setTarget(previous);
  _replaying = false;
}

}  // namespace rt
