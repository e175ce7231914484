#pragma once
// The remaining-food gauge of the eating screen: the food's name, its points left as a number and a
// bar that shrinks from the right as the food is eaten (slid left inside a mask of its own outline).
// Builds its children when added to the stage.

#include <memory>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace game {

class CustomNumObj;

class ProgressEObj : public rt::Sprite {
 public:
  ProgressEObj();

  /// A new food: `menu` names it, `points` is full and left.
  void init(int menu, int points);
  /// Points left = `value`, raised to 0 when below.
  void setProgress(int value);
  /// Points left less `bite`.
  void progress(int bite);
  void destroy();

  int total() const { return _tScore; }
  int left() const { return _cScore; }
  /// The bar's offset: 0 full, minus its width empty.
  float barX() const { return _bar ? _bar->x : 0; }
  float barWidth() const { return _bar ? _bar->width() : 0; }
  const std::shared_ptr<CustomNumObj>& counter() const { return _num; }
  const std::shared_ptr<rt::MovieClip>& nameClip() const { return _name; }

 private:
  void build() override;

  int _tScore = 0;
  int _cScore = 0;
  std::shared_ptr<rt::Image> _back, _bar, _gloss;
  std::shared_ptr<rt::Sprite> _maskBox;
  std::shared_ptr<CustomNumObj> _num;
  std::shared_ptr<rt::MovieClip> _name;
};

}  // namespace game
