#pragma once
// The chocolate-pan step (scene 4, cakes 1 and 4): the player lights the burner with the fire
// button, tips the chocolate into the bowl in the pan and stirs it with the paddle until it has
// melted. The gas range and the pan are lent by the controller. act() takes the fire button's tap,
// the chocolate's report and the counted stirs, by the sub-act running.

#include <memory>
#include <string>

#include "game/cook/CookScene.h"
#include "game/cook/tool/StirDrag.h"

namespace rt {
class Button;
class Image;
class TouchEvent;
}  // namespace rt

namespace game {

class ChocoObj;
class GasRangeObj;
class PanObj;

class ActPan : public CookScene {
 public:
  static constexpr int STIR_TOTAL = 150;
  static constexpr float FIRE_X = 420, FIRE_Y = 400;
  static constexpr float CHOCO_X = 367, CHOCO_Y = 375;
  static constexpr float PADDLE_X = 360, PADDLE_Y = 320;
  static constexpr float SLIDE_DX = 300;
  static constexpr double HANDLE_DELAY = 0.3;
  static constexpr double FIRE_NEXT = 1.0;
  static constexpr double NEXT_DELAY = 0.5;

  /// The chocolate's look by cake: 4 for cake 4, 0 otherwise.
  static int variantOf(int cake) { return cake == 4 ? 4 : 0; }
  static std::string bubbleText(const std::string& lang);

  explicit ActPan(CookObj& cookObj);

  void setGasRangeObj(GasRangeObj* range) { _range = range; }
  void setPanObj(PanObj* pan) { _pan = pan; }
  void init(int cake) override;
  void destroy() override;
  void act(int code, double value) override;
  std::string sceneName() const override { return "ActPan"; }

  int cake() const { return _cake; }
  int stirCount() const { return _stir.count(); }
  const TurnCounter& turn() const { return _stir.turn(); }
  GasRangeObj* gasRange() const { return _range; }
  PanObj* pan() const { return _pan; }
  /// Null until the scene is first added to a parent.
  const std::shared_ptr<rt::Button>& fireBtn() const { return _fireBtn; }
  const std::shared_ptr<ChocoObj>& choco() const { return _choco; }
  const std::shared_ptr<rt::Image>& paddle() const { return _paddle; }

 private:
  void build() override;
  void onAct() override;
  void onFire(rt::Event& e);
  bool onPan(rt::Point sceneLocal) const;

  GasRangeObj* _range = nullptr;
  PanObj* _pan = nullptr;
  int _cake = 0;
  StirDrag _stir;
  std::shared_ptr<rt::Button> _fireBtn;
  std::shared_ptr<ChocoObj> _choco;
  std::shared_ptr<rt::Image> _paddle;
};

}  // namespace game
