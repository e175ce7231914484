#pragma once
// The game's one sound manager: three musics and three common sounds by index, every effect by its
// resource name, one on/off switch (on at every start, never saved), pausing with the application and
// a master volume for the music. Plays through platform().sound.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/util/Singleton.h"
#include "runtime/sound/SoundChannel.h"

namespace game {

class SoundMgr : public Singleton<SoundMgr> {
 public:
  static constexpr int BGM0 = 0;  // title, hub, contest board, friend's kitchen
  static constexpr int BGM1 = 1;  // cooking, eating
  static constexpr int BGM2 = 2;  // decoration, dress-up and house shop, dish washing
  static constexpr int C_POP = 0;
  static constexpr int C_CLICK = 1;
  static constexpr int C_WARN = 2;
  static constexpr int MUSIC_LOOPS = 99999;

  /// Throws std::runtime_error("인스턴스 생성 오류") when the manager exists already.
  SoundMgr();
  ~SoundMgr();

  /// Master volume 1, sound on, no remembered musics; checks the musics and common sounds exist.
  void init();

  /// While sound is on, plays effect `name` `loops` times through from `start` ms and returns its
  /// channel (keep it to stop a long loop); while off returns an empty channel. The first use of a
  /// name registers it, on or off. An unknown name gives an empty channel and a trace line.
  rt::SoundChannel playSound(const std::string& name, int loops = 1, double start = 0);
  /// While sound is on, plays common sound C_POP, C_CLICK or C_WARN; other indices do nothing.
  void playCSound(int index, int loops = 1, double start = 0);
  /// Outside a debug build, plays music BGM0..BGM2 from its beginning at the master volume (even while
  /// off, then silently, until switching on restarts it audibly), keeps its channel as the last music
  /// and remembers it. Does not stop a music already playing.
  void playMusic(int index, int loops = MUSIC_LOOPS);

  /// 1 while sound is on, 0 while off.
  int volume() const { return _on ? 1 : 0; }
  /// 1 switches sound on (master volume 1; every remembered music starts again from its beginning);
  /// any other value switches it off (master volume 0, every playing sound stops, the remembered
  /// musics stay). Switching on while already on changes nothing, so no music plays twice.
  void volume(double v);
  /// While sound is on, sets the master volume and applies it to the last music started.
  void musicVolume(double v);
  double masterVolume() const { return _master; }

  /// Stops every playing sound and forgets the remembered musics.
  void stopAll();
  /// Remembers whether sound is on and switches it off. A pause while a pause is pending keeps the
  /// first remembered value (the application sent to the background during a paused video ad).
  void pauseSound();
  /// Restores the value remembered by the pending pause; without a pending pause does nothing.
  void continueSound();

  /// Effect names in the order of their first use.
  const std::vector<std::string>& effects() const { return _effects; }
  /// Music indices started since the last stopAll, one entry per start.
  const std::vector<int>& rememberedMusics() const { return _musics; }

 private:
  rt::SoundChannel startMusic(int index, int loops);

  bool _on = true;
  double _master = 1;
  std::optional<bool> _paused;  // the value remembered by a pending pauseSound
  rt::SoundChannel _lastMusic;
  std::vector<std::string> _effects;
  std::vector<int> _musics;
  std::vector<rt::SoundChannel> _silentMusics;  // musics started while off
};

}  // namespace game
