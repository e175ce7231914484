/*
 * Moves float properties of one object along an easing curve, on a clock that stays below zero
 * while a delay is waited out. The builder calls fill _props and the settings; the first
 * advanceTime() past the delay has begin() read start values and claim the properties, then
 * apply() writes each step. A repeat rewinds the same clock to minus the repeat delay. Callbacks
 * may stop the tween or destroy its target, so both are checked again after onStart and onUpdate.
 */
#include "runtime/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/anim/Juggler.h"

namespace rt {
namespace {
// Sums of 1/60 s steps miss round figures by a few ulps; a run counts as over this close to its end.
constexpr double kEpsilon = 1e-9;

// Blends each 8-bit channel apart. The clamp matters for curves that overshoot: 0 to 255 at t =
// 1.1 gives 281, which would spill into the next channel, and is held at 255.
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t) {
  std::uint32_t out = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    float ca = static_cast<float>((a >> shift) & 0xff), cb = static_cast<float>((b >> shift) & 0xff);
    float c = std::clamp(std::round(ca + (cb - ca) * t), 0.0f, 255.0f);
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}
}  // namespace

Tween::Tween(EventDispatcher& target, double seconds, Transition transition)
    : _target(&target),
      _life(target.lifeToken()),
      _total(std::max(0.0, seconds)),
      _transition(transition ? transition : Transitions::linear) {}

Tween& Tween::animate(std::string_view property, float end) {
  if (_life.expired()) return *this;
  auto access = _target->findProperty(property);
  if (!access) return *this;
  // A later call for the same name replaces the earlier one, so a property has at most one entry.
  // Its start stays 0 until begin() reads it.
  std::erase_if(_props, [&](const Prop& p) { return p.name == property; });
  Prop p{std::string(property), std::move(*access), 0, end};
  p.color = property == "color";
  _props.push_back(std::move(p));
  return *this;
}

Tween& Tween::from(std::string_view property, float start) {
  if (_life.expired()) return *this;
  auto access = _target->findProperty(property);
  if (!access) return *this;
  std::erase_if(_props, [&](const Prop& p) { return p.name == property; });
  Prop p{std::string(property), std::move(*access), start, 0};
  // Must come before set() below, which overwrites the present value this tween has to end at.
  p.end = p.access.get();
  p.fromStart = true;
  p.color = property == "color";
  p.access.set(start);
  _props.push_back(std::move(p));
  return *this;
}

Tween& Tween::tint(std::uint32_t color) {
  return animate("color", static_cast<float>(color & 0xffffff));
}

Tween& Tween::setDelay(double seconds) {
  // Before the start, negative time is the delay still to wait.
  if (!_started) _current = _current + _delay - std::max(0.0, seconds);
  _delay = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::setRepeatCount(int count) {
  _repeatCount = std::max(0, count);
  return *this;
}
Tween& Tween::setRepeatDelay(double seconds) {
  _repeatDelay = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::setReverse(bool on) {
  _reverse = on;
  return *this;
}
Tween& Tween::setTransition(Transition t) {
  _transition = t ? t : Transitions::linear;
  return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
  _onStart = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  _onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::onRepeat(std::function<void()> fn) {
  _onRepeat = std::move(fn);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  _onComplete = std::move(fn);
  return *this;
}

double Tween::remainingTime() const {
  if (_complete) return 0;
  if (_repeatCount == 0) return std::numeric_limits<double>::infinity();
  double left = _total - _current;  // includes a delay still to wait (negative _current)
  // For example, 3 runs of 2 s with a 0.5 s repeat delay and 1 s of delay still to wait: 3 + 2 *
  // 2.5 = 8 s.
  return left + (_repeatCount - 1) * (_total + _repeatDelay);
}

bool Tween::drives(std::string_view property) const {
  return std::any_of(_props.begin(), _props.end(),
                     [&](const Prop& p) { return p.active && p.name == property; });
}

void Tween::release(std::string_view property) {
  bool any = false;
  for (auto& p : _props) {
    if (p.name == property) p.active = false;
    any = any || p.active;
  }
  if (!any && !_props.empty() && !_complete) {
    _overwritten = true;
    // advanceTime() tests this flag after onUpdate too, so a release made inside that callback
    // ends the step there.
    _stopped = true;
  }
}

std::vector<std::string> Tween::properties() const {
  std::vector<std::string> out;
  for (const auto& p : _props) {
    if (p.active) out.push_back(p.name);
  }
  return out;
}

void Tween::begin() {
  _started = true;
  for (auto& p : _props) {
    if (!p.fromStart) p.start = p.access.get();
    if (_juggler) _juggler->claim(*this, p.name);
  }
}

void Tween::apply(float ratio) {
  // Progress is mirrored before easing, so a backward run retraces the forward curve. It finishes
  // at t = 0, where the exact start value is written.
  const float t = _reversed ? 1 - ratio : ratio;
  float eased = _transition(t);
  for (const auto& p : _props) {
    if (!p.active) continue;
    if (p.color) {
      p.access.set(static_cast<float>(
          lerpColor(static_cast<std::uint32_t>(p.start), static_cast<std::uint32_t>(p.end), eased)));
    } else if (t >= 1) {
      p.access.set(p.end);  // exactly: a large start would otherwise miss the end by rounding
    } else if (t <= 0) {
      p.access.set(p.start);
    } else {
      p.access.set(static_cast<float>(p.start + (static_cast<double>(p.end) - p.start) * eased));
    }
  }
}

void Tween::advanceTime(double seconds) {
  while (!_complete && seconds > 0) {
    if (_life.expired() || _stopped) return;
    // Keep the target alive through the callbacks, when it is shared-owned.
    auto keep = _target->weak_from_this().lock();
    double rest = _total - _current;
    // Time beyond the end of this run goes to the next. With 0.9 s of a 1 s run done, a 0.3 s step
    // carries 0.2 s, which first counts against the repeat delay.
    double carry = seconds > rest ? seconds - rest : 0;
    _current += seconds;
    seconds = 0;
    if (_current < -kEpsilon) return;  // still waiting out the delay
    if (_current < 0) _current = 0;
    if (!_started) {
      begin();
      if (_onStart) _onStart();
      if (_life.expired() || _complete || _stopped) return;
    }
    bool ends = _current >= _total - kEpsilon;
    // Makes the ratio exactly 1, so apply() writes the end value itself.
    if (ends) _current = _total;
    apply(_total > 0 ? static_cast<float>(_current / _total) : 1.0f);
    if (_onUpdate) _onUpdate();
    if (_life.expired() || _stopped) return;  // cancelled or disposed by the callback
    if (!ends || _complete) continue;
    if (_repeatCount == 0 || _repeatCount > 1) {
      // Counts down to 1, the last run; 0 is left alone and so repeats forever.
      if (_repeatCount > 1) --_repeatCount;
      if (_reverse) _reversed = !_reversed;
      _current = -_repeatDelay;
      if (_onRepeat) _onRepeat();
      // A zero-length run repeating forever would never use up the time: one run per advance.
      seconds = (_total > 0 || _repeatDelay > 0) ? carry : 0;
    } else {
      _complete = true;
      auto done = std::move(_onComplete);
      if (_juggler) _juggler->remove(this);
      if (done) done();
    }
  }
}

}  // namespace rt
