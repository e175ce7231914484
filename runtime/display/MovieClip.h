#pragma once

#include <memory>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/display/Image.h"

namespace rt {

/// A frame-by-frame clip. Add it to a juggler to play it; the size is the first frame's.
/// Sends Event::COMPLETE when a non-looping run shows its last frame to the end.
class MovieClip : public Image, public Animatable {
 public:
  /// `frames` must not be empty. `fps` > 0.
  explicit MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps = 12);

  int numFrames() const { return static_cast<int>(_frames.size()); }
  /// 0-based frame shown now.
  int currentFrame() const { return _current; }
  /// Shows `frame` (clamped) at once, playing or not; playback continues from there.
  void setCurrentFrame(int frame);
  float fps() const { return _fps; }
  void setFps(float fps);
  bool loop = true;

  /// Plays on from the current frame; a non-looping clip that has run to its end starts again.
  void play();
  /// Pauses where it is.
  void pause() { _playing = false; }
  /// Pauses and goes back to the first frame.
  void stop();
  bool isPlaying() const { return _playing; }
  /// Whether a non-looping run has reached its end.
  bool isComplete() const { return !loop && _time >= totalTime(); }
  /// Seconds of one run.
  double totalTime() const { return numFrames() / static_cast<double>(_fps); }
  const std::vector<std::shared_ptr<Texture>>& frames() const { return _frames; }

  void advanceTime(double seconds) override;
  /// Adds "currentFrame" (truncated to a frame index when set).
  std::optional<FloatProperty> findProperty(std::string_view name) override;

 private:
  std::vector<std::shared_ptr<Texture>> _frames;
  float _fps;
  int _current = 0;
  double _time = 0;  // seconds into the run
  bool _playing = true;
};

}  // namespace rt
