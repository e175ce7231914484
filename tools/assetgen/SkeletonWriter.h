#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/RegionArt.h"

namespace assetgen {

/// Writes one skeleton set as skeleton/<set>/skeleton.xml + texture.png + texture.xml. Every armature
/// gets a root bone; a frame selector (an armature with labels) shows one region per label on a slot
/// "frame" and has one animation per label that switches to it; a listed bone shows either its own
/// region "<armature>_<bone>" or its child armature; an armature with neither gets a "body" bone.
class SkeletonWriter {
 public:
  /// Answers the first picture of each armature (for the contact sheet). Regions are drawn by the look
  /// of their armature's name in the set. Throws std::runtime_error when a file cannot be written or
  /// the set's pictures exceed one page.
  static std::vector<Canvas> write(const std::filesystem::path& setDir, const SkeletonSetSpec& set,
                                   const Looks& looks, const RegionArt& art);
};

}  // namespace assetgen
