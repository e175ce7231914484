#pragma once
// Named sounds and their plays. The game names every sound by its file's stem ("SOUND_COIN",
// "music0"); the library loads them once and plays them on as many overlapping channels as asked.
// Time comes only through advance(), once a frame, which also delivers completion notices, so the
// silent backend runs any sequence on the virtual clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/SoundBackend.h"
#include "runtime/sound/SoundChannel.h"

namespace rt {

class App;

class SoundLibrary {
 public:
  explicit SoundLibrary(std::unique_ptr<SoundBackend> backend);
  /// Stops every channel; handles still held report not playing.
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  /// Loads the WAV or OGG file at `path` under `name`, replacing a sound of that name (plays already
  /// running keep the old one). False with lastError() on a missing or unreadable file.
  bool load(const std::string& name, const std::string& path);
  /// Loads every .wav and .ogg file (any letter case) directly in `dir` under its stem. Returns how
  /// many loaded; the failures are in loadErrors(), one text each, and do not stop the rest.
  int loadFolder(const std::string& dir);
  bool has(const std::string& name) const { return _sounds.contains(name); }
  /// Length in milliseconds, 0 for an unknown name.
  double lengthMs(const std::string& name) const;

  /// Plays `name` from `startMs` into it, `timesThrough` times in a row (values below 1 play it once;
  /// each repeat starts again at `startMs`), at channel volume `volume`. An unknown name or no free
  /// channel gives an empty handle and sets lastError(). Safe from listeners and completion notices.
  SoundChannel play(const std::string& name, double startMs = 0, int timesThrough = 1, double volume = 1);

  /// Ends every play at once, without completion notices.
  void stopAll();

  /// Multiplies every channel's volume, playing ones included; 0..1, clamped. 1 at start.
  void setMasterVolume(double volume);
  double masterVolume() const { return _master; }

  /// Holds every channel where it is (position included) until resumeAll. Plays started meanwhile
  /// start held. Not counted: one resumeAll undoes any number of pauseAll.
  void pauseAll();
  void resumeAll();
  bool paused() const { return _paused; }

  /// Moves time on by `seconds` (the frame's step) and calls the completion notices of the plays that
  /// ended, in the order they ended. A notice may play or stop sounds.
  void advance(double seconds);
  /// Calls advance() with the frame's step in `app`'s DeviceEvents phase each frame. `app` must outlive
  /// this library.
  void attach(App& app);

  /// The plays now running.
  int playingCount() const { return static_cast<int>(_playing.size()); }

  const std::string& lastError() const { return _lastError; }
  const std::vector<std::string>& loadErrors() const { return _loadErrors; }
  SoundBackend& backend() { return *_backend; }

 private:
  friend class SoundChannel;
  void stopChannel(SoundChannelState& state);
  void applyVolume(const SoundChannelState& state);

  struct Sound {
    int id = 0;
    double lengthMs = 0;
  };

  std::unique_ptr<SoundBackend> _backend;
  std::map<std::string, Sound> _sounds;
  std::map<int, std::shared_ptr<SoundChannelState>> _playing;
  int _nextSound = 1;
  int _nextChannel = 1;
  double _master = 1;
  bool _paused = false;
  std::string _lastError;
  std::vector<std::string> _loadErrors;
  App* _app = nullptr;
  int _hook = 0;
};

}  // namespace rt
