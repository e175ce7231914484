/*
 * Runs the sound library on top of the SDL mixer backend, from opening the device to playing,
 * pausing and stopping. The fixture opens the mixer and hands it to a library, so the tests mostly
 * speak to the library and look at SDL directly only to count paused channels. The last test
 * covers the fallback used when no device opens.
 */
#include "runtime/backend/sound/MixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "runtime/sound/SoundLibrary.h"
#include "tests/rt/sound/SoundFixtures.h"

namespace {

// The real mixer on SDL's dummy audio driver: it mixes on its thread into nothing. Plays take real
// time there, so these tests check what happens at once and never wait for a sound to end.
class MixerSoundBackendTest : public ::testing::Test {
 protected:
  // ASSERT_TRUE needs a function returning void, so this work cannot sit in a constructor.
  void SetUp() override {
    // The hint has to be set before the device opens. Override priority makes it win over an
    // SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    auto mixer = rt::MixerSoundBackend::open(error);
    ASSERT_TRUE(mixer) << error;
    library = std::make_unique<rt::SoundLibrary>(std::move(mixer));
  }

  // Declared before the library, so it is destroyed after it and the files outlast their user.
  soundtest::TempDir dir;
  std::unique_ptr<rt::SoundLibrary> library;
};

TEST_F(MixerSoundBackendTest, PlaysAGeneratedWav) {
  ASSERT_TRUE(library->load("tone", dir.write("tone.wav", soundtest::wav(2000, 22050, 1))))
      << library->lastError();
  EXPECT_NEAR(library->lengthMs("tone"), 2000, 1);
  std::string second;
  // The fixture's library still owns the open mixer, so a second open has to fail.
  EXPECT_FALSE(rt::MixerSoundBackend::open(second)) << "only one device at a time";

  auto a = library->play("tone", 0, 3);
  auto b = library->play("tone", 500, 1, 0.3);
  ASSERT_TRUE(a) << library->lastError();
  ASSERT_TRUE(b) << library->lastError();
  library->pauseAll();
  // With -1 SDL_mixer returns how many channels are paused, here both plays.
  EXPECT_EQ(Mix_Paused(-1), 2) << "a pause just after audio opened must hold";
  library->resumeAll();
  EXPECT_EQ(Mix_Paused(-1), 0);
  library->setMasterVolume(0.5);
  library->advance(1.0 / 60);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  b.stop();
  EXPECT_EQ(library->playingCount(), 1);
}

TEST_F(MixerSoundBackendTest, AStartPastTheEndEndsAtTheNextFrame) {
  ASSERT_TRUE(library->load("tick", dir.write("tick.wav", soundtest::wav(100))));
  int notices = 0;
  auto channel = library->play("tick", 5000);
  // Set after play() and still called: the end is reported by advance(), not from inside play().
  channel.onComplete([&] { ++notices; });
  library->advance(1.0 / 60);
  EXPECT_EQ(notices, 1);
}

TEST_F(MixerSoundBackendTest, RefusesFilesItCannotDecode) {
  EXPECT_FALSE(library->load("bad", dir.write("bad.wav", {'R', 'I', 'F', 'F', 1, 2, 3})));
  EXPECT_NE(library->lastError().find("bad"), std::string::npos);
  EXPECT_FALSE(library->load("gone", (dir.path / "gone.ogg").string()));
}

TEST(OpenSoundBackend, FallsBackToSilenceWhenAudioCannotOpen) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  std::string why;
  const auto backend = rt::openSoundBackend(why);
  ASSERT_TRUE(backend);
  EXPECT_STREQ(backend->name(), "silent");
  EXPECT_FALSE(why.empty());
  // SDL hints hold for the whole process, so the dummy driver is put back for tests that run
  // later.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

}  // namespace
