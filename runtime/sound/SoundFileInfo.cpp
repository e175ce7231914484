/*
 * Works out a sound's duration from header fields alone. The leading tags, not the file extension,
 * choose between the WAV chunk walk and the Ogg page search, and both divide a sample count by the
 * sample rate. The little-endian helpers do no bounds checks, so their callers must test the span
 * first.
 */
#include "runtime/sound/SoundFileInfo.h"
#include "runtime/io/ReadFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace rt {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
  // The top byte is made unsigned first: shifted as an int, a value of 128 or more would reach the
  // sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint64_t le64(const std::uint8_t* p) {
  return le32(p) | std::uint64_t(le32(p + 4)) << 32;
}

bool tagAt(std::span<const std::uint8_t> b, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<SoundFileInfo> readWav(std::span<const std::uint8_t> b, std::string& error) {
  SoundFileInfo info;
  int blockAlign = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le32(b.data() + at + 4);
    const size_t body = at + 8;
    if (tagAt(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
      info.channels = le16(b.data() + body + 2);
      info.sampleRate = static_cast<int>(le32(b.data() + body + 4));
      blockAlign = le16(b.data() + body + 12);
    } else if (tagAt(b, at, "data")) {
      // The data chunk ends the walk, so fmt must come before it.
      if (info.sampleRate <= 0 || blockAlign <= 0 || info.channels <= 0) break;
      // A writer that streamed the file may leave the size open; count what is there.
      const size_t bytes = std::min<size_t>(size, b.size() - body);
      // 176400 bytes at 4 bytes per frame are 44100 frames, which at 44100 Hz last 1000 ms.
      info.lengthMs = double(bytes / blockAlign) * 1000.0 / info.sampleRate;
      return info;
    }
    // Chunks are padded to an even length: a size of 5 advances by 6.
    at = body + size + (size & 1);
  }
  error = "WAV file without a usable fmt and data chunk";
  return std::nullopt;
}

// An Ogg Vorbis stream: the rate is in the identification header of the first page, the length in
// samples is the granule position of the last page.
std::optional<SoundFileInfo> readOgg(std::span<const std::uint8_t> b, std::string& error) {
  SoundFileInfo info;
  info.format = SoundFileInfo::Format::Ogg;
  if (b.size() < 27) {
    error = "Ogg file too short";
    return std::nullopt;
  }
  // Byte 26 counts the entries of the segment table that follows the 27-byte page header; with 1
  // entry the packet starts at 28.
  const size_t firstPacket = 27 + size_t(b[26]);
  if (!tagAt(b, firstPacket, "\x01vorbis") || firstPacket + 16 > b.size()) {
    error = "Ogg file without a Vorbis stream";
    return std::nullopt;
  }
  info.channels = b[firstPacket + 11];
  info.sampleRate = static_cast<int>(le32(b.data() + firstPacket + 12));
  std::optional<std::uint64_t> granule;
  // Searches backwards from the last spot where a whole page header fits, so the granule read
  // stays in bounds. The loop leaves at 0 by a break because size_t cannot go below it.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (tagAt(b, at, "OggS")) {
      granule = le64(b.data() + at + 6);
      break;
    }
    if (at == 0) break;
  }
  // A granule of all ones marks a page on which no packet ends, so it gives no length.
  if (info.sampleRate <= 0 || info.channels <= 0 || !granule || *granule == ~std::uint64_t{0}) {
    error = "Ogg Vorbis headers do not give a length";
    return std::nullopt;
  }
  info.lengthMs = double(*granule) * 1000.0 / info.sampleRate;
  return info;
}

}  // namespace

std::optional<SoundFileInfo> readSoundFileInfo(std::span<const std::uint8_t> bytes, std::string& error) {
  if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "WAVE")) return readWav(bytes, error);
  if (tagAt(bytes, 0, "OggS")) return readOgg(bytes, error);
  error = "not a WAV or OGG sound";
  return std::nullopt;
}

std::optional<SoundFileInfo> readSoundFileInfo(const std::string& path, std::string& error) {
  const auto bytes = readFileBytes(path);
  if (!bytes) {
    error = "cannot open sound file " + path;
    return std::nullopt;
  }
  auto info = readSoundFileInfo(*bytes, error);
  if (!info) error += " (" + path + ")";
  return info;
}

}  // namespace rt
