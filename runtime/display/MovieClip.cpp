/*
 * Turns elapsed seconds into a frame index and shows that frame through Image::setTexture. _time
 * and _current describe one position: setting the frame or the rate recomputes the time from the
 * frame, while advanceTime derives the frame from the time.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace rt {

// The base is initialised before _frames, so the first texture is copied before the vector is
// moved from.
MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()),
      _frames(std::move(frames)),
      _fps(fps > 0 ? fps : 12) {}

void MovieClip::setCurrentFrame(int frame) {
  if (_frames.empty()) return;
  _current = std::clamp(frame, 0, numFrames() - 1);
  _time = _current / static_cast<double>(_fps);
  setTexture(_frames[_current]);
}

void MovieClip::setFps(float fps) {
  if (fps <= 0) return;
  _fps = fps;
  // Keeps the shown frame: frame 6 is at 0.5 s with 12 fps and at 0.25 s with 24.
  _time = _current / static_cast<double>(_fps);
}

void MovieClip::play() {
  if (isComplete()) setCurrentFrame(0);
  _playing = true;
}

void MovieClip::stop() {
  _playing = false;
  setCurrentFrame(0);
}

void MovieClip::advanceTime(double seconds) {
  if (!_playing || _frames.empty() || seconds <= 0) return;
  double total = totalTime();
  // A finished run stops here, so later calls do not send COMPLETE again.
  if (!loop && _time >= total) return;
  _time += seconds;
  bool finished = false;
  if (loop) {
    _time = std::fmod(_time, total);
  } else if (_time >= total) {
    // At exactly total the frame formula gives numFrames(), one past the last, hence the min
    // below.
    _time = total;
    finished = true;
  }
  // A small epsilon so that n steps of 1 / fps land on frame n despite rounding.
  int frame = std::min(numFrames() - 1, static_cast<int>(std::floor(_time * _fps + 1e-6)));
  if (frame != _current) {
    _current = frame;
    setTexture(_frames[_current]);
  }
  if (finished) dispatchEventWith(Event::COMPLETE);
}

std::optional<FloatProperty> MovieClip::findProperty(std::string_view property) {
  if (property == "currentFrame") {
    return FloatProperty{[this] { return static_cast<float>(currentFrame()); },
                         [this](float v) { setCurrentFrame(static_cast<int>(v)); }};
  }
  return Image::findProperty(property);
}

}  // namespace rt
