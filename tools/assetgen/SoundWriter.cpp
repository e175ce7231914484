/*
 * Renders a described tone and stores it as a WAV file. write() has samples() build the whole clip
 * in memory first, because the header states the data size ahead of the data. Numbers go out byte
 * by byte, low byte first, so the host's byte order does not matter.
 */
#include "tools/assetgen/SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assetgen {

std::vector<std::int16_t> SoundWriter::samples(const SoundSpec& entry) {
  const auto n = static_cast<std::size_t>(std::lround(entry.seconds * kRate));
  std::vector<std::int16_t> out(n);
  const double twoPi = 2 * std::numbers::pi;
  std::uint32_t noise = 0x12345678u;  // fixed seed: the same file on every build
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // u runs from 0 to exactly 1 at the last sample; the max keeps a one-sample clip from dividing
    // by zero.
    double t = double(i) / kRate, u = double(i) / std::max<std::size_t>(1, n - 1);
    double v = 0, env = 1;
    if (entry.wave == "music") {
      // Four notes a second over a major arpeggio; each note fades in and out so the loop has no seam.
      static const double steps[] = {0, 4, 7, 12, 7, 4};
      int note = static_cast<int>(t * 4) % 6;
      double f = entry.frequency * std::pow(2.0, steps[note] / 12.0);
      double inNote = std::fmod(t * 4, 1.0);
      env = std::sin(std::numbers::pi * inNote) * 0.5;
      // Summing the phase, rather than computing it from t, keeps the wave continuous when the
      // frequency changes.
      phase += twoPi * f / kRate;
      v = std::sin(phase) + 0.3 * std::sin(2 * phase);
    } else {
      // The attack reaches full level near u = 0.025 (1/40).
      env = std::min(1.0, u * 40) * (1 - u);  // quick attack, linear decay to silence
      double f = entry.wave == "chirp" ? entry.frequency * (1 + u) : entry.frequency;
      phase += twoPi * f / kRate;
      if (entry.wave == "square") {
        v = std::sin(phase) >= 0 ? 0.6 : -0.6;
      } else if (entry.wave == "noise") {
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits give a value in [0, 1), stretched to [-0.7, 0.7).
        v = (double(noise >> 8) / double(1 << 24) * 2 - 1) * 0.7;
      } else {
        v = std::sin(phase);
      }
    }
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v * env, -1.0, 1.0) * 12000));
  }
  return out;
}

void SoundWriter::write(const std::filesystem::path& file, const SoundSpec& entry) {
  std::vector<std::int16_t> pcm = samples(entry);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  // Half a second is 11025 samples, so 22050 data bytes and a RIFF size of 22086.
  const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (std::int16_t s : pcm) u16(static_cast<std::uint16_t>(s));
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace assetgen
