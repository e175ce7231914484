#pragma once
// The parsed form of a skeleton set: armatures, their bones, slots, displays and animations. Plain
// values, shared read-only by every armature built from them. Positions are in pixels, rotations in
// degrees (clockwise, y down) as the file gives them, times in seconds.

#include <optional>
#include <string>
#include <vector>

#include "runtime/skeleton/Ease.h"

namespace rt {

/// A bone's local pose: position in the parent's space, then rotation, then scale.
struct BoneTransform {
  float x = 0, y = 0;
  float rotation = 0;  // degrees
  float scaleX = 1, scaleY = 1;

  bool operator==(const BoneTransform&) const = default;
  static BoneTransform lerp(const BoneTransform& a, const BoneTransform& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.rotation + (b.rotation - a.rotation) * t,
            a.scaleX + (b.scaleX - a.scaleX) * t, a.scaleY + (b.scaleY - a.scaleY) * t};
  }
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into ArmatureData::bones, always lower than the bone's own
  BoneTransform setup;
};

/// What a slot can show: an atlas region, or a child armature of the same set.
struct DisplayData {
  std::string label;
  std::string region;    // empty when `armature` is set
  std::string armature;  // empty when `region` is set
  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;          // index into ArmatureData::bones
  int displayIndex = 0;  // -1 shows nothing
  std::vector<DisplayData> displays;

  int displayByLabel(const std::string& label) const {
    for (size_t i = 0; i < displays.size(); ++i)
      if (displays[i].label == label) return static_cast<int>(i);
    return -1;
  }
};

/// A bone key: absolute values; an omitted attribute keeps the bone's setup value.
struct BoneKey {
  float t = 0;
  std::optional<float> x, y, rotation, scaleX, scaleY;
  EaseFunction ease = Ease::linear;  // from this key to the next; null holds the value (step)

  BoneTransform resolve(const BoneTransform& setup) const {
    return {x.value_or(setup.x), y.value_or(setup.y), rotation.value_or(setup.rotation),
            scaleX.value_or(setup.scaleX), scaleY.value_or(setup.scaleY)};
  }
};

struct BoneTimeline {
  int bone = 0;
  std::vector<BoneKey> keys;  // sorted by t, never empty
};

/// A slot key holds until the next one. `displayIndex` is resolved from the label at parse time.
struct SlotKey {
  float t = 0;
  std::optional<int> displayIndex;  // -1 shows nothing
  std::optional<unsigned> color;    // 0xRRGGBB tint
  std::optional<float> alpha;
  std::optional<bool> visible;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<SlotKey> keys;  // sorted by t, never empty
};

struct FrameEventData {
  float t = 0;
  std::string name;
  std::string label;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  int loop = 0;      // 0 repeats for ever, N plays N times
  float fadeIn = 0;  // default cross-fade when a play asks for the animation's own
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<FrameEventData> events;  // sorted by t
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;  // parent first
  std::vector<SlotData> slots;  // drawing order, bottom first
  std::vector<AnimationData> animations;

  int boneIndex(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
      if (bones[i].name == n) return static_cast<int>(i);
    return -1;
  }
  int slotIndex(const std::string& n) const {
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i].name == n) return static_cast<int>(i);
    return -1;
  }
  const AnimationData* animation(const std::string& n) const {
    for (const AnimationData& a : animations)
      if (a.name == n) return &a;
    return nullptr;
  }
};

struct SkeletonData {
  std::string name;
  std::vector<ArmatureData> armatures;

  const ArmatureData* armature(const std::string& n) const {
    for (const ArmatureData& a : armatures)
      if (a.name == n) return &a;
    return nullptr;
  }
};

}  // namespace rt
