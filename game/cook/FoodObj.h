#pragma once
// The finished cake on its plate, from the decoration step until the customer eats it: the plate,
// the body of the chosen cake, one group of topping pieces per cake, up to two number candles and
// the topping figure. It decides nothing: its callers say what to show. No picture takes touches.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
class Image;
class MovieClip;
}  // namespace rt

namespace game {

class CookObj;

class FoodObj : public rt::Sprite {
 public:
  static constexpr int GROUPS = 6;
  static constexpr float DISH_X = 240, DISH_Y = 585;
  static constexpr float CAKE_X = 240, CAKE_Y = 500;
  static constexpr float DECO_X = 290, DECO_Y = 430, DECO_Y_HIGH = 355;
  static constexpr float CANDLE_Y = 350, CANDLE_Y_HIGH = 295;

  explicit FoodObj(CookObj* cookObj);
  ~FoodObj() override;

  /// Shows the plate and the body of `cake`; hides every piece, both candles and the figure.
  void init(int cake = 0);
  /// "alpha", "alpha2", "scale", "deco", "dish" or any other kind (drops a piece in).
  void act(const std::string& kind, int group, int index = 0, double value = 0);
  /// One or two candle digits.
  void setCandle(const std::vector<int>& digits);
  /// The place of a piece; the same point object every call.
  const rt::Point& getPos(int group, int index);
  /// Hides the whole object.
  void destroy();
  /// Whether `stagePoint` lies within the rectangle of any picture of the object, shown or hidden
  /// (plate, cake body, pieces, candles, figure): the drop target of the decorating steps.
  bool covers(rt::Point stagePoint) const;

  /// Pieces per group, and the picture number of each piece.
  static int pieceCount(int group);
  static int pictureOf(int group, int index);
  static rt::Point placeOf(int group, int index);

  // Read back by the scenes and tests; null before the object is added.
  const std::shared_ptr<rt::Image>& dish() const { return _dish; }
  const std::shared_ptr<rt::MovieClip>& cake() const { return _cake; }
  const std::shared_ptr<rt::MovieClip>& candle(int i) const { return _candles[static_cast<size_t>(i)]; }
  const std::shared_ptr<rt::MovieClip>& figure() const { return _deco; }
  std::shared_ptr<rt::Image> piece(int group, int index) const;

 private:
  void build() override;
  void dropIn(rt::DisplayObject& obj, float restY);

  CookObj* _cookObj;
  std::shared_ptr<rt::Image> _dish;
  std::shared_ptr<rt::MovieClip> _cake;
  std::array<std::shared_ptr<rt::Sprite>, GROUPS> _groupSp;
  std::array<std::vector<std::shared_ptr<rt::Image>>, GROUPS> _pieces;
  std::array<std::shared_ptr<rt::MovieClip>, 2> _candles;
  std::shared_ptr<rt::MovieClip> _deco;
  rt::Point _pos;
};

}  // namespace game
