/*
 * Plays musics and effects through the platform's sound library and keeps enough state to bring
 * the musics back after a silence. An on/off switch gates effects and common sounds, while a music
 * started when off still runs at master volume 0 and is noted twice: as an index to restart and as
 * a channel to stop. Switching on stops those silent channels and then starts the noted indices
 * again. Pausing and continuing work through the same switch.
 */
#include "game/manager/SoundMgr.h"

#include <algorithm>
#include <stdexcept>

#include "game/Main.h"
#include "game/Platform.h"
#include "game/util/Instances.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

std::string musicName(int index) {
  return "music" + std::to_string(index);
}
std::string commonName(int index) {
  return "csound" + std::to_string(index);
}

rt::SoundChannel play(const std::string& name, int loops, double start, double volume) {
  rt::SoundLibrary* library = platform().sound;
  // Without a sound library the caller gets an empty channel and no trace line.
  if (!library) return {};
  rt::SoundChannel channel = library->play(name, start, loops, volume);
  if (!channel) rt::trace("sound", "cannot play " + name + ": " + library->lastError());
  return channel;
}

}  // namespace

SoundMgr::SoundMgr() = default;
SoundMgr::~SoundMgr() = default;

void SoundMgr::init() {
  _master = 1;
  _on = true;
  _musics.clear();
  rt::SoundLibrary* library = platform().sound;
  for (int i = 0; i < 3; ++i)
    for (const std::string& name : {musicName(i), commonName(i)})
      if (!library || !library->has(name)) rt::trace("sound", "no sound resource " + name);
}

rt::SoundChannel SoundMgr::playSound(const std::string& name, int loops, double start) {
  if (std::find(_effects.begin(), _effects.end(), name) == _effects.end()) _effects.push_back(name);
  if (!_on) return {};
  return play(name, loops, start, 1);
}

void SoundMgr::playCSound(int index, int loops, double start) {
  if (!_on || index < C_POP || index > C_WARN) return;
  play(commonName(index), loops, start, 1);
}

rt::SoundChannel SoundMgr::startMusic(int index, int loops) {
  // The master volume is 0 while sound is off, which is what makes a music started then silent.
  rt::SoundChannel channel = play(musicName(index), loops, 0, _master);
  _lastMusic = channel;
  return channel;
}

void SoundMgr::playMusic(int index, int loops) {
  if (Main::debug) return;
  if (index < BGM0 || index > BGM2) return;
  rt::SoundChannel channel = startMusic(index, loops);
  if (!_on) _silentMusics.push_back(channel);
  _musics.push_back(index);
}

void SoundMgr::volume(double v) {
  if (v == 1) {
    if (_on) return;
    _on = true;
    _master = 1;
    // A music started while off plays on silently; it gives way to the audible restart rather than
    // holding a channel for the rest of the run.
    for (rt::SoundChannel& silent : _silentMusics) silent.stop();
    _silentMusics.clear();
    for (int index : _musics) startMusic(index, MUSIC_LOOPS);
  } else {
    _on = false;
    _master = 0;
    _silentMusics.clear();  // stopped with everything else
    if (platform().sound) platform().sound->stopAll();
  }
}

void SoundMgr::musicVolume(double v) {
  // Ignored while off: raising the master volume here would make the next music started audible
  // although the switch is off.
  if (!_on) return;
  _master = v;
  _lastMusic.setVolume(v);
}

void SoundMgr::stopAll() {
  if (platform().sound) platform().sound->stopAll();
  _musics.clear();
  _silentMusics.clear();
}

void SoundMgr::pauseSound() {
  // Filled only when empty. On, pause, pause, continue: the first pause stores true, the second
  // would read false from the switch but skips, so continuing switches sound on again.
  if (!_paused) _paused = _on;
  volume(0);
}

void SoundMgr::continueSound() {
  if (!_paused) return;
  bool on = *_paused;
  // Emptied so that the next pause records the state of its own moment.
  _paused.reset();
  volume(on ? 1 : 0);
}

}  // namespace game
