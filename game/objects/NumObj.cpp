/*
 * Shows an integer as a row of digit clips. The constructor lays the clips out once, and redraw
 * then derives each clip's frame, visibility and shifted position from _num. Direct sets and
 * tweens both arrive through num(int), so the picture follows the stored value.
 */
#include "game/objects/NumObj.h"

#include <algorithm>
#include <cstdint>

#include "game/Platform.h"
#include "runtime/app/App.h"

namespace game {

NumObj::NumObj(int digits, int style, bool showLeadingZeros, int alignment)
    : _digits(std::max(digits, 1)),
      _style(style >= 0 && style < static_cast<int>(STYLES.size()) ? style : WM),
      _showLeadingZeros(showLeadingZeros),
      _alignment(alignment) {
  const Style& s = STYLES[static_cast<size_t>(_style)];
  std::vector<std::shared_ptr<rt::Texture>> frames = s.family()->getTextures(std::string(s.strip));
  float width = frames.empty() || !frames.front() ? 0.f : static_cast<float>(frames.front()->width());
  _step = width - static_cast<float>(s.overlap);
  for (int k = 0; k < _digits; ++k) {
    auto clip = std::make_shared<rt::MovieClip>(frames);
    // Place 0 is the rightmost: with 4 digits and a step of 26, the units sit at x 78 and the
    // thousands at 0.
    clip->x = _step * static_cast<float>(_digits - 1 - k);
    _clips.push_back(clip);
    addChild(clip);
  }
  defineProperty(
      "num", [this] { return static_cast<float>(_num); }, [this](float v) { num(static_cast<int>(v)); });
  redraw();
}

void NumObj::num(int value) {
  _num = value;
  redraw();
}

rt::JuggleId NumObj::countTo(int value, double seconds, rt::Transition transition) {
  rt::TweenOptions options;
  options.transition = transition;
  // The tween works in floats that are cut to whole numbers, so the exact integer is set once more
  // at the end.
  options.onComplete = [this, value] { num(value); };
  return platform().app->juggler().tween(*this, seconds, {{"num", static_cast<float>(value)}}, options);
}

std::shared_ptr<rt::MovieClip> NumObj::place(int k) const {
  if (k < 0 || k >= static_cast<int>(_clips.size())) return nullptr;
  return _clips[static_cast<size_t>(k)];
}

rt::Rect NumObj::shownBounds(const rt::DisplayObject* space) const {
  rt::Rect r;
  for (const auto& clip : _clips)
    if (clip->visible) r = r.united(clip->getBounds(space));
  return r;
}

// Powers are 64-bit because the first one above a large int, 10^10, does not fit in 32 bits. A
// number too long for the row loses its high digits: 12345 in 4 places shows 2345.
void NumObj::redraw() {
  const std::int64_t n = std::max(_num, 0);
  int hidden = 0;
  std::int64_t power = 1;
  std::vector<std::int64_t> powers(_clips.size());
  for (size_t k = 0; k < _clips.size(); ++k) {
    powers[k] = power;
    if (power <= n) power *= 10;  // beyond the number every higher place is a hidden zero anyway
  }
  // Runs from the highest place down so that the hidden zeros are counted before the digits they
  // shift. For 305 in 4 centred places one zero is hidden, and the hundreds move from 1 step to
  // 0.5. Place 0 stays visible, so 0 shows as one digit; right alignment needs no shift.
  for (int k = static_cast<int>(_clips.size()) - 1; k >= 0; --k) {
    rt::MovieClip& clip = *_clips[static_cast<size_t>(k)];
    const std::int64_t p = powers[static_cast<size_t>(k)];
    clip.setCurrentFrame(static_cast<int>(n / p % 10));
    if (_showLeadingZeros) continue;
    clip.visible = n >= p || k == 0;
    if (!clip.visible) {
      ++hidden;
      continue;
    }
    const float base = static_cast<float>(_digits - 1 - k);
    if (_alignment == LEFT)
      clip.x = _step * (base - static_cast<float>(hidden));
    else if (_alignment == CENTER)
      clip.x = _step * (base - static_cast<float>(hidden) / 2.f);
  }
}

void NumObj::dispose() {
  for (auto& clip : _clips) {
    removeChild(clip);
    clip->dispose();
  }
  _clips.clear();
  rt::Sprite::dispose();
}

}  // namespace game
