#pragma once

namespace rt {

/// How an object's pixels combine with what is below. AUTO takes the parent's mode (NORMAL at the root).
/// ERASE clears the destination where the source is opaque (bite marks).
enum class BlendMode { AUTO, NORMAL, NONE, ADD, MULTIPLY, SCREEN, ERASE };

}  // namespace rt
