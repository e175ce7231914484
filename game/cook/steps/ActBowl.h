#pragma once
// The mixing-bowl step (scene 2): the ingredients of one bowl recipe go into the bowl one after
// another (poured, shaken, cut, cracked), then the player stirs with the whisk. Recipes: 0 the cake
// dough, 1 the ice cream, 2 the pink syrup stirred into it. The bowl is lent by the controller; the
// ingredients report to act(), which also takes the step's own egg drop and counted stirs.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/cook/CookScene.h"
#include "game/cook/tool/StirDrag.h"
#include "runtime/display/Geometry.h"

namespace rt {
class Image;
class TouchEvent;
}  // namespace rt

namespace game {

class BowlObj;
class ButterAni;
class EggAni;
class KettleObj;
class LiquidObj;
class PowderObj;
class PowderSObj;

class ActBowl : public CookScene {
 public:
  static constexpr int STIR_TOTAL = 200;
  static constexpr double NEXT_DELAY = 0.5;  // from a finished ingredient to the next sub-act
  static constexpr double HANDLE_DELAY = 0.3;
  static constexpr float SLIDE_DX = 300;
  static constexpr float SHAKER_X = 410, SHAKER_Y = 370;
  static constexpr float EGG_X = 410, EGG_Y = 370;
  static constexpr float HINT_X = 340, HINT_Y = 430, HINT_TURN = 145;
  static constexpr float WHISK_X = 350, WHISK_Y = 450;
  static constexpr std::array<rt::Point, 2> EGG_CRACK{{{240, 440}, {245, 380}}};

  struct Recipe {
    const char* ko;
    const char* en;
    const char* ja;
    int eggs;
    std::vector<const char*> acts;
  };
  /// The three recipes by number; another number is the dough.
  static const std::array<Recipe, 3> RECIPES;
  static const Recipe& recipe(int n);
  /// The prompt of recipe `n` in `lang` (empty for the syrup: no bubble).
  static std::string bubbleText(int n, const std::string& lang);

  explicit ActBowl(CookObj& cookObj);
  ~ActBowl() override;

  void setBowlObj(BowlObj* bowl) { _bowl = bowl; }
  void init(int recipe) override;
  void destroy() override;
  /// Reports of the current sub-act's ingredient; during a stirring, code is the stir count and
  /// value the sign of the counted move.
  void act(int code, double value) override;
  std::string sceneName() const override { return "ActBowl"; }

  /// Sub-acts armed since the last init (an egg armed twice counts twice).
  int armedActs() const { return _armed; }
  int stirCount() const { return _stir.count(); }
  int eggCount() const { return _eggCount; }
  int eggTotal() const { return _eggTotal; }
  const TurnCounter& turn() const { return _stir.turn(); }
  BowlObj* bowl() const { return _bowl; }

  /// Null until the scene is first added to a parent.
  const std::shared_ptr<PowderObj>& powder() const { return _powder; }
  const std::shared_ptr<LiquidObj>& milk() const { return _milk; }
  const std::shared_ptr<PowderSObj>& sugar() const { return _sugar; }
  const std::shared_ptr<PowderSObj>& baking() const { return _baking; }
  const std::shared_ptr<ButterAni>& butter() const { return _butter; }
  const std::shared_ptr<LiquidObj>& cream() const { return _cream; }
  const std::shared_ptr<KettleObj>& kettle() const { return _kettle; }
  const std::shared_ptr<EggAni>& egg() const { return _egg; }
  const std::shared_ptr<rt::Image>& whisk() const { return _whisk; }

 private:
  void build() override;
  void onAct() override;
  void armEgg();
  void armStir();
  void onEggTouch(rt::TouchEvent& e);
  void stirDone();
  bool onBowl(rt::Point sceneLocal) const;
  bool isStir() const;

  BowlObj* _bowl = nullptr;
  int _recipe = 0;
  int _armed = 0;
  int _eggCount = 0, _eggTotal = 1;
  StirDrag _stir;

  std::shared_ptr<PowderObj> _powder;
  std::shared_ptr<LiquidObj> _milk;
  std::shared_ptr<PowderSObj> _sugar;
  std::shared_ptr<PowderSObj> _baking;
  std::shared_ptr<ButterAni> _butter;
  std::shared_ptr<LiquidObj> _cream;
  std::shared_ptr<KettleObj> _kettle;
  std::shared_ptr<EggAni> _egg;
  std::shared_ptr<rt::Image> _whisk;
};

}  // namespace game
