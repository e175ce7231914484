/*
 * Forwards handle calls to the library while the play runs and answers from the shared state
 * afterwards.
 */
#include "runtime/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "runtime/sound/SoundLibrary.h"

namespace rt {

const std::string& SoundChannel::soundName() const {
  static const std::string none;
  return _state ? _state->sound : none;
}

void SoundChannel::stop() {
  if (isPlaying()) _state->library->stopChannel(*_state);
}

void SoundChannel::setVolume(double volume) {
  if (!_state) return;
  // Stored even after the play has ended, so volume() still reports it.
  _state->volume = std::clamp(volume, 0.0, 1.0);
  if (isPlaying()) _state->library->applyVolume(*_state);
}

double SoundChannel::positionMs() const {
  if (!_state) return 0;
  if (_state->finished) return _state->lengthMs;
  // With length 1000, start 200 and elapsed 1000 the span is 800, so the position is 200 + 200 =
  // 400.
  const double span = _state->lengthMs - _state->startMs;
  if (span <= 0) return _state->lengthMs;
  return _state->startMs + std::fmod(_state->elapsedMs, span);
}

void SoundChannel::onComplete(std::function<void()> fn) {
  if (_state) _state->onComplete = std::move(fn);
}

}  // namespace rt
