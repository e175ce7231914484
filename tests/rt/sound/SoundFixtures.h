#pragma once
// Sound files made on the spot: a PCM WAV of a given length and the headers of an Ogg Vorbis stream.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundtest {

inline void put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
inline void putTag(std::vector<std::uint8_t>& b, const char* t) {
  b.insert(b.end(), t, t + 4);
}

/// 16-bit PCM sine at 440 Hz; `extraChunk` puts a LIST chunk between fmt and data, as editors do.
inline std::vector<std::uint8_t> wav(double ms, int rate = 44100, int channels = 1, bool extraChunk = false) {
  const auto frames = static_cast<std::uint32_t>(ms * rate / 1000.0);
  const std::uint32_t dataBytes = frames * channels * 2;
  std::vector<std::uint8_t> b;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * 2);
  put16(b, channels * 2);
  put16(b, 16);
  if (extraChunk) {
    putTag(b, "LIST");
    put32(b, 5);
    b.insert(b.end(), {'I', 'N', 'F', 'O', 0, 0});  // odd size, padded
  }
  putTag(b, "data");
  put32(b, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) put16(b, static_cast<std::uint16_t>(8000 * std::sin(i * 0.0627)));
  const auto riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xff;
  return b;
}

inline void oggPage(std::vector<std::uint8_t>& b, std::uint64_t granule,
                    const std::vector<std::uint8_t>& packet) {
  putTag(b, "OggS");
  b.push_back(0);
  b.push_back(0);
  put32(b, granule & 0xffffffff);
  put32(b, granule >> 32);
  put32(b, 1);  // serial
  put32(b, 0);  // sequence
  put32(b, 0);  // CRC, not checked by a header reader
  b.push_back(1);
  b.push_back(static_cast<std::uint8_t>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

/// The identification page of a Vorbis stream and a last page whose granule ends at `samples`.
inline std::vector<std::uint8_t> oggHeaders(int rate, std::uint64_t samples) {
  std::vector<std::uint8_t> id{1, 'v', 'o', 'r', 'b', 'i', 's'};
  put32(id, 0);
  id.push_back(2);
  put32(id, rate);
  id.resize(30, 0);
  std::vector<std::uint8_t> b;
  oggPage(b, 0, id);
  oggPage(b, samples, std::vector<std::uint8_t>(40, 0x55));
  return b;
}

/// A temporary folder removed with the fixture.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    static int n = 0;
    path = std::filesystem::temp_directory_path() /
           ("zelu_sound_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const auto file = (path / name).string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
  }
};

}  // namespace soundtest
