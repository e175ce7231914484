#pragma once
// One bone of an armature: its current local pose (what the animation sets), its transform in the
// armature's space, and the transparency of what its slots show.

#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/skeleton/SkeletonData.h"

namespace rt {

class Armature;

class Bone {
 public:
  /// `parent` null for a root bone; it must outlive this bone (both belong to one armature).
  Bone(const BoneData& data, const Bone* parent) : _data(&data), _parent(parent), _pose(data.setup) {}

  const std::string& name() const { return _data->name; }
  const Bone* parent() const { return _parent; }
  const BoneTransform& setupPose() const { return _data->setup; }

  /// The local pose: position in the parent's space (pixels), rotation (degrees, clockwise), scale.
  const BoneTransform& pose() const { return _pose; }
  void setPose(const BoneTransform& pose) { _pose = pose; }

  /// Parent-first update of the bone's transform in the armature's space from the current pose.
  void updateWorld();
  const Matrix& worldMatrix() const { return _world; }

  /// Transparency of everything this bone's slots show, multiplied with the slots' own (0..1). Kept
  /// by the bone: animations never change it. Alpha 0 hides the displays from drawing.
  float displayAlpha() const { return _displayAlpha; }
  void setDisplayAlpha(float alpha) { _displayAlpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }

  /// The child armature shown by the first of this bone's slots that shows one, else null. Set up by
  /// the owning armature.
  Armature* childArmature() const;

 private:
  friend class Armature;
  const BoneData* _data;
  const Bone* _parent;
  BoneTransform _pose;
  Matrix _world;
  float _displayAlpha = 1;
  const Armature* _owner = nullptr;
  int _index = 0;
};

}  // namespace rt
