/*
 * Builds an armature tree from parsed skeleton data and turns the animated bone poses into the
 * positions, scales and colours of its displays. An advance moves and applies the animation,
 * advances the shown child armatures, places the displays and only then sends the collected
 * notices, so a listener sees the finished pose. Bones, slots and display entries keep the order
 * of the data, and indexes into one are used for the other throughout.
 */
#include "runtime/skeleton/Armature.h"

#include <cmath>
#include <stdexcept>

#include "runtime/display/Image.h"
#include "runtime/display/Painter.h"

namespace rt {

Armature* Bone::childArmature() const {
  if (!_owner) return nullptr;
  for (const Slot& s : _owner->slots())
    if (&s.bone() == this)
      if (Armature* child = s.childArmature()) return child;
  return nullptr;
}

Armature::Armature(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& data)
    : _skeleton(std::move(skeleton)), _data(&data) {
  name = data.name;
  // Bones point at their parents inside this vector and slots are bound to its bones, so it must
  // never reallocate. The reserve makes room for them all, and a parent's lower index means it
  // already exists when its child is added.
  _bones.reserve(data.bones.size());
  for (const BoneData& b : data.bones) {
    _bones.emplace_back(b, b.parent < 0 ? nullptr : &_bones[b.parent]);
    _bones.back()._owner = this;
    _bones.back()._index = static_cast<int>(_bones.size()) - 1;
  }
  _slots.reserve(data.slots.size());
  for (const SlotData& s : data.slots) _slots.push_back(Slot(s, _bones[s.bone]));
}

std::shared_ptr<Armature> Armature::build(std::shared_ptr<const SkeletonData> skeleton,
                                          const std::string& armatureName, const RegionLookup& regions) {
  const ArmatureData* data = skeleton ? skeleton->armature(armatureName) : nullptr;
  if (!data) throw std::invalid_argument("no armature \"" + armatureName + "\" in the skeleton set");
  auto arm = std::make_shared<Armature>(skeleton, *data);
  for (Slot& slot : arm->_slots) {
    // Every display gets an entry, shown or not, so entry i always belongs to displays[i];
    // placeDisplays() relies on that.
    for (const DisplayData& d : slot._data->displays) {
      Slot::Entry e;
      if (!d.armature.empty()) {
        e.armature = build(skeleton, d.armature, regions);
        e.armature->pivotX = d.pivotX, e.armature->pivotY = d.pivotY;
        arm->addChild(e.armature);
      } else {
        e.image = std::make_shared<Image>(regions ? regions(d.region) : nullptr);
        e.image->name = d.region;
        e.image->pivotX = d.pivotX, e.image->pivotY = d.pivotY;
        arm->addChild(e.image);
      }
      slot._entries.push_back(std::move(e));
    }
  }
  // Places everything in the setup pose, so the armature can be drawn before its first advance.
  arm->updatePose();
  return arm;
}

Bone* Armature::getBone(const std::string& n) {
  int i = _data->boneIndex(n);
  return i < 0 ? nullptr : &_bones[i];
}

Slot* Armature::getSlot(const std::string& n) {
  int i = _data->slotIndex(n);
  return i < 0 ? nullptr : &_slots[i];
}

void Armature::advanceTime(double seconds) {
  // Keep this armature alive through its own listeners: one may take it off its clock or its parent.
  auto self = shared();
  // A negative step counts as zero: it re-poses and can still deliver a pending START.
  seconds = std::max(0.0, seconds);
  _notices.clear();
  bool started = false;
  _animation.advance(seconds, _notices, started);
  _animation.apply(false);
  // Children get the unscaled seconds, and send their own notices inside this call, before this
  // armature's displays are placed.
  for (Slot& s : _slots)
    if (Armature* child = s.childArmature()) child->advanceTime(seconds);
  placeDisplays();

  if (isDisposed()) return;
  const std::string animationName = _animation.lastAnimationName();
  std::vector<AnimationNotice> notices;
  notices.swap(_notices);  // a listener may advance this armature again
  // A listener that starts or stops another animation ends this play: what else it passed in this
  // advance (a loop end after a frame event) is no longer news.
  const unsigned play = _animation._play;
  if (started) {
    ArmatureEvent e(ArmatureEvent::START, {animationName, {}, {}});
    dispatchEvent(e);
  }
  for (const AnimationNotice& n : notices) {
    if (isDisposed() || _animation._play != play) break;
    switch (n.kind) {
      case AnimationNotice::Kind::FrameEvent: {
        ArmatureEvent e(ArmatureEvent::FRAME_EVENT, {animationName, n.event->name, n.event->label});
        dispatchEvent(e);
        break;
      }
      case AnimationNotice::Kind::LoopComplete: {
        ArmatureEvent e(ArmatureEvent::LOOP_COMPLETE, {animationName, {}, {}});
        dispatchEvent(e);
        break;
      }
      case AnimationNotice::Kind::Complete: {
        ArmatureEvent e(ArmatureEvent::COMPLETE, {animationName, {}, {}});
        dispatchEvent(e);
        break;
      }
    }
  }
}

void Armature::updatePose() {
  _animation.apply(false);
  for (Slot& s : _slots)
    if (Armature* child = s.childArmature()) child->updatePose();
  placeDisplays();
}

void Armature::placeDisplays() {
  // Bones are stored parent first, so each parent's world matrix is current when its child reads
  // it.
  for (Bone& b : _bones) b.updateWorld();
  for (Slot& slot : _slots) {
    for (size_t i = 0; i < slot._entries.size(); ++i) {
      const Slot::Entry& e = slot._entries[i];
      DisplayObject& obj = e.armature ? static_cast<DisplayObject&>(*e.armature) : *e.image;
      bool shown = static_cast<int>(i) == slot._displayIndex;
      obj.visible = shown && slot.visible;
      // A hidden display keeps its old placement; it is placed afresh once its slot shows it.
      if (!shown) continue;
      const DisplayData& d = slot._data->displays[i];
      const Matrix& m = slot.bone().worldMatrix();
      Point at = m.transform({d.x, d.y});
      obj.x = at.x, obj.y = at.y;
      obj.scaleX = std::sqrt(m.a * m.a + m.b * m.b);
      // The determinant carries any mirroring into scaleY, since scaleX is a length and never
      // negative. With a = -1, b = c = 0, d = 1 this gives scaleX 1, scaleY -1 and a rotation of
      // half a turn, the same picture as a flip in x. A zero scaleX gives 0 rather than a division
      // by zero.
      obj.scaleY = obj.scaleX > 0 ? (m.a * m.d - m.b * m.c) / obj.scaleX : 0;
      obj.rotation = std::atan2(m.b, m.a);
      obj.alpha = slot.alpha * slot.bone().displayAlpha();
      if (e.image) e.image->setColor(slot.color);
    }
  }
}

Rect Armature::getBounds(const DisplayObject* targetSpace) const {
  Rect r;
  for (const Slot& slot : _slots)
    if (const DisplayObject* d = slot.display(); d && d->visible) r = r.united(d->getBounds(targetSpace));
  return r;
}

void Armature::draw(Painter& painter) const {
  // Only the display each slot shows, in slot order; the others are children only to keep their
  // state and their place in the tree.
  for (const Slot& slot : _slots) {
    const DisplayObject* d = slot.display();
    // Alpha 0 skips only the drawing; getBounds() still counts such a display.
    if (d && d->visible && d->alpha > 0) painter.drawChild(*d);
  }
}

void Armature::dispose() {
  Sprite::dispose();
  // Drops the slots' own references to their displays, which would otherwise keep them alive.
  for (Slot& s : _slots) s._entries.clear();
}

}  // namespace rt
