/*
 * Simulates playback by bookkeeping: load() takes a sound's length from its file, play() turns it
 * into the time left on a channel, and advance() counts that down. _plays only grows, so the
 * indices that _running keeps into it stay valid.
 */
#include "runtime/backend/null/SilentSoundBackend.h"

#include <algorithm>

#include "runtime/sound/SoundFileInfo.h"

namespace rt {

std::optional<double> SilentSoundBackend::load(int sound, const std::string& name, const std::string& path,
                                               std::string& error) {
  const auto info = readSoundFileInfo(path, error);
  if (!info) return std::nullopt;
  _sounds[sound] = Sound{name, info->lengthMs};
  return info->lengthMs;
}

bool SilentSoundBackend::play(int channel, int sound, double startMs, int timesThrough, double volume) {
  const auto it = _sounds.find(sound);
  if (it == _sounds.end()) return false;
  // A forced failure is used up only by a sound that is loaded, and it leaves no entry in _plays.
  if (_failPlays > 0) {
    --_failPlays;
    return false;
  }
  _plays.push_back(Play{channel, it->second.name, startMs, timesThrough, volume, volume, false, false});
  const double span = it->second.lengthMs - startMs;
  // Each pass begins at the offset: 1000 ms from 200, three times, gives 2400. An offset at or
  // past the end gives 0, so the channel ends at the next advance() that is not paused.
  _running[channel] = Running{_plays.size() - 1, span > 0 ? span * timesThrough : 0};
  return true;
}

void SilentSoundBackend::stop(int channel) {
  const auto it = _running.find(channel);
  // A stopped channel leaves _running here, so advance() does not report it as finished.
  if (it == _running.end()) return;
  _plays[it->second.play].stopped = true;
  _running.erase(it);
}

void SilentSoundBackend::setVolume(int channel, double volume) {
  const auto it = _running.find(channel);
  if (it != _running.end()) _plays[it->second.play].volume = volume;
}

void SilentSoundBackend::advance(double seconds, std::vector<int>& finished) {
  if (_paused) return;
  std::vector<std::pair<double, int>> ended;  // (how long ago it ended, channel)
  for (auto it = _running.begin(); it != _running.end();) {
    it->second.remainingMs -= seconds * 1000.0;
    if (it->second.remainingMs <= 0) {
      _plays[it->second.play].finished = true;
      ended.emplace_back(it->second.remainingMs, it->first);
      it = _running.erase(it);
    } else {
      ++it;
    }
  }
  // The most negative remainder ended first. After a step of 50 ms, channels that had 10 and 30
  // left stand at -40 and -20 and are reported in that order; ties go by channel number.
  std::sort(ended.begin(), ended.end());
  for (const auto& [ago, channel] : ended) finished.push_back(channel);
}

std::vector<SilentSoundBackend::Play> SilentSoundBackend::playsOf(const std::string& sound) const {
  std::vector<Play> out;
  for (const auto& p : _plays)
    if (p.sound == sound) out.push_back(p);
  return out;
}

}  // namespace rt
