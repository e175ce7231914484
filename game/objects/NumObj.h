#pragma once
// A number drawn from digit pictures (one frame clip per place, place 0 the units) in one of 13
// styles: the atlas family, the digit strip and how many pixels neighbouring digits overlap.
// Hidden leading zeros close the remaining digits up towards the alignment.
//
// Built at once (it need not be on the stage). The shown number is also the tweenable float
// property "num" (whole: the fraction is dropped), so a counter can run up to a new total with
// Juggler::tween. Negative numbers show as 0; `num()` still reads back what was set. A strip the
// catalogue lacks leaves the places empty (nothing drawn, nothing thrown).

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/Assets.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

class NumObj : public rt::Sprite {
 public:
  static constexpr int WM = 0;
  static constexpr int JYM = 1;
  static constexpr int PYM = 2;
  static constexpr int PYB = 3;
  static constexpr int PVM = 4;
  static constexpr int PWM = 5;
  static constexpr int IWB = 6;
  static constexpr int IRB = 7;
  static constexpr int PYS = 8;
  static constexpr int EYS = 9;
  static constexpr int EWS = 10;
  static constexpr int FYB = 11;
  static constexpr int PYM2 = 12;

  static constexpr int LEFT = 0;
  static constexpr int CENTER = 1;
  static constexpr int RIGNT = 2;

  /// Where a style draws from.
  struct Style {
    std::shared_ptr<rt::TextureAtlas> (*family)();  // an atlas getter of Assets
    std::string_view strip;                         // region prefix of the ten digits
    int overlap;                                    // px that neighbouring digits overlap
  };
  static constexpr std::array<Style, 13> STYLES{{
      {&Assets::getAtlas, "numObjWM", 4},
      {&Assets::getZelu, "numObjYM", 3},
      {&Assets::getPopup, "numObjYM", 2},
      {&Assets::getPopup, "numObjYB", 2},
      {&Assets::getPopup, "numObjVM", 2},
      {&Assets::getPopup, "numObjWM", 2},
      {&Assets::getAtlas, "numObjWB", 11},
      {&Assets::getAtlas, "numObjRB", 11},
      {&Assets::getPopup, "numObjYS", 2},
      {&Assets::getAtlasEat, "numObjYS", 2},
      {&Assets::getAtlasEat, "numObjWSS", 2},
      {&Assets::getAtlas, "numObjYB", 3},
      {&Assets::getPopup2, "numObjYM", 2},
  }};

  /// `digits` >= 1 places (smaller is taken as 1); `style` outside 0-12 is taken as `WM`.
  explicit NumObj(int digits, int style = WM, bool showLeadingZeros = true, int alignment = RIGNT);

  int num() const { return _num; }
  void num(int value);
  /// Runs the shown number up (or down) to `value` over `seconds` through the "num" property on the
  /// app's juggler, ending exactly on `value` (a float carries whole numbers exactly only up to 2^24).
  /// A new count takes the number over from a running one. Returns the tween's id.
  rt::JuggleId countTo(int value, double seconds, rt::Transition transition = rt::Transitions::linear);
  /// Shows 0.
  void init() { num(0); }
  /// Removes and frees the digit clips, then the container.
  void dispose() override;

  int digits() const { return _digits; }
  int style() const { return _style; }
  /// Digit picture width less the style's overlap.
  float step() const { return _step; }
  /// The clip of place `k` (0: units); null when out of range or disposed.
  std::shared_ptr<rt::MovieClip> place(int k) const;
  /// The digits on show in `space` (null: the stage): hidden leading zeros take no room, unlike in
  /// getBounds.
  rt::Rect shownBounds(const rt::DisplayObject* space) const;

 private:
  void redraw();

  int _digits;
  int _style;
  bool _showLeadingZeros;
  int _alignment;
  float _step = 0;
  int _num = 0;
  std::vector<std::shared_ptr<rt::MovieClip>> _clips;  // index = place
};

}  // namespace game
