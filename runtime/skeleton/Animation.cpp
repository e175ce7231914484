/*
 * Drives an armature's bones and slots from one animation at a time. gotoAndPlay() and
 * gotoAndStop() replace _state and pose at once; after that advance() moves the clock and apply()
 * turns the time into poses, so an advance shows only after the next apply(). _fadeFrom holds the
 * poses a fade starts from, and when it is empty there is no fade.
 */
#include "runtime/skeleton/Animation.h"

#include <algorithm>

#include "runtime/skeleton/Armature.h"

namespace rt {

bool Animation::gotoAndPlay(const std::string& name, float fadeInSeconds, int loops) {
  const AnimationData* data = _armature.data().animation(name);
  if (!data) return false;
  float fade = fadeInSeconds < 0 ? data->fadeIn : fadeInSeconds;
  _fadeFrom.clear();
  // The poses are taken as they stand, so a fade can begin in the middle of another. With no
  // earlier state there is nothing to fade from and the new pose shows at once.
  if (fade > 0 && _state) {
    for (const Bone& b : _armature.bones()) _fadeFrom.push_back(b.pose());
  }
  _fadeTime = fade;
  _fadeElapsed = 0;
  _state.emplace(*data, loops < 0 ? data->loop : loops);
  ++_play;
  _lastName = name;
  _playing = true;
  _startPending = true;
  apply(true);
  _armature.placeDisplays();
  return true;
}

bool Animation::gotoAndStop(const std::string& name, float seconds) {
  const AnimationData* data = _armature.data().animation(name);
  if (!data) return false;
  _fadeFrom.clear();
  _state.emplace(*data, data->loop);
  _state->seek(seconds);
  ++_play;
  _lastName = name;
  _playing = false;
  _startPending = false;
  apply(true);
  _armature.placeDisplays();
  return true;
}

bool Animation::hasAnimation(const std::string& name) const {
  return _armature.data().animation(name);
}

std::vector<std::string> Animation::animationNames() const {
  std::vector<std::string> names;
  for (const AnimationData& a : _armature.data().animations) names.push_back(a.name);
  return names;
}

void Animation::advance(double seconds, std::vector<AnimationNotice>& out, bool& started) {
  started = _startPending;
  _startPending = false;
  if (!_playing || !_state) return;
  // A negative timeScale counts as 0 and holds the time still. The fade runs on the same scaled
  // time.
  double scaled = seconds * std::max(0.0f, timeScale);
  _fadeElapsed += static_cast<float>(scaled);
  _state->advance(scaled, out);
  if (_state->finished()) _playing = false;
}

void Animation::apply(bool fresh) {
  if (!_state) return;
  const AnimationData& data = _state->data();
  const float t = _state->localTime();
  std::vector<Bone>& bones = _armature._bones;
  // Bones without a timeline in this animation go back to their setup pose.
  std::vector<BoneTransform>& pose = _pose;
  pose.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) pose[i] = bones[i].setupPose();
  for (const BoneTimeline& tl : data.bones)
    pose[tl.bone] = AnimationState::sampleBone(tl, bones[tl.bone].setupPose(), t);
  // With a fade of 0.2 s and 0.05 s elapsed, w is 0.25: a quarter of the way from the old pose to
  // the new.
  float w = _fadeFrom.empty() || _fadeTime <= 0 ? 1.0f : std::min(1.0f, _fadeElapsed / _fadeTime);
  if (w >= 1) _fadeFrom.clear();
  for (size_t i = 0; i < bones.size(); ++i)
    bones[i].setPose(w < 1 ? BoneTransform::lerp(_fadeFrom[i], pose[i], w) : pose[i]);

  // Slot keys hold: each is applied once, when the playhead enters it, so a display set by hand
  // between keys stays until the next key.
  if (fresh) _slotKeys.assign(data.slots.size(), -1);
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const SlotTimeline& tl = data.slots[i];
    int k = AnimationState::slotKeyAt(tl, t);
    // Before the first key k is negative and the slot keeps what it had.
    if (k < 0 || k == _slotKeys[i]) continue;
    _slotKeys[i] = k;
    const SlotKey& key = tl.keys[k];
    Slot& slot = _armature._slots[tl.slot];
    if (key.displayIndex) slot.setDisplayIndex(*key.displayIndex);
    // A key without a display index keeps the display, but a missing colour, alpha or visibility
    // goes back to white, opaque and shown.
    slot.color = key.color.value_or(0xffffff);
    slot.alpha = key.alpha.value_or(1.0f);
    slot.visible = key.visible.value_or(true);
  }
}

}  // namespace rt
