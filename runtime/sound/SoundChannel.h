#pragma once
// A handle to one play of a sound. Copies share the play. A handle outlives its play and its
// library safely: it then reports not playing and ignores calls.

#include <functional>
#include <memory>
#include <string>

namespace rt {

class SoundLibrary;

/// The library's record of one play; reached only through SoundChannel.
struct SoundChannelState {
  SoundLibrary* library = nullptr;  // cleared when the play ends or the library goes
  int id = 0;
  std::string sound;
  double startMs = 0;
  double lengthMs = 0;
  int timesThrough = 1;
  double volume = 1;
  double elapsedMs = 0;  // game time played, pauses excluded
  bool finished = false;
  std::function<void()> onComplete;
};

class SoundChannel {
 public:
  /// No play: what SoundLibrary::play gives for an unknown sound or when no channel is free.
  SoundChannel() = default;
  explicit SoundChannel(std::shared_ptr<SoundChannelState> state) : _state(std::move(state)) {}

  /// Whether this handle stands for a play at all (playing or ended).
  explicit operator bool() const { return _state != nullptr; }
  bool isPlaying() const { return _state && _state->library; }
  /// True once the play has run to its end on its own (never after stop()).
  bool isFinished() const { return _state && _state->finished; }

  const std::string& soundName() const;

  /// Ends the play at once, without a completion notice. Safe from any listener, also from this
  /// channel's own onComplete.
  void stop();

  /// This channel's own volume, 0..1 (clamped); the library's master volume multiplies it.
  void setVolume(double volume);
  double volume() const { return _state ? _state->volume : 0; }

  /// Milliseconds into the sound: the start offset plus the game time played, wrapping at the end
  /// of the sound for repeats; the sound's length once finished.
  double positionMs() const;

  /// Called once, from SoundLibrary::advance, when the play ends on its own. Replaces an earlier
  /// callback. Not called for stop(), stopAll() or when the library is destroyed.
  void onComplete(std::function<void()> fn);

 private:
  std::shared_ptr<SoundChannelState> _state;
};

}  // namespace rt
