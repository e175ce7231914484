#pragma once
// A backend that plays nothing and writes down what it was asked. Channels end when the game time
// handed to advance() has covered the sound's length (from the start offset, times the repeats), so
// tests see completion notices on the virtual clock. Also the fallback when audio cannot open.

#include <map>
#include <string>
#include <vector>

#include "runtime/sound/SoundBackend.h"

namespace rt {

class SilentSoundBackend : public SoundBackend {
 public:
  /// One play, updated as it is changed; kept after it ends.
  struct Play {
    int channel = 0;
    std::string sound;
    double startMs = 0;
    int timesThrough = 1;
    double startVolume = 1;  // the effective volume (channel times master) it started with
    double volume = 1;       // the effective volume now
    bool stopped = false;
    bool finished = false;
  };

  const char* name() const override { return "silent"; }
  std::optional<double> load(int sound, const std::string& name, const std::string& path,
                             std::string& error) override;
  bool play(int channel, int sound, double startMs, int timesThrough, double volume) override;
  void stop(int channel) override;
  void setVolume(int channel, double volume) override;
  void pause() override { _paused = true; }
  void resume() override { _paused = false; }
  void advance(double seconds, std::vector<int>& finished) override;

  /// Every play in the order started.
  const std::vector<Play>& plays() const { return _plays; }
  /// The plays of one sound, in order.
  std::vector<Play> playsOf(const std::string& sound) const;
  bool paused() const { return _paused; }
  /// Makes the next `count` plays fail as if every channel were busy.
  void failNextPlays(int count) { _failPlays = count; }

 private:
  struct Sound {
    std::string name;
    double lengthMs = 0;
  };
  struct Running {
    size_t play = 0;  // index into _plays
    double remainingMs = 0;
  };

  std::map<int, Sound> _sounds;
  std::vector<Play> _plays;
  std::map<int, Running> _running;
  bool _paused = false;
  int _failPlays = 0;
};

}  // namespace rt
