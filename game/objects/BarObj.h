#pragma once
// The fill bar of the level, collection and series-games popups: a back picture, a fill shown from
// its left edge up to a fraction of its width, and a current and a maximum number (NumObj, style
// PWM, 4 places, leading zeros hidden).
//
// The pictures and numbers are built when the bar is first added to the stage; the fraction and the
// numbers set before that are kept and shown then. Back and fill take no touches.

#include <memory>

#include "game/objects/NumObj.h"
#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace game {

class BarObj : public rt::Sprite {
 public:
  BarObj();

  /// Shows the fill from its left edge to `fraction` of its width. Below 0 shows none, above 1 the
  /// whole fill (the fill never shows from the other side).
  void progress(double fraction);
  /// The current number.
  void setHNum(int value);
  /// The maximum number.
  void setHMaxNum(int value);

  double fraction() const { return _fraction; }
  /// Null until built.
  const std::shared_ptr<rt::Image>& back() const { return _back; }
  const std::shared_ptr<rt::Image>& fill() const { return _fill; }
  /// The clipped container holding the fill.
  const std::shared_ptr<rt::Sprite>& fillBox() const { return _fillBox; }
  const std::shared_ptr<NumObj>& hNum() const { return _hNum; }
  const std::shared_ptr<NumObj>& hMaxNum() const { return _hMaxNum; }

 private:
  void build() override;
  void showFraction();

  double _fraction = 0;
  int _h = 0, _hMax = 0;
  std::shared_ptr<rt::Image> _back, _fill;
  std::shared_ptr<rt::Sprite> _fillBox;
  std::shared_ptr<NumObj> _hNum, _hMaxNum;
};

}  // namespace game
