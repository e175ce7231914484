/*
 * Draws a whole number with one picture clip per digit. num() stores the value and redraw() turns
 * it into frames, visibility and a shift of the inner container. Until build() has made the clips,
 * redraw() does nothing and the value simply waits in _num.
 */
#include "game/objects/cookCommon/CustomNumObj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/events/Event.h"

namespace game {

CustomNumObj::CustomNumObj(int digits, std::vector<std::shared_ptr<rt::Texture>> textures,
                           bool showLeadingZeros, std::string alignment)
    : _digits(std::max(digits, 1)),
      _textures(std::move(textures)),
      _showLeadingZeros(showLeadingZeros),
      _alignment(std::move(alignment)) {
  defineProperty(
      "num", [this] { return static_cast<float>(_num); }, [this](float v) { num(static_cast<int>(v)); });
  buildOnce();
}

void CustomNumObj::build() {
  _w = _textures.empty() || !_textures.front() ? 0.f : _textures.front()->width();
  _inner = std::make_shared<rt::Sprite>();
  addChild(_inner);
  for (int k = 0; k < _digits; ++k) {
    auto clip = std::make_shared<rt::MovieClip>(_textures);
    // Clip 0 is the ones digit and stands rightmost: with three digits 20 wide, clips 0, 1 and 2
    // stand at 40, 20 and 0.
    clip->x = _w * static_cast<float>(_digits - 1 - k);
    _clips.push_back(clip);
    _inner->addChild(clip);
  }
  // A number set before the display reached the stage is kept, not reset to 0: a price label set
  // early must still show (and hold) its price.
  redraw();
}

void CustomNumObj::num(int value) {
  _num = value;
  redraw();
}

std::shared_ptr<rt::MovieClip> CustomNumObj::digit(int k) const {
  if (k < 0 || k >= static_cast<int>(_clips.size())) return nullptr;
  return _clips[static_cast<size_t>(k)];
}

void CustomNumObj::redraw() {
  if (_clips.empty()) return;
  const std::int64_t n = std::max(_num, 0);
  // 64 bits are needed because power can grow to 10,000,000,000, one step past the largest int.
  std::int64_t power = 1;
  int hidden = 0;
  for (size_t k = 0; k < _clips.size(); ++k) {
    rt::MovieClip& clip = *_clips[k];
    // For 42 in three clips the frames are 2, 4 and 0, and the third is hidden because 42 is below
    // 100. A number too long for the clips shows its low digits: 123 in two clips reads 23.
    clip.setCurrentFrame(static_cast<int>(n / power % 10));
    clip.visible = _showLeadingZeros || k == 0 || n >= power;
    if (!clip.visible) ++hidden;
    if (power <= n) power *= 10;  // past the number every higher digit is a hidden zero
  }
  const float shift = static_cast<float>(hidden) * _w;
  // One hidden digit of width 15 moves the container by -8 when centred, floored from -7.5 to a
  // whole position, and by -15 when packed left.
  if (_alignment == ALIGN_CENTER)
    _inner->x = std::floor(-shift * 0.5f);
  else if (_alignment == ALIGN_LEFT)
    _inner->x = std::floor(-shift);
  else
    _inner->x = 0;
}

void CustomNumObj::destroy() {
  for (auto& clip : _clips) clip->removeFromParent(true);
  // With the list empty, redraw() returns before it reaches the null container, so num() can still
  // be called.
  _clips.clear();
  if (_inner) _inner->removeFromParent(true);
  _inner = nullptr;
}

}  // namespace game
