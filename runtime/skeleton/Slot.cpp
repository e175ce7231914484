/*
 * Resolves which of a slot's displays is shown: the setters keep the index between -1 and the last
 * display, and the getters turn it into a label or an object.
 */
#include "runtime/skeleton/Slot.h"

#include "runtime/display/Image.h"
#include "runtime/skeleton/Armature.h"

namespace rt {
namespace {
// Lives for the whole program, since displayLabel() hands out a reference to it.
const std::string kNoLabel;
}

const std::string& Slot::displayLabel() const {
  return _displayIndex < 0 ? kNoLabel : _data->displays[_displayIndex].label;
}

bool Slot::setDisplayIndex(int index) {
  bool ok = index >= -1 && index < static_cast<int>(_data->displays.size());
  _displayIndex = ok ? index : -1;
  return ok;
}

bool Slot::setDisplayByLabel(const std::string& label) {
  int index = _data->displayByLabel(label);
  if (index < 0) return false;
  _displayIndex = index;
  return true;
}

Armature* Slot::childArmature() const {
  // No entries once the armature is disposed.
  if (_displayIndex < 0 || _displayIndex >= static_cast<int>(_entries.size())) return nullptr;
  return _entries[_displayIndex].armature.get();
}

DisplayObject* Slot::display() const {
  if (_displayIndex < 0 || _displayIndex >= static_cast<int>(_entries.size())) return nullptr;
  const Entry& e = _entries[_displayIndex];
  // The cast gives both branches the type DisplayObject*, to which the image pointer then
  // converts.
  return e.armature ? static_cast<DisplayObject*>(e.armature.get()) : e.image.get();
}

}  // namespace rt
