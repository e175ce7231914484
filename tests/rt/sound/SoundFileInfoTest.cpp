/*
 * Checks that length and sample rate are read from WAV and Ogg Vorbis headers, and that other or
 * damaged bytes give an error text instead of a result.
 */
#include "runtime/sound/SoundFileInfo.h"

#include <gtest/gtest.h>

#include "tests/rt/sound/SoundFixtures.h"

namespace {

using soundtest::oggHeaders;
using soundtest::wav;

TEST(SoundFileInfo, LengthsFromHeaders) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    double lengthMs;
    int rate;
  };
  // The Ogg length comes from the last page's sample position: 72000 / 48000 Hz = 1500 ms.
  const Case cases[] = {
      {"mono WAV", wav(250, 44100), 250, 44100},
      {"stereo WAV at 22050", wav(500, 22050, 2), 500, 22050},
      {"WAV with a chunk before data", wav(100, 8000, 1, true), 100, 8000},
      {"Ogg Vorbis", oggHeaders(48000, 72000), 1500, 48000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto info = rt::readSoundFileInfo(c.bytes, error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->lengthMs, c.lengthMs, 0.1);
    EXPECT_EQ(info->sampleRate, c.rate);
  }
}

TEST(SoundFileInfo, RefusesWhatIsNotASound) {
  auto cutWav = wav(100);
  cutWav.resize(30);  // inside the fmt chunk
  auto notVorbis = oggHeaders(44100, 100);
  // The page header takes 28 bytes and the packet type byte is next, so index 29 is the "v" of
  // "vorbis".
  notVorbis[29] = 'X';
  const std::vector<std::uint8_t> cases[] = {{}, {'I', 'D', '3', 4, 0}, cutWav, notVorbis};
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(rt::readSoundFileInfo(bytes, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // The overload taking a path must name the file in its error.
  EXPECT_FALSE(rt::readSoundFileInfo(std::string("/nonexistent/a.wav"), error));
  EXPECT_NE(error.find("/nonexistent/a.wav"), std::string::npos);
}

}  // namespace
