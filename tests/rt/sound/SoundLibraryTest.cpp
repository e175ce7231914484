/*
 * Tests the sound library on the silent backend, where time moves only through advance(), so
 * lengths, repeats and end notices can be checked to the frame without waiting. The library owns
 * the backend, and the fixture keeps a plain pointer to it to read what was asked of each play.
 * Tests start sounds through the library, step time with run(), then compare the channel handles
 * with the backend's records. The last test lets an App supply the frames instead.
 */
#include "runtime/sound/SoundLibrary.h"

#include <gtest/gtest.h>

#include "runtime/app/App.h"
#include "runtime/backend/null/SilentSoundBackend.h"
#include "tests/rt/sound/SoundFixtures.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class SoundLibraryTest : public ::testing::Test {
 protected:
  SoundLibraryTest() {
    auto backend = std::make_unique<rt::SilentSoundBackend>();
    // Taken before the move, after which the library owns the backend. The pointer is valid only
    // while the library lives, so nothing may use it after library.reset().
    silent = backend.get();
    library = std::make_unique<rt::SoundLibrary>(std::move(backend));
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(library->load("beep", dir.write("beep.wav", soundtest::wav(500))));
    EXPECT_TRUE(library->load("music0", dir.write("music0.wav", soundtest::wav(1000))));
  }
  // Frames of 1/60 s until `ms` of game time have passed.
  void run(double ms) {
    // The added 0.5 rounds to the nearest frame: 520 ms is 31.2 frames, so 31 run. A negative time
    // runs none.
    for (int i = 0; i < static_cast<int>(ms / (kFrame * 1000) + 0.5); ++i) library->advance(kFrame);
  }

  soundtest::TempDir dir;
  rt::SilentSoundBackend* silent = nullptr;
  std::unique_ptr<rt::SoundLibrary> library;
};

TEST_F(SoundLibraryTest, LoadFolderNamesSoundsByStemAndKeepsGoingPastBadFiles) {
  soundtest::TempDir folder;
  folder.write("SOUND_COIN.wav", soundtest::wav(50));
  folder.write("csound0.WAV", soundtest::wav(50));
  folder.write("music1.ogg", soundtest::oggHeaders(44100, 44100));
  folder.write("broken.wav", {'R', 'I', 'F', 'F'});
  folder.write("readme.txt", {'h', 'i'});
  // Three of five files load: the extension matches in upper case too, and the text file is passed
  // over without counting as an error.
  EXPECT_EQ(library->loadFolder(folder.path.string()), 3);
  for (const char* name : {"SOUND_COIN", "csound0", "music1"}) EXPECT_TRUE(library->has(name)) << name;
  EXPECT_FALSE(library->has("readme"));
  EXPECT_NEAR(library->lengthMs("music1"), 1000, 0.1);
  ASSERT_EQ(library->loadErrors().size(), 1u);
  EXPECT_NE(library->loadErrors()[0].find("broken"), std::string::npos);

  EXPECT_EQ(library->loadFolder("/nonexistent/sounds"), 0);
  EXPECT_EQ(library->loadErrors().size(), 1u);
}

TEST_F(SoundLibraryTest, PlayRecordsWhatWasAskedAndUnknownNamesGiveNoChannel) {
  const auto music = library->play("music0", 0, 99999, 0.5);
  const auto beep = library->play("beep", 120);
  ASSERT_TRUE(music && beep);
  EXPECT_TRUE(music.isPlaying());
  ASSERT_EQ(silent->plays().size(), 2u);
  EXPECT_EQ(silent->plays()[0].sound, "music0");
  EXPECT_EQ(silent->plays()[0].timesThrough, 99999);
  EXPECT_DOUBLE_EQ(silent->plays()[0].startVolume, 0.5);
  EXPECT_DOUBLE_EQ(silent->plays()[1].startMs, 120);
  EXPECT_EQ(silent->plays()[1].timesThrough, 1);

  const auto none = library->play("SOUND_MISSING");
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.isPlaying());
  EXPECT_NE(library->lastError().find("SOUND_MISSING"), std::string::npos);
  // Makes the backend refuse the next play. The count below stays 2, so neither failed play left a
  // channel behind.
  silent->failNextPlays(1);
  EXPECT_FALSE(library->play("beep"));
  EXPECT_EQ(library->playingCount(), 2);
}

TEST_F(SoundLibraryTest, ChannelsEndAfterTheirLengthTimesRepeatsWithOneNotice) {
  struct Case {
    double startMs;
    int timesThrough;
    // Passes times what remains after the start offset: from 200 ms, two passes of 300 ms give
    // 600. A start at 600 is past the end and leaves 0.
    double endsAfterMs;
  };
  // beep is 500 ms; values below 1 play once; repeats go back to the start offset.
  for (const Case c :
       {Case{0, 1, 500}, Case{0, 0, 500}, Case{0, 3, 1500}, Case{200, 2, 600}, Case{600, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "start " << c.startMs << " times " << c.timesThrough);
    int notices = 0;
    auto channel = library->play("beep", c.startMs, c.timesThrough);
    channel.onComplete([&] { ++notices; });
    // Stops 50 ms short of the end. For the case ending after 0 ms this is run(-50), so no frame
    // has passed when the channel is checked.
    run(c.endsAfterMs - 50);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(channel.isPlaying());  // even past the end: it ends at the next advance
    run(100);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(channel.isFinished());
    // A finished channel reports the full length, whatever its start offset or number of passes.
    EXPECT_DOUBLE_EQ(channel.positionMs(), 500);
    run(1000);
    EXPECT_EQ(notices, 1);
  }
}

TEST_F(SoundLibraryTest, PositionWrapsAtRepeats) {
  auto channel = library->play("beep", 100, 3);
  run(500);  // 400 ms per pass from 100: one pass and 100 ms
  EXPECT_NEAR(channel.positionMs(), 200, 1);
}

TEST_F(SoundLibraryTest, StoppedChannelsGiveNoNoticeAndHandlesOutliveTheLibrary) {
  int notices = 0;
  auto a = library->play("beep");
  auto b = library->play("music0");
  a.onComplete([&] { ++notices; });
  b.onComplete([&] { ++notices; });
  a.stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(silent->plays()[0].stopped);
  library->stopAll();
  EXPECT_TRUE(silent->plays()[1].stopped);
  run(2000);
  EXPECT_EQ(notices, 0);
  // Finished means played to the end, so a stopped channel is neither playing nor finished.
  EXPECT_FALSE(a.isFinished());

  auto c = library->play("beep");
  // Destroys the backend as well. The handle must notice that its library is gone and turn its
  // calls into no-ops.
  library.reset();
  EXPECT_FALSE(c.isPlaying());
  c.stop();
  c.setVolume(0.2);  // ignored, no crash
}

TEST_F(SoundLibraryTest, MasterVolumeMultipliesEveryChannelAsItPlays) {
  auto music = library->play("music0", 0, 99999, 0.5);
  library->setMasterVolume(0.4);
  // The backend gets the product, 0.5 * 0.4 = 0.2, while the handle's volume() keeps the channel's
  // own value without the master.
  EXPECT_DOUBLE_EQ(silent->plays()[0].volume, 0.2);
  auto beep = library->play("beep");
  EXPECT_DOUBLE_EQ(silent->plays()[1].startVolume, 0.4);
  music.setVolume(1.5);  // clamped
  EXPECT_DOUBLE_EQ(music.volume(), 1.0);
  EXPECT_DOUBLE_EQ(silent->plays()[0].volume, 0.4);
  library->setMasterVolume(0);
  EXPECT_DOUBLE_EQ(silent->plays()[0].volume, 0);
  EXPECT_DOUBLE_EQ(silent->plays()[1].volume, 0);
}

TEST_F(SoundLibraryTest, PauseHoldsEveryChannelWhereItIs) {
  auto early = library->play("beep");
  run(300);
  library->pauseAll();
  library->pauseAll();
  auto late = library->play("beep");  // starts held
  run(2000);
  EXPECT_TRUE(early.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  EXPECT_NEAR(early.positionMs(), 300, 1);
  EXPECT_NEAR(late.positionMs(), 0, 1);
  library->resumeAll();  // one resume undoes both pauses
  // Brings early to 550 ms of its 500, so it ends, while late, held since its start, is only at
  // 250.
  run(250);
  EXPECT_FALSE(early.isPlaying());
  EXPECT_TRUE(late.isPlaying());
}

TEST_F(SoundLibraryTest, ANoticeMayPlayTheNextSound) {
  auto first = library->play("beep");
  rt::SoundChannel second;
  // The notice runs inside advance(), so play() is called while the library is still handling the
  // ended channel. Adding a channel at that point must not upset the pass.
  first.onComplete([&] { second = library->play("music0"); });
  run(520);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second.isPlaying());
  EXPECT_EQ(library->playingCount(), 1);
  run(1000);
  EXPECT_TRUE(second.isFinished());
}

TEST_F(SoundLibraryTest, AttachedToAnAppTimeIsTheFrames) {
  rt::App app;
  // From here the app's frames move the library's time, so this test never calls advance() itself.
  library->attach(app);
  auto beep = library->play("beep");
  app.runFrames(29);  // 483 ms
  EXPECT_TRUE(beep.isPlaying());
  // 31 frames in total are about 517 ms, past the 500 ms of the beep.
  app.runFrames(2);
  EXPECT_TRUE(beep.isFinished());
  // The app is a local and would be destroyed before the fixture's library, so the library has to
  // be released by hand.
  library.reset();  // before the app, as attach() asks
}

}  // namespace
