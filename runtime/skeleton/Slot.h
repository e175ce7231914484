#pragma once
// A slot: a place in an armature's drawing order, fixed to a bone, that shows one of its displays
// (an atlas region, or a child armature) or nothing. The heroine's outfit is swapped by changing the
// display of slots by label.

#include <memory>
#include <string>
#include <vector>

#include "runtime/skeleton/SkeletonData.h"

namespace rt {

class Armature;
class Bone;
class DisplayObject;
class Image;

class Slot {
 public:
  const std::string& name() const { return _data->name; }
  Bone& bone() const { return *_bone; }

  /// Index of the display shown, -1 for none.
  int displayIndex() const { return _displayIndex; }
  /// Label of the display shown; empty when none is shown.
  const std::string& displayLabel() const;
  /// Shows display `index` (-1: nothing). Out of range shows nothing and answers false. Holds until
  /// an animation key or another call changes it.
  bool setDisplayIndex(int index);
  /// Shows the display labelled `label`; an unknown label changes nothing and answers false.
  bool setDisplayByLabel(const std::string& label);
  bool hasLabel(const std::string& label) const { return _data->displayByLabel(label) >= 0; }

  /// Tint (0xRRGGBB), transparency (0..1) and visibility of what the slot shows, as the animation's
  /// slot keys last set them (or as set here).
  unsigned color = 0xffffff;
  float alpha = 1;
  bool visible = true;

  /// The child armature shown now, or null when the slot shows a region or nothing.
  Armature* childArmature() const;
  /// The display object shown now (an Image or an Armature), or null.
  DisplayObject* display() const;

 private:
  friend class Armature;
  Slot(const SlotData& data, Bone& bone) : _data(&data), _bone(&bone), _displayIndex(data.displayIndex) {}

  const SlotData* _data;
  Bone* _bone;
  int _displayIndex;
  // One object per display entry, made when the armature is built, so a frame selector keeps its
  // state while another display is shown. Exactly one of the two is set per entry.
  struct Entry {
    std::shared_ptr<Image> image;
    std::shared_ptr<Armature> armature;
  };
  std::vector<Entry> _entries;
};

}  // namespace rt
