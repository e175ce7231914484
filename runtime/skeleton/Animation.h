#pragma once
// The animation player of one armature: which animation plays, where, how fast, and the cross-fade
// from the previous one.

#include <optional>
#include <string>
#include <vector>

#include "runtime/skeleton/AnimationState.h"

namespace rt {

class Armature;

class Animation {
 public:
  /// `loops` of gotoAndPlay: -1 the animation's own count, 0 for ever, N times.
  static constexpr int ownLoops = -1;
  /// `fadeInSeconds` of gotoAndPlay: below 0 takes the animation's own fade-in time.
  static constexpr float ownFade = -1;

  /// Plays `name` from its start, also when it already plays. Bones cross-fade linearly from their
  /// current pose over `fadeInSeconds`. The start notice is sent at the next advance. An unknown name
  /// changes nothing and answers false. Safe from the armature's own listeners.
  bool gotoAndPlay(const std::string& name, float fadeInSeconds = ownFade, int loops = ownLoops);
  /// Shows `name` at `seconds` from its start, not playing (a frame selector stops at 0). An unknown
  /// name changes nothing and answers false. Sends no notice.
  bool gotoAndStop(const std::string& name, float seconds = 0);
  /// Pauses where it is; play() resumes.
  void stop() { _playing = false; }
  void play() { _playing = _state && !_state->finished(); }

  bool isPlaying() const { return _playing; }
  /// True once the last loop of a finite play has ended.
  bool isComplete() const { return _state && _state->finished(); }
  /// The animation last played or stopped at; empty before any.
  const std::string& lastAnimationName() const { return _lastName; }
  bool hasAnimation(const std::string& name) const;
  std::vector<std::string> animationNames() const;

  /// Speed factor of this armature's playback (1 normal, 0 frozen); child armatures keep their own.
  float timeScale = 1;

 private:
  friend class Armature;
  explicit Animation(Armature& armature) : _armature(armature) {}

  // Moves the playhead by `seconds` of the armature's time and collects what it passed.
  void advance(double seconds, std::vector<AnimationNotice>& out, bool& started);
  // Applies the pose at the playhead to the bones and slots; `fresh` re-applies every slot key.
  void apply(bool fresh);

  Armature& _armature;
  std::optional<AnimationState> _state;
  unsigned _play = 0;  // counts plays and stops, so notices of a replaced play can be dropped
  std::string _lastName;
  bool _playing = false;
  bool _startPending = false;
  std::vector<BoneTransform> _fadeFrom;  // the bones' poses when the fade began, by bone index
  float _fadeTime = 0, _fadeElapsed = 0;
  std::vector<int> _slotKeys;        // the key last applied, by slot timeline
  std::vector<BoneTransform> _pose;  // scratch of apply(), kept to spare an allocation a frame
};

}  // namespace rt
