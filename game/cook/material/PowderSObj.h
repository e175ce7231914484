#pragma once
// A shaker of a dry topping (sugar, salt, baking powder, pepper, parsley, cheese, sesame, candy),
// shaken upside down over the bowl or the dish.

#include <array>

#include "game/cook/material/ShakeObj.h"

namespace game {

class PowderSObj : public ShakeObj {
 public:
  static constexpr int SUGAR = 0;
  static constexpr int SALT = 1;
  static constexpr int BAKING = 2;
  static constexpr int PEPPER = 3;
  static constexpr int PARSLEY = 4;
  static constexpr int CHEESE = 5;
  static constexpr int SESAME = 6;
  static constexpr int CANDY = 7;

  struct Kind {
    const char* name;  // the body is this name followed by "0000"
    const char* config;
    const char* texture;
    rt::Point origin;  // where the grains leave, from the body's position
    rt::ParticleColor colour;
  };
  /// The white grains (sugar, salt, baking powder, pepper) are opaque white: drawn with alpha 0
  /// they would be invisible, and the player would shake with nothing to see.
  static const std::array<Kind, 8> KINDS;

  /// `kind` out of range traces and is sugar.
  PowderSObj(int kind, MaterialCallBack callBack);

  int kindIndex() const { return _tIdx; }
  bool hardware() const { return _hardware; }

 private:
  std::shared_ptr<rt::Texture> bodyTexture() const override;
  MatStream makeStream() const override;
  rt::ParticleColor colour() const override { return KINDS[static_cast<size_t>(_tIdx)].colour; }
  rt::Point dropOffset() const override { return KINDS[static_cast<size_t>(_tIdx)].origin; }
  const char* soundAfter() const override { return "SOUND_POWDER_DROP"; }

  int _tIdx;
  bool _hardware;
};

}  // namespace game
