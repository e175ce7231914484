#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

/// Short generated tones (16-bit mono PCM WAV at 22050 Hz). "music" makes a looping arpeggio whose end
/// meets its start, so a looped music has no click at the seam.
class SoundWriter {
 public:
  static constexpr int kRate = 22050;

  static std::vector<std::int16_t> samples(const SoundSpec& entry);
  /// Throws std::runtime_error when the file cannot be written.
  static void write(const std::filesystem::path& file, const SoundSpec& entry);
};

}  // namespace assetgen
