#pragma once
// An armature: a display object posed by its bones and drawn slot by slot, bottom first. Built by a
// SkeletonFactory; advanced by a WorldClock (or by hand with advanceTime). Child armatures shown by
// its slots advance with it.
//
// A slot's display is placed by its bone's transform decomposed into position, rotation and scale;
// a skew (non-uniform scale of a parent with a rotated child) is not represented.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/display/Sprite.h"
#include "runtime/skeleton/Animation.h"
#include "runtime/skeleton/ArmatureEvent.h"
#include "runtime/skeleton/Bone.h"
#include "runtime/skeleton/Slot.h"

namespace rt {

class Texture;

class Armature : public Sprite, public Animatable {
 public:
  /// The region of the set's atlas a display names; null when the atlas lacks it (nothing is drawn).
  using RegionLookup = std::function<std::shared_ptr<Texture>(const std::string& region)>;

  /// Builds `armatureName` of `skeleton` in its setup pose, child armatures included. The armature
  /// shares the data, and holds the textures it shows. Throws std::invalid_argument for an unknown
  /// name. Games call SkeletonFactory::buildArmature instead.
  static std::shared_ptr<Armature> build(std::shared_ptr<const SkeletonData> skeleton,
                                         const std::string& armatureName, const RegionLookup& regions);

  const std::string& armatureName() const { return _data->name; }
  const ArmatureData& data() const { return *_data; }

  Animation& animation() { return _animation; }
  const Animation& animation() const { return _animation; }

  /// Null when there is no bone or slot of that name. Valid as long as the armature.
  Bone* getBone(const std::string& name);
  Slot* getSlot(const std::string& name);
  const std::vector<Bone>& bones() const { return _bones; }
  const std::vector<Slot>& slots() const { return _slots; }

  /// Advances the animation by `seconds` (times its timeScale) and the shown child armatures by
  /// `seconds` (times theirs), poses everything, then sends the notices of this advance (START,
  /// FRAME_EVENT, LOOP_COMPLETE, COMPLETE) in time order; once a listener starts or stops another
  /// animation, the rest of the old play's notices are dropped. Zero seconds re-poses (so a display
  /// or alpha change shows at once) and delivers a pending START.
  void advanceTime(double seconds) override;

  /// Re-poses bones and displays from the current animation state without advancing.
  void updatePose();

  /// Bounds of the displays the slots show (not of the alternatives they keep).
  Rect getBounds(const DisplayObject* targetSpace) const override;
  void draw(Painter& painter) const override;
  void dispose() override;

  Armature(const Armature&) = delete;
  Armature& operator=(const Armature&) = delete;
  /// Use build(); public only for std::make_shared.
  Armature(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& data);

 private:
  friend class Animation;
  friend class Slot;
  void placeDisplays();

  std::shared_ptr<const SkeletonData> _skeleton;
  const ArmatureData* _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  Animation _animation{*this};
  std::vector<AnimationNotice> _notices;  // reused between advances
};

}  // namespace rt
