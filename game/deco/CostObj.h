#pragma once
// The price label under a palette icon: a plate centred on the label's origin and a 3-digit number
// (leading zeros hidden, aligned right) 10 px right of the plate's centre. The price an icon charges
// is the number this label holds, so the charge always equals the price shown.
//
// Builds its pictures when first added to the stage; hidden until init.

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"

namespace rt {
class Image;
}

namespace game {

class CustomNumObj;

class CostObj : public rt::Sprite {
 public:
  static constexpr int DIGITS = 3;
  static constexpr float NUM_X = 10;

  /// `plate`: the plate picture; `digits`: the ten digit pictures, 0 first.
  CostObj(std::shared_ptr<rt::Texture> plate, std::vector<std::shared_ptr<rt::Texture>> digits);

  /// Shows the label with `n`.
  void init(int n);
  int num() const { return _num; }
  void num(int n);
  /// Hides the label and lets go of its pictures.
  void destroy();

 private:
  void build() override;

  std::shared_ptr<rt::Texture> _plateTexture;
  std::vector<std::shared_ptr<rt::Texture>> _digitTextures;
  std::shared_ptr<rt::Image> _plate;
  std::shared_ptr<CustomNumObj> _numObj;
  int _num = 0;
};

}  // namespace game
