#include "game/cook/tool/VesselHit.h"

namespace game {

namespace {

// A container's pictures are its leaves, wherever they sit in its groups.
bool anyPictureAt(const rt::DisplayObject& obj, const rt::DisplayObject& space, rt::Point p) {
  if (const auto* group = dynamic_cast<const rt::Sprite*>(&obj)) {
    for (const auto& child : group->children())
      if (anyPictureAt(*child, space, p)) return true;
    return false;
  }
  return obj.getBounds(&space).contains(p);
}

}  // namespace

bool vesselPictureAt(const rt::Sprite& vessel, rt::Point local) {
  for (const auto& child : vessel.children())
    if (anyPictureAt(*child, vessel, local)) return true;
  return false;
}

}  // namespace game
