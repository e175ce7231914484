#pragma once
// Sound through SDL2_mixer: every sound decoded into memory at load (WAV and OGG), one mixer channel
// per play. The mixer plays on its own audio thread; everything here is called on the game thread and
// learns of ended channels by polling in advance(), never through the mixer's thread callback.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/SoundBackend.h"

struct Mix_Chunk;

namespace rt {

class MixerSoundBackend : public SoundBackend {
 public:
  /// Opens the audio device (SDL_AUDIODRIVER chooses the driver; "dummy" plays into nothing). Only one
  /// can be open at a time. Nullptr with `error` when audio cannot open.
  static std::unique_ptr<MixerSoundBackend> open(std::string& error);

  /// Only open() can make the key: the device must be open before a backend exists.
  class Key {
    friend class MixerSoundBackend;
    Key() = default;
  };
  explicit MixerSoundBackend(Key) {}
  ~MixerSoundBackend() override;
  MixerSoundBackend(const MixerSoundBackend&) = delete;
  MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

  const char* name() const override { return "mixer"; }
  std::optional<double> load(int sound, const std::string& name, const std::string& path,
                             std::string& error) override;
  bool play(int channel, int sound, double startMs, int timesThrough, double volume) override;
  void stop(int channel) override;
  void setVolume(int channel, double volume) override;
  void pause() override;
  void resume() override;
  void advance(double seconds, std::vector<int>& finished) override;

 private:
  void reap();
  int freeMixerChannel();

  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
  struct Sound {
    Chunk chunk;
    // Plays from an offset use a chunk that points into the whole one; kept for reuse.
    std::map<std::uint32_t, Chunk> tails;
  };

  int _bytesPerFrame = 4;
  int _frequency = 44100;
  bool _paused = false;
  std::map<int, Sound> _sounds;
  std::vector<int> _owner;         // our channel id on each mixer channel; 0 when free
  std::map<int, int> _mixChannel;  // our channel id -> mixer channel
  std::vector<int> _ended;         // ended since the last advance, in the order noticed
};

/// The mixer when audio opens, otherwise the silent backend; `whyNotAudio` says why it fell back.
std::unique_ptr<SoundBackend> openSoundBackend(std::string& whyNotAudio);

}  // namespace rt
