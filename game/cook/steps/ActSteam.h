#pragma once
// The steamer step (scene 5, cake 3 only): the player lights the circular burner with the fire
// button, drags a sweet potato into the pot, and the lid drops on with steam rising. No prompt, no
// bar; its sounds go straight to the sound manager, so the controller's stopSound leaves them be.
// The gas range is the controller's, lent once; the pictures are built when the step is first added
// to a parent.

#include <memory>
#include <string>

#include "game/cook/CookScene.h"
#include "game/cook/tool/DragMat.h"

namespace rt {
class Button;
class Event;
class Image;
}  // namespace rt

namespace game {

class FogAni;
class GasRangeObj;

class ActSteam : public CookScene {
 public:
  static constexpr float POT_X = 240, POT_Y = 475;
  static constexpr float MAT_X = 400, MAT_Y = 340;
  static constexpr float HINT_X = 320, HINT_Y = 380, HINT_TURN = 160;
  static constexpr float FIRE_X = 420, FIRE_Y = 400;
  static constexpr double CLEAR_DELAY = 0.5;

  explicit ActSteam(CookObj& cookObj);

  void setGasRangeObj(GasRangeObj* range) { _gas = range; }
  /// Starts the step; the argument is not read.
  void init(int arg = 0) override;
  void destroy() override;
  /// The fire button's tap, and the drop of the sweet potato (0 in the pot, 1 beside it).
  void act(int code = 0, double value = 0) override;
  std::string sceneName() const override { return "ActSteam"; }

  // Null until built.
  const std::shared_ptr<rt::Image>& pot() const { return _pot; }
  const std::shared_ptr<rt::Image>& potato() const { return _potato; }
  const std::shared_ptr<rt::Image>& lid() const { return _lid; }
  const std::shared_ptr<rt::Image>& mat() const { return _mat; }
  const std::shared_ptr<rt::Button>& fireBtn() const { return _fireBtn; }
  const std::shared_ptr<FogAni>& fog() const { return _fog; }

 private:
  void build() override;
  void onAct() override;
  // The steamer hands over sooner than the other steps.
  double clearDelay() const override { return CLEAR_DELAY; }
  void onFire(rt::Event& e);
  void release(rt::Point at);

  GasRangeObj* _gas = nullptr;
  std::shared_ptr<rt::Image> _pot, _potato, _lid, _mat;
  std::shared_ptr<rt::Button> _fireBtn;
  std::shared_ptr<FogAni> _fog;
  DragMat _drag;
};

}  // namespace game
