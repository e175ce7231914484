#pragma once
// The fever gauge of the eating screen. It counts the foods towards a fever (12 steps, frame 0 of its
// bar) and then drains through the fever (as many steps as the fever value, full, frame 1). Builds
// its children when added to the stage.

#include <memory>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace game {

class ProgressFObj : public rt::Sprite {
 public:
  ProgressFObj();

  /// `steps` steps; counting: empty in the normal colour; `fever`: full in the fever colour.
  void init(int steps, bool fever = false);
  /// Filled = `value` cut to a whole number; 0 or below shows an empty gauge.
  void setProgress(double value);
  void progress(double increment);
  void destroy();

  int steps() const { return _tScore; }
  int filled() const { return _cScore; }
  bool feverColour() const { return _bar && _bar->currentFrame() == 1; }
  float barX() const { return _bar ? _bar->x : 0; }
  float barWidth() const { return _bar ? _bar->width() : 0; }

 private:
  void build() override;

  int _tScore = 1;
  int _cScore = 0;
  std::shared_ptr<rt::Image> _back;
  std::shared_ptr<rt::Sprite> _maskBox;
  std::shared_ptr<rt::MovieClip> _bar;
};

}  // namespace game
