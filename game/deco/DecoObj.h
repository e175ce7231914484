#pragma once
// The decorated dish: the dish picture (a frame per dish) and above it the layer of pictures placed
// from the palette. A placed picture is moved by finger and thrown away by letting go of it over the
// bin; it is clamped to x 0..480, y 300..650. Nothing here is saved: the placed pictures live only
// while the decoration screen shows.
//
// Made by the decoration screen with the screen (which outlives it); builds the dish and the empty
// layer when first added to the stage, hidden.

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Image;
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace game {

class InDeco;

class DecoObj : public rt::Sprite {
 public:
  static constexpr float DISH_X = 240, DISH_Y = 565;
  /// New pictures land at a random point of this area.
  static constexpr float DROP_X = 220, DROP_Y = 420, DROP_W = 40, DROP_H = 30;
  static constexpr float MIN_X = 0, MAX_X = 480, MIN_Y = 300, MAX_Y = 650;
  static constexpr float OVER_BIN_ALPHA = 0.7f;

  explicit DecoObj(InDeco& screen);

  /// Shown; takes the screen's table and bin, shows the chosen table and dish; nothing placed.
  void init();
  /// Hidden; the placed pictures go.
  void destroy();
  /// MAT: a new topping picture `frm`; DECO: cate 0 the table, 1 the dish, else a new ornament `frm`.
  void setDeco(int type, int cate, int frm);

  const std::shared_ptr<rt::MovieClip>& dish() const { return _dish; }
  const std::shared_ptr<rt::Sprite>& layer() const { return _layer; }

 private:
  void build() override;
  void place(const std::string& pictureName);
  void onPicture(rt::TouchEvent& e);

  InDeco& _screen;
  std::shared_ptr<rt::MovieClip> _dish;
  std::shared_ptr<rt::Sprite> _layer;
  rt::MovieClip* _table = nullptr;
  rt::Image* _bin = nullptr;
};

}  // namespace game
