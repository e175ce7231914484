#pragma once
// A number drawn with any ten digit pictures (digit 0 first): one frame clip per digit inside an
// inner container, the highest digit at x 0 and the ones digit rightmost, no gap or overlap. With
// leading zeros hidden the ones digit always shows, a higher digit only once the number reaches it,
// and the inner container shifts so what shows is centred or packed left.
//
// Nothing is drawn until it is first added to the stage; a number set before is shown then. `num()`
// reads back exactly the number set (a negative one shows as 0). The number is also the tweenable
// float property "num" (whole: the fraction is dropped).

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Texture.h"

namespace game {

class CustomNumObj : public rt::Sprite {
 public:
  static inline const std::string ALIGN_RIGHT = "right";
  static inline const std::string ALIGN_CENTER = "center";
  static inline const std::string ALIGN_LEFT = "left";

  /// `digits` >= 1 (smaller is taken as 1). `textures` are the pictures of 0 to 9; fewer leave the
  /// missing digits on the last picture given, none draws nothing.
  CustomNumObj(int digits, std::vector<std::shared_ptr<rt::Texture>> textures, bool showLeadingZeros = false,
               std::string alignment = ALIGN_RIGHT);

  int num() const { return _num; }
  void num(int value);
  /// Value 0 and redraw.
  void init() { num(0); }
  /// Removes and disposes the digit clips and their container; the display stays usable as empty.
  void destroy();

  /// Null until built or after destroy.
  const std::shared_ptr<rt::Sprite>& inner() const { return _inner; }
  /// The clip of digit `k` (0: ones); null when out of range or not built.
  std::shared_ptr<rt::MovieClip> digit(int k) const;
  /// A digit picture's width (0 until built).
  float digitWidth() const { return _w; }

 private:
  void build() override;
  void redraw();

  int _digits;
  std::vector<std::shared_ptr<rt::Texture>> _textures;
  bool _showLeadingZeros;
  std::string _alignment;
  int _num = 0;
  float _w = 0;
  std::shared_ptr<rt::Sprite> _inner;
  std::vector<std::shared_ptr<rt::MovieClip>> _clips;  // index = digit
};

}  // namespace game
