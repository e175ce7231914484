#pragma once
// A squeeze container of sauce or syrup (tube, bottle, pot or vinegar bottle) shaken upside down over
// the cake; type, colour and picture are chosen apart by the step.

#include <array>
#include <string>

#include "game/cook/material/ShakeObj.h"

namespace game {

class SauceObj : public ShakeObj {
 public:
  static constexpr int TYPE_TUBE = 0;
  static constexpr int TYPE_BOTTLE = 1;
  static constexpr int TYPE_POT = 2;
  static constexpr int TYPE_VINEGAR = 3;

  static constexpr int COLOR_RED = 0;
  static constexpr int COLOR_WHITE = 1;
  static constexpr int COLOR_YELLOW = 2;
  static constexpr int COLOR_BROWN = 3;
  static constexpr int COLOR_CARAMEL = 4;
  static constexpr int COLOR_PURPLE = 5;
  static constexpr int COLOR_PINK = 6;
  static constexpr int COLOR_BLUE = 7;
  static constexpr int COLOR_ICE = 8;
  static constexpr int COLOR_GREEN = 9;

  /// Where a drop leaves each container type, from the body's position.
  static constexpr std::array<rt::Point, 4> ORIGINS{{{-5, 140}, {0, 145}, {0, 135}, {5, 80}}};
  static const std::array<rt::ParticleColor, 10> COLOURS;

  /// `type` and `colour` out of range trace and take the tube and red; `textureName` is the body's
  /// picture without its frame number.
  SauceObj(int type, int colour, std::string textureName, MaterialCallBack callBack);

  int type() const { return _type; }
  int colorIndex() const { return _color; }
  const std::string& textureName() const { return _tName; }

 private:
  std::shared_ptr<rt::Texture> bodyTexture() const override;
  MatStream makeStream() const override;
  rt::ParticleColor colour() const override { return COLOURS[static_cast<size_t>(_color)]; }
  rt::Point dropOffset() const override { return ORIGINS[static_cast<size_t>(_type)]; }
  const char* soundBefore() const override { return "SOUND_SAUCE_DROP"; }

  int _type, _color;
  std::string _tName;
};

}  // namespace game
