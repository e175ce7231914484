#pragma once
// The length of a WAV or OGG Vorbis file read from its headers, without decoding. The silent backend
// uses it so that channels end when the real sound would.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rt {

struct SoundFileInfo {
  enum class Format { Wav, Ogg };
  Format format = Format::Wav;
  int sampleRate = 0;
  int channels = 0;
  double lengthMs = 0;
};

/// Reads the headers of a RIFF WAVE (PCM or float) or an Ogg Vorbis file. Nullopt with `error` set
/// for anything else or headers that do not add up.
std::optional<SoundFileInfo> readSoundFileInfo(std::span<const std::uint8_t> bytes, std::string& error);

/// The same for a file; a missing file is an error naming the path.
std::optional<SoundFileInfo> readSoundFileInfo(const std::string& path, std::string& error);

}  // namespace rt
