#include "runtime/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace rt {

void AnimationState::advance(double seconds, std::vector<AnimationNotice>& out) {
  if (_finished || seconds <= 0) return;
  const double d = _data->duration;
  const double a = _time;
  double b = a + seconds;
  // Frame steps add up with rounding errors (30 steps of 1/60 s fall short of 0.5 s): a time within a
  // microsecond of a loop's end is taken as on it, so a 0.5 s animation ends at the 30th frame.
  double nearestEnd = std::round(b / d) * d;
  if (std::abs(b - nearestEnd) < 1e-6) b = nearestEnd;
  bool finishing = false;
  if (_loops > 0 && b >= _loops * d) {
    b = _loops * d;
    finishing = true;
  }
  // Start one loop back: an event on the last loop's end time or that loop's end itself may lie exactly
  // where the previous advance stopped.
  for (double k = std::max(0.0, std::floor(a / d) - 1); k * d < b; ++k) {
    const double start = k * d, end = start + d;
    for (const FrameEventData& e : _data->events) {
      double te = start + e.t;
      if (te >= a && (te < b || (finishing && te == b)))
        out.push_back({AnimationNotice::Kind::FrameEvent, &e});
    }
    if (end >= a && (end < b || (finishing && end == b))) {
      bool last = finishing && end == b;
      out.push_back({last ? AnimationNotice::Kind::Complete : AnimationNotice::Kind::LoopComplete, nullptr});
    }
  }
  _time = b;
  _finished = finishing;
}

void AnimationState::seek(double seconds) {
  _time = std::clamp(seconds, 0.0, static_cast<double>(_data->duration));
  _finished = false;
}

float AnimationState::localTime() const {
  const double d = _data->duration;
  if (_finished) return _data->duration;
  return static_cast<float>(_time - std::floor(_time / d) * d);
}

BoneTransform AnimationState::sampleBone(const BoneTimeline& timeline, const BoneTransform& setup, float t) {
  const std::vector<BoneKey>& keys = timeline.keys;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey& k) { return v < k.t; });
  if (next == keys.begin()) return keys.front().resolve(setup);
  if (next == keys.end()) return keys.back().resolve(setup);
  const BoneKey& from = *(next - 1);
  float span = next->t - from.t;
  float p = span > 0 ? (t - from.t) / span : 1.0f;
  p = from.ease ? from.ease(p) : 0.0f;
  return BoneTransform::lerp(from.resolve(setup), next->resolve(setup), p);
}

int AnimationState::slotKeyAt(const SlotTimeline& timeline, float t) {
  const std::vector<SlotKey>& keys = timeline.keys;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const SlotKey& k) { return v < k.t; });
  return static_cast<int>(next - keys.begin()) - 1;
}

}  // namespace rt
