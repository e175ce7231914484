/*
 * Derives a bone's world matrix from its parent's stored one, so parents must update first.
 */
#include "runtime/skeleton/Bone.h"

namespace rt {

void Bone::updateWorld() {
  Matrix local = Matrix::translation(_pose.x, _pose.y) * Matrix::rotationOf(deg(_pose.rotation)) *
                 Matrix::scaling(_pose.scaleX, _pose.scaleY);
  _world = _parent ? _parent->_world * local : local;
}

}  // namespace rt
