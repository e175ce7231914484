#include "runtime/backend/sound/MixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "runtime/backend/null/SilentSoundBackend.h"

namespace rt {
namespace {

bool g_open = false;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

void sayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                const char* /*fmt*/, ...) {}

/// The sound library of Linux prints every failure to find a card on standard error itself, a dozen
/// lines before SDL reports the one failure we turn into our own message. Its error handler is set
/// to one that says nothing, if the library is there at all (SDL loads it the same way).
void silenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using SetHandler = int (*)(decltype(&sayNothing));
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&sayNothing);
  // Left loaded: the handler lives in the library, and SDL opens the same copy.
}

int mixVolume(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

void MixerSoundBackend::ChunkFree::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerSoundBackend> MixerSoundBackend::open(std::string& error) {
  if (g_open) {
    error = "the audio device is already open";
    return nullptr;
  }
  silenceAlsa();
  // The reason comes back in `error`; SDL's own audio log would only repeat it first.
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("cannot open audio: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto backend = std::make_unique<MixerSoundBackend>(Key{});
  g_open = true;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  backend->_frequency = frequency;
  backend->_bytesPerFrame = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
  backend->_owner.assign(Mix_AllocateChannels(kFirstChannels), 0);
  // The mixer stores a channel's pause as the tick count it happened at, so a pause at tick 0 is
  // lost. Audio opens once at start; waiting out the first millisecond here keeps pauses reliable.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  return backend;
}

MixerSoundBackend::~MixerSoundBackend() {
  Mix_HaltChannel(-1);
  _sounds.clear();  // chunks go before the device closes
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

std::optional<double> MixerSoundBackend::load(int sound, const std::string& name, const std::string& path,
                                              std::string& error) {
  Chunk chunk(Mix_LoadWAV(path.c_str()));
  if (!chunk) {
    error = "cannot load " + path + " for " + name + ": " + Mix_GetError();
    return std::nullopt;
  }
  const double frames = double(chunk->alen / _bytesPerFrame);
  _sounds[sound].chunk = std::move(chunk);
  return frames * 1000.0 / _frequency;
}

int MixerSoundBackend::freeMixerChannel() {
  reap();
  const auto it = std::find(_owner.begin(), _owner.end(), 0);
  if (it != _owner.end()) return static_cast<int>(it - _owner.begin());
  if (_owner.size() >= kMostChannels) return -1;
  const int first = static_cast<int>(_owner.size());
  _owner.resize(Mix_AllocateChannels(static_cast<int>(_owner.size()) * 2), 0);
  return static_cast<int>(_owner.size()) > first ? first : -1;
}

bool MixerSoundBackend::play(int channel, int sound, double startMs, int timesThrough, double volume) {
  const auto it = _sounds.find(sound);
  if (it == _sounds.end()) return false;
  Sound& s = it->second;
  Mix_Chunk* chunk = s.chunk.get();
  const auto offset = static_cast<std::uint32_t>(std::floor(startMs * _frequency / 1000.0)) *
                      static_cast<std::uint32_t>(_bytesPerFrame);
  if (startMs > 0 && offset >= chunk->alen) {
    _ended.push_back(channel);  // nothing left to play: it ends at once, as a short sound would
    return true;
  }
  if (offset > 0) {
    auto& tail = s.tails[offset];
    if (!tail) tail.reset(Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset));
    if (!tail) return false;
    chunk = tail.get();
  }
  const int mix = freeMixerChannel();
  if (mix < 0) return false;
  Mix_Volume(mix, mixVolume(volume));
  if (Mix_PlayChannel(mix, chunk, std::max(1, timesThrough) - 1) < 0) return false;
  if (_paused) Mix_Pause(mix);
  _owner[mix] = channel;
  _mixChannel[channel] = mix;
  return true;
}

void MixerSoundBackend::stop(int channel) {
  const auto it = _mixChannel.find(channel);
  if (it == _mixChannel.end()) {
    std::erase(_ended, channel);
    return;
  }
  Mix_HaltChannel(it->second);
  _owner[it->second] = 0;
  _mixChannel.erase(it);
}

void MixerSoundBackend::setVolume(int channel, double volume) {
  const auto it = _mixChannel.find(channel);
  if (it != _mixChannel.end()) Mix_Volume(it->second, mixVolume(volume));
}

void MixerSoundBackend::pause() {
  _paused = true;
  Mix_Pause(-1);
}

void MixerSoundBackend::resume() {
  _paused = false;
  Mix_Resume(-1);
}

void MixerSoundBackend::reap() {
  for (size_t i = 0; i < _owner.size(); ++i) {
    if (_owner[i] == 0 || Mix_Playing(static_cast<int>(i))) continue;
    _ended.push_back(_owner[i]);
    _mixChannel.erase(_owner[i]);
    _owner[i] = 0;
  }
}

void MixerSoundBackend::advance(double, std::vector<int>& finished) {
  reap();
  finished.insert(finished.end(), _ended.begin(), _ended.end());
  _ended.clear();
}

std::unique_ptr<SoundBackend> openSoundBackend(std::string& whyNotAudio) {
  if (auto mixer = MixerSoundBackend::open(whyNotAudio)) return mixer;
  return std::make_unique<SilentSoundBackend>();
}

}  // namespace rt
