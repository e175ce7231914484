#include "game/manager/SoundMgr.h"

#include <gtest/gtest.h>

#include "game/Main.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {
namespace {

class SoundMgrTest : public GameHarness {
 protected:
  SoundMgrTest() : mgr(&SoundMgr::getInstance()) { mgr->init(); }

  // Plays of `sound` that are neither stopped nor finished.
  int running(const std::string& sound) const {
    int n = 0;
    for (const auto& p : sounds->playsOf(sound)) n += !p.stopped && !p.finished;
    return n;
  }

  SoundMgr* mgr;
};

TEST_F(SoundMgrTest, OneInstanceOnly) {
  EXPECT_EQ(&SoundMgr::getInstance(), mgr);
  try {
    SoundMgr second;
    FAIL() << "a second manager was made";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "인스턴스 생성 오류");
  }
}

TEST_F(SoundMgrTest, MusicsAndCommonSoundsByIndexEffectsByName) {
  mgr->playMusic(SoundMgr::BGM2);
  mgr->playCSound(SoundMgr::C_WARN);
  mgr->playCSound(3);  // no such common sound
  auto coin = mgr->playSound("SOUND_COIN", 3);
  EXPECT_TRUE(coin.isPlaying());

  const auto& plays = sounds->plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].sound, "music2");
  EXPECT_EQ(plays[0].timesThrough, SoundMgr::MUSIC_LOOPS);
  EXPECT_EQ(plays[0].startVolume, 1);
  EXPECT_EQ(plays[1].sound, "csound2");
  EXPECT_EQ(plays[2].sound, "SOUND_COIN");
  EXPECT_EQ(plays[2].timesThrough, 3);
  EXPECT_EQ(mgr->rememberedMusics(), std::vector<int>{SoundMgr::BGM2});

  coin.stop();  // what a caller does with a long loop
  EXPECT_TRUE(sounds->plays()[2].stopped);
  EXPECT_FALSE(mgr->playSound("SOUND_NO_SUCH_EFFECT"));  // unknown: nothing, no crash
}

TEST_F(SoundMgrTest, EffectsWhileOffAreSilentButRegistered) {
  mgr->volume(0);
  EXPECT_FALSE(mgr->playSound("SOUND_HIT"));
  mgr->playCSound(SoundMgr::C_POP);
  EXPECT_TRUE(sounds->plays().empty());
  mgr->volume(1);
  EXPECT_TRUE(mgr->playSound("SOUND_HIT"));
  mgr->playSound("SOUND_COIN");
  mgr->playSound("SOUND_HIT");
  EXPECT_EQ(mgr->effects(), (std::vector<std::string>{"SOUND_HIT", "SOUND_COIN"}));
  EXPECT_EQ(sounds->playsOf("SOUND_HIT").size(), 2u);  // overlapping plays of one effect
}

// Steps: M playMusic(BGM0), 0 volume(0), 1 volume(1), S stopAll, P pauseSound, C continueSound.
struct SwitchRow {
  const char* steps;
  int starts;   // plays of music0 in all
  int running;  // plays of music0 still going
  int volume;
};

const SwitchRow SWITCHES[] = {
    {"M", 1, 1, 1},
    {"0M1", 2, 1, 1},    // started while off: silent; switching on starts it from its beginning
    {"M0101", 3, 1, 1},  // each switch on restarts the current music
    {"M0S1", 1, 0, 1},   // after stopAll nothing is remembered
    {"MSM", 2, 1, 1},    // a screen change: stop, then the new screen's music
    {"M11", 1, 1, 1},    // switching on while on plays nothing twice
    {"MPC", 2, 1, 1},    // deactivate, activate
    {"M0PC", 1, 0, 0},   // off before the pause stays off
    {"MPPCC", 2, 1, 1},  // a pause during a pause keeps the first value
    {"C", 0, 0, 1},      // continue without a pause: nothing
    {"MP1", 2, 1, 1},    // the player's switch during a pause
};

TEST_F(SoundMgrTest, SwitchingOffAndOnRestartsTheRememberedMusic) {
  for (const SwitchRow& row : SWITCHES) {
    SCOPED_TRACE(row.steps);
    platform().sound->stopAll();
    mgr->init();
    mgr->stopAll();
    const size_t before = sounds->playsOf("music0").size();
    for (const char* s = row.steps; *s; ++s) switch (*s) {
        case 'M':
          mgr->playMusic(SoundMgr::BGM0);
          break;
        case '0':
          mgr->volume(0);
          break;
        case '1':
          mgr->volume(1);
          break;
        case 'S':
          mgr->stopAll();
          break;
        case 'P':
          mgr->pauseSound();
          break;
        case 'C':
          mgr->continueSound();
          break;
      }
    EXPECT_EQ(sounds->playsOf("music0").size() - before, static_cast<size_t>(row.starts));
    EXPECT_EQ(running("music0"), row.running);
    EXPECT_EQ(mgr->volume(), row.volume);
  }
}

TEST_F(SoundMgrTest, MasterVolumeFollowsTheSwitchAndTheMusicVolume) {
  mgr->volume(0);
  mgr->playMusic(SoundMgr::BGM1);
  EXPECT_EQ(sounds->plays().back().startVolume, 0);  // heard only once sound is on
  mgr->musicVolume(0.3);                             // while off: nothing
  EXPECT_EQ(mgr->masterVolume(), 0);

  mgr->volume(1);
  ASSERT_EQ(sounds->playsOf("music1").size(), 2u);
  EXPECT_EQ(sounds->plays().back().startVolume, 1);
  mgr->musicVolume(0.3);  // the winner popup lowers the music
  EXPECT_DOUBLE_EQ(sounds->plays().back().volume, 0.3);
  mgr->playMusic(SoundMgr::BGM0);
  EXPECT_DOUBLE_EQ(sounds->plays().back().startVolume, 0.3);
  mgr->musicVolume(1);
  EXPECT_DOUBLE_EQ(sounds->plays().back().volume, 1);
}

TEST_F(SoundMgrTest, ADebugBuildPlaysNoMusicButEffects) {
  Main::debug = true;
  mgr->playMusic(SoundMgr::BGM0);
  mgr->playCSound(SoundMgr::C_CLICK);
  mgr->playSound("SOUND_CLICK");
  EXPECT_TRUE(sounds->playsOf("music0").empty());
  EXPECT_TRUE(mgr->rememberedMusics().empty());
  EXPECT_EQ(sounds->plays().size(), 2u);
}

}  // namespace
}  // namespace game::testing
