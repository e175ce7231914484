/*
 * Loads sounds into a backend, starts channels on it and keeps a shared record of each running
 * play. advance(), called by the app's frame hook once attached, moves the backend on, retires the
 * channels it reports and then runs their completion callbacks. A record sits in _playing while
 * its play runs; leaving the map goes together with clearing its library pointer, which is how
 * handles learn that the play is over.
 */
#include "runtime/sound/SoundLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/app/App.h"
#include "runtime/trace/Trace.h"

namespace rt {

SoundLibrary::SoundLibrary(std::unique_ptr<SoundBackend> backend) : _backend(std::move(backend)) {}

SoundLibrary::~SoundLibrary() {
  // The hook captures this, so it must be gone before the members are. The app is reached through
  // a raw pointer and must still exist here.
  if (_app) _app->removeFrameHook(_hook);
  stopAll();
}

void SoundLibrary::attach(App& app) {
  if (_app) _app->removeFrameHook(_hook);
  _app = &app;
  _hook = app.addFrameHook(FramePhase::DeviceEvents, [this](double dt) { advance(dt); });
}

bool SoundLibrary::load(const std::string& name, const std::string& path) {
  // The id is used up even if loading fails. A failure leaves an earlier sound of this name in
  // place; a success replaces it.
  const int id = _nextSound++;
  std::string error;
  const auto length = _backend->load(id, name, path, error);
  if (!length) {
    _lastError = "sound \"" + name + "\": " + error;
    return false;
  }
  _sounds[name] = Sound{id, *length};
  return true;
}

int SoundLibrary::loadFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  _loadErrors.clear();
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    _loadErrors.push_back("cannot read sound folder " + dir + ": " + ec.message());
    _lastError = _loadErrors.back();
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& entry : it) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());  // a fixed order, so a duplicate stem resolves the same way
  int loaded = 0;
  for (const auto& file : files) {
    // With step.ogg and step.wav both load and both are counted, and the later .wav ends up
    // holding the name step.
    if (load(file.stem().string(), file.string()))
      ++loaded;
    else
      _loadErrors.push_back(_lastError);
  }
  return loaded;
}

double SoundLibrary::lengthMs(const std::string& name) const {
  const auto it = _sounds.find(name);
  return it == _sounds.end() ? 0 : it->second.lengthMs;
}

SoundChannel SoundLibrary::play(const std::string& name, double startMs, int timesThrough, double volume) {
  const auto it = _sounds.find(name);
  if (it == _sounds.end()) {
    _lastError = "no sound named \"" + name + "\"";
    trace("sound", _lastError);
    return {};
  }
  auto state = std::make_shared<SoundChannelState>();
  state->library = this;
  state->id = _nextChannel++;
  state->sound = name;
  state->startMs = std::max(0.0, startMs);
  state->lengthMs = it->second.lengthMs;
  state->timesThrough = std::max(1, timesThrough);
  state->volume = std::clamp(volume, 0.0, 1.0);
  if (!_backend->play(state->id, it->second.id, state->startMs, state->timesThrough,
                      state->volume * _master)) {
    _lastError = "no free sound channel for \"" + name + "\"";
    return {};
  }
  // Entered after the backend has accepted the channel, so a refused play leaves nothing to clean
  // up.
  _playing[state->id] = state;
  if (tracing())
    trace("sound", name + (state->timesThrough > 1 ? " x" + std::to_string(state->timesThrough) : ""));
  return SoundChannel(std::move(state));
}

void SoundLibrary::stopChannel(SoundChannelState& state) {
  _backend->stop(state.id);
  state.library = nullptr;
  _playing.erase(state.id);  // may drop the last owner of `state`: touch nothing after this
}

void SoundLibrary::applyVolume(const SoundChannelState& state) {
  _backend->setVolume(state.id, state.volume * _master);
}

void SoundLibrary::stopAll() {
  auto playing = std::move(_playing);
  _playing.clear();
  for (auto& [id, state] : playing) {
    _backend->stop(id);
    state->library = nullptr;
  }
}

void SoundLibrary::setMasterVolume(double volume) {
  _master = std::clamp(volume, 0.0, 1.0);
  // Each record keeps its own volume unscaled: 0.5 under a master of 0.4 plays at 0.2 and is back
  // at 0.5 with a master of 1.
  for (const auto& [id, state] : _playing) applyVolume(*state);
}

void SoundLibrary::pauseAll() {
  // Pauses are not counted: after two calls, one resumeAll() releases everything.
  if (_paused) return;
  _paused = true;
  _backend->pause();
}

void SoundLibrary::resumeAll() {
  if (!_paused) return;
  _paused = false;
  _backend->resume();
}

void SoundLibrary::advance(double seconds) {
  // Elapsed time stands still while paused, though the backend is still advanced below.
  if (!_paused)
    for (const auto& [id, state] : _playing) state->elapsedMs += seconds * 1000.0;
  std::vector<int> finished;
  _backend->advance(seconds, finished);
  std::vector<std::shared_ptr<SoundChannelState>> ended;
  for (int id : finished) {
    const auto it = _playing.find(id);
    if (it == _playing.end()) continue;  // stopped after it ended but before this report
    it->second->library = nullptr;
    it->second->finished = true;
    // Moving the owner into ended keeps the record alive for its callback even if no handle is
    // left.
    ended.push_back(std::move(it->second));
    _playing.erase(it);
  }
  // Notices run after the bookkeeping, so one that plays or stops sounds sees a consistent library.
  for (const auto& state : ended)
    if (state->onComplete) state->onComplete();
}

}  // namespace rt
