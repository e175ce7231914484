#pragma once
// The decorating steps of the cake on its plate:
// - DecoCake (scene 12): each cake's own sequence of a syrup tube, a sieve of powder, pieces dragged
//   onto the cake and cream dollops placed by taps, each revealing the next pieces of the cake's
//   topping group, then the candle chooser, whose one or two digits go into the controller's candle
//   list and onto the cake.
// - DecoCake2 (scene 13): the topping figure chosen in the topping menu dragged onto the cake.
// The cake object is the controller's, lent once; the steps only tell it what to show.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/cook/CookScene.h"
#include "game/cook/tool/DragMat.h"

namespace rt {
class Event;
class Image;
class MovieClip;
class Quad;
class Sprite;
}  // namespace rt

namespace game {

class CustomAni;
class FoodObj;
class SauceObj;
class SieveObj;

class DecoCake : public CookScene {
 public:
  static constexpr int PIECES = 16, DIGITS = 10;
  static constexpr float MAT_X = 400, MAT_Y = 380;
  static constexpr float HINT_X = 340, HINT_Y = 430, HINT_TURN = 145;
  static constexpr float OK_X = 421, OK_Y = 652;

  /// One cake's decoration: its sub-acts (before "candle"), the pieces dragged, the dollops of each
  /// cream sub-act.
  struct Recipe {
    std::vector<std::string> acts;
    std::vector<int> mats;
    std::vector<int> creams;
  };
  static const Recipe& recipeOf(int cake);
  /// The centre of the digit button `digit`.
  static rt::Point digitPlace(int digit);

  explicit DecoCake(CookObj& cookObj);
  ~DecoCake() override;

  void setFoodObj(FoodObj* food) { _foodObj = food; }
  /// Starts the step for cake 0-5.
  void init(int cake = 0) override;
  void destroy() override;
  /// The tube's and the sieve's reports, a drop (0 on the cake, 1 beside it), a dollop counted (1),
  /// and during "candle" the digit touched.
  void act(int code = 0, double value = 0) override;
  std::string sceneName() const override { return "DecoCake"; }

  int idx() const { return _idx; }
  int type() const { return _type; }
  // Null until built.
  const std::shared_ptr<rt::Image>& mat(int n) const { return _vMat[static_cast<size_t>(n)]; }
  const std::shared_ptr<rt::Sprite>& digitBtn(int d) const { return _vBtn[static_cast<size_t>(d)]; }
  const std::shared_ptr<rt::MovieClip>& digitBg(int d) const { return _vBg[static_cast<size_t>(d)]; }
  const std::shared_ptr<rt::Sprite>& okBtn() const { return _okSp; }
  const std::shared_ptr<rt::Image>& okChk() const { return _okChk; }
  const std::shared_ptr<rt::Quad>& touchArea() const { return _touchArea; }
  const std::shared_ptr<SauceObj>& syrup() const { return _syrup; }
  const std::shared_ptr<SieveObj>& sieve() const { return _sieve; }
  const std::shared_ptr<CustomAni>& creamAni(int n) const { return _creamAni[static_cast<size_t>(n)]; }

 private:
  void build() override;
  void onAct() override;
  void armMat();
  void armCream();
  void armCandle();
  void dropMat(int code);
  void onTap(rt::Event& e);
  void onDigit(rt::Event& e);
  void onOk(rt::Event& e);
  void chooseDigit(int d);
  void pressOk();
  void listenTap(bool on);
  void listenOk(bool on);
  void squash(rt::DisplayObject& obj);
  bool onCake(rt::Point stagePoint) const;

  FoodObj* _foodObj = nullptr;
  int _type = 0;
  int _idx = 0;
  std::vector<int> _matArr;
  int _matIdx = 0;
  std::shared_ptr<rt::Image> _curMat;
  std::vector<int> _creamArr;
  int _creamIdx = 0;
  int _creamTotal = 0;
  int _creamCnt = 0;
  std::shared_ptr<rt::Quad> _touchArea;
  std::array<std::shared_ptr<rt::Image>, PIECES> _vMat;
  std::array<std::shared_ptr<rt::Sprite>, DIGITS> _vBtn;
  std::array<std::shared_ptr<rt::MovieClip>, DIGITS> _vBg;
  std::shared_ptr<rt::Sprite> _okSp;
  std::shared_ptr<rt::Image> _okChk;
  std::shared_ptr<SieveObj> _sieve;
  std::shared_ptr<SauceObj> _syrup;
  std::array<std::shared_ptr<CustomAni>, 3> _creamAni;
  DragMat _drag;
};

class DecoCake2 : public CookScene {
 public:
  static constexpr float MAT_X = 400, MAT_Y = 380;
  static constexpr float HINT_X = 340, HINT_Y = 430, HINT_TURN = 145;

  explicit DecoCake2(CookObj& cookObj);

  void setFoodObj(FoodObj* food) { _foodObj = food; }
  /// Starts the step with topping 0-5.
  void init(int topping = 0) override;
  void destroy() override;
  /// The figure dropped: 0 on the cake, 1 beside it.
  void act(int code = 0, double value = 0) override;
  std::string sceneName() const override { return "DecoCake2"; }

  const std::shared_ptr<rt::MovieClip>& figure() const { return _deco; }

 private:
  void build() override;
  void onAct() override;

  FoodObj* _foodObj = nullptr;
  std::shared_ptr<rt::MovieClip> _deco;
  DragMat _drag;
};

}  // namespace game
