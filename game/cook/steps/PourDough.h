#pragma once
// The dough-pouring step (scene 6): the small bowl of what the mixing step made is tipped into the
// cake mould; the dough (the ice cream for cake 4) grows from the mould's middle with each report.
// No prompt shows. One sub-act, "bowl"; the pouring bowl reports to act().

#include <memory>
#include <string>

#include "game/cook/CookScene.h"

namespace rt {
class Image;
class MovieClip;
}  // namespace rt

namespace game {

class LiquidObj;

class PourDough : public CookScene {
 public:
  static constexpr float MOULD_X = 240, MOULD_Y = 530, MOULD_SCALE = 10.f / 7;
  static constexpr float FRONT_DY = 22;
  static constexpr float BOWL_X = 385, BOWL_Y = 390, BOWL_SCALE = 1.2f;
  static constexpr int ICE_CAKE = 4;
  static constexpr double NEXT_DELAY = 0.5;

  /// The mould's back and front frame of a cake (cake 4: 1).
  static int mouldFrame(int cake);
  /// The dough clip's frame of a cake (its baked look is the next frame).
  static int doughFrame(int cake);

  explicit PourDough(CookObj& cookObj);

  void init(int cake) override;
  void destroy() override;
  /// Code 0: the fraction poured, which scales the dough (or the ice cream); any other code: done.
  void act(int code, double value) override;
  std::string sceneName() const override { return "PourDough"; }

  int cake() const { return _cake; }
  /// Null until the scene is first added to a parent.
  const std::shared_ptr<rt::Sprite>& mould() const { return _mould; }
  const std::shared_ptr<rt::MovieClip>& back() const { return _back; }
  const std::shared_ptr<rt::MovieClip>& dough() const { return _dough; }
  const std::shared_ptr<rt::Image>& iceCream() const { return _ice; }
  const std::shared_ptr<rt::MovieClip>& front() const { return _front; }
  const std::shared_ptr<LiquidObj>& bowl() const { return _bowl; }

 private:
  void build() override;
  void onAct() override;

  int _cake = 0;
  std::shared_ptr<rt::Sprite> _mould;
  std::shared_ptr<rt::MovieClip> _back, _dough, _front;
  std::shared_ptr<rt::Image> _ice;
  std::shared_ptr<LiquidObj> _bowl;
};

}  // namespace game
