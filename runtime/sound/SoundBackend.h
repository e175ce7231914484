#pragma once
// What SoundLibrary asks of an audio output. Implementations: MixerSoundBackend (SDL2_mixer) and
// SilentSoundBackend (plays nothing, ends channels by the clock it is handed; tests and machines
// without audio). Channel ids are chosen by the library and never reused.

#include <optional>
#include <string>
#include <vector>

namespace rt {

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;

  /// Short name for logs ("mixer", "silent").
  virtual const char* name() const = 0;

  /// Loads the WAV or OGG file at `path` as sound `sound` (`name` is for records and errors).
  /// Returns the sound's length in milliseconds, or nullopt with `error` set.
  virtual std::optional<double> load(int sound, const std::string& name, const std::string& path,
                                     std::string& error) = 0;

  /// Starts `sound` on channel `channel` at `startMs` into the sound, `timesThrough` times in a row
  /// (each repeat starts again at `startMs`; at least 1), at `volume` 0..1. A start at or beyond the
  /// sound's end plays nothing and reports the channel finished at the next advance. Returns false
  /// when no output channel is free (the channel then does not exist).
  virtual bool play(int channel, int sound, double startMs, int timesThrough, double volume) = 0;

  /// Silences a channel at once; it is not reported finished.
  virtual void stop(int channel) = 0;
  virtual void setVolume(int channel, double volume) = 0;

  /// Holds and releases every channel; channels started while held start held.
  virtual void pause() = 0;
  virtual void resume() = 0;

  /// Moves the backend on by `seconds` of game time and appends the channels that played to their
  /// end since the last call to `finished`.
  virtual void advance(double seconds, std::vector<int>& finished) = 0;
};

}  // namespace rt
