#pragma once
// Where a vessel (the bowl, the pan) takes a touch: on its pictures only, not on the empty corners
// of its groups' bounds.

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Sprite.h"

namespace game {

/// Whether `local` (in `vessel`'s space) lies on one of the pictures anywhere in its groups.
bool vesselPictureAt(const rt::Sprite& vessel, rt::Point local);

}  // namespace game
