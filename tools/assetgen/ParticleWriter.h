#pragma once

#include <filesystem>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Writes particles/<name>.pex in the usual particleEmitterConfig XML. Values the manifest leaves out
/// take the defaults below, so every file carries every element a reader may ask for.
class ParticleWriter {
 public:
  /// Throws std::runtime_error when the file cannot be written.
  static void write(const std::filesystem::path& file, const ParticleSpec& entry);
};

}  // namespace assetgen
