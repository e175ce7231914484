#pragma once
// The playhead of one animation: where it is, how many loops it has left, and what it passed over
// since the last advance. Pure timing and sampling; the armature applies the results.

#include <vector>

#include "runtime/skeleton/SkeletonData.h"

namespace rt {

/// Something the playhead passed, in time order within one advance.
struct AnimationNotice {
  enum class Kind { FrameEvent, LoopComplete, Complete };
  Kind kind;
  const FrameEventData* event = nullptr;  // FrameEvent only; points into the animation's data
};

class AnimationState {
 public:
  /// `loops`: 0 repeats for ever, N plays N times. `data` must outlive the state.
  AnimationState(const AnimationData& data, int loops) : _data(&data), _loops(loops) {}

  const AnimationData& data() const { return *_data; }
  int loops() const { return _loops; }
  bool finished() const { return _finished; }

  /// Moves the playhead on by `seconds` (already scaled by the speed) and appends the frame events it
  /// passed, the loop ends it passed and, on reaching the end of the last loop, Complete. Something at
  /// time t counts as passed when the playhead moves from t or before to beyond t, so each fires once
  /// whatever the steps; at the very end of the last loop, reaching it is enough.
  void advance(double seconds, std::vector<AnimationNotice>& out);

  /// Puts the playhead at `seconds` into the first loop (clamped to [0, duration]).
  void seek(double seconds);

  /// Position within the current loop, in [0, duration]; the duration itself once finished.
  float localTime() const;

  /// The bone's pose at `t` seconds into the animation: keys eased towards the next key, the first key
  /// before it, the last after it.
  static BoneTransform sampleBone(const BoneTimeline& timeline, const BoneTransform& setup, float t);
  /// Index of the slot key in force at `t`, or -1 before the first key.
  static int slotKeyAt(const SlotTimeline& timeline, float t);

 private:
  const AnimationData* _data;
  int _loops;
  double _time = 0;  // since the start of the first loop
  bool _finished = false;
};

}  // namespace rt
