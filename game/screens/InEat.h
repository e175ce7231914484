#pragma once
// The eating screen: the cakes made so far come one after another onto the plate in a shuffled
// rotation; taps (some critical) and the heroine's own bite every 1.5 s eat the food down, erasing
// bite marks from it; each finished food pays its gold in pickups, counts towards the eating ranking
// and brings the next. Every 12 foods finished outside a fever start a fever, during which every tap
// also pays one gold piece. The upgrade popup (made anew at every entry) sells the four upgrades; the
// ranking button opens the eating ranking.
//
// Everything is built at entry and disposed at leave; only the eaten count, the new-record flag, the
// upgrade levels (player state) and the half-eaten food (FoodMgr, memory only) outlive a visit. Every
// timed step is a delayed call owned by the screen, so leaving cancels all of them.

#include <array>
#include <memory>
#include <vector>

#include "game/screens/Screen.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/particles/ParticleSystem.h"

namespace rt {
class Event;
class TouchEvent;
}  // namespace rt

namespace game {

class CharAni;
class CustomNumObj;
class FeverStarAni;
class FeverTxtAni;
class PopUpgrade;
class ProgressEObj;
class ProgressFObj;
class TouchFoodObj;

class InEat : public Screen {
 public:
  static constexpr double FIRST_BITE = 3;
  static constexpr double SERVE_DELAY = 0.3;
  static constexpr double MOUTH_DELAY = 0.1;
  static constexpr double FEVER_STEP = 0.01;
  static constexpr int MARK_POOL = 10;
  static constexpr float GOLD_X = 240, GOLD_Y = 500;
  static constexpr int GOLD_PIECES = 5;

  explicit InEat(Game& game);
  ~InEat() override;

  void initialize() override;
  void disposeTemporarily() override;

  /// Reads the four upgrades into the powers; at entry and after each purchase.
  void updatePower();
  /// Shows `count` in the count bubble (scale 1 below 1000, 0.8 below 10000, else 0.6). Kept for the
  /// next entry when the screen is not on show.
  void showBubble(int count);
  int bubbleCount() const { return _bubble; }

  /// A bite of `points` (`critical` draws bigger marks). Ignored once the food is finished.
  void chkEat(int points, bool critical = false);

  // What tests and the host read back.
  int myPw() const { return _myPw; }
  double criticalChance() const { return criEatProb; }
  int zeluPw() const { return _zeluPw; }
  double feverValue() const { return feverMaxTime; }
  int foodGold() const { return plusFoodGold; }
  int foodPoints() const { return plusFoodHP; }
  const std::vector<int>& rotation() const { return _makeArr; }
  int foodIdx() const { return _idx; }
  int totalPoints() const { return _totalF; }
  int pointsLeft() const { return _curF; }
  int earnGold() const { return _earnGold; }
  int lipStep() const { return _lipStep; }
  bool feverOn() const { return _feverFlag; }
  int feverCount() const { return _feverCnt; }
  double feverLeft() const { return _feverTime; }
  bool tapsOn() const { return _touchOn; }
  /// Finished foods this visit.
  int foodsFinished() const { return _finished; }
  const std::shared_ptr<TouchFoodObj>& foodObj() const { return _food; }
  const std::shared_ptr<ProgressEObj>& foodGauge() const { return _gaugeE; }
  const std::shared_ptr<ProgressFObj>& feverGauge() const { return _gaugeF; }
  const std::shared_ptr<rt::Image>& feverBg() const { return _feverBg; }
  const std::shared_ptr<FeverStarAni>& feverStar() const { return _star; }
  const std::shared_ptr<FeverTxtAni>& feverTxt() const { return _feverTxt; }
  const std::shared_ptr<rt::Quad>& touchArea() const { return _touchArea; }
  const std::shared_ptr<rt::Button>& backBtn() const { return _backBtn; }
  const std::shared_ptr<rt::Button>& upgradeBtn() const { return _rankBtn; }
  const std::shared_ptr<rt::Button>& rankingBtn() const { return _rankVBtn; }
  const std::shared_ptr<PopUpgrade>& upgradePopup() const { return _popUpgrade; }
  const std::shared_ptr<CustomNumObj>& bubbleCounter() const { return _bubbleNum; }
  const std::vector<std::shared_ptr<CustomNumObj>>& tapNumbers() const { return _marks; }
  bool hasParticles() const { return _particles; }

 private:
  void build();
  void showFood(bool sound);
  void catchUp();
  void finishFood();
  void autoEat();
  void resetFever();
  void advanceFever();
  void startFever();
  void decFever();
  void showMark(int points, bool critical);
  void onTouch(rt::TouchEvent& e);
  void onBack(rt::Event& e);
  void onUpgrade(rt::Event& e);
  void onRanking(rt::Event& e);
  std::shared_ptr<rt::ParticleSystem> makeEffect(float x, float y);

  bool _particles;
  bool _built = false;

  // Powers, read from the upgrades.
  int _myPw = 0;
  double criEatProb = 0;
  int _zeluPw = 0;
  double feverMaxTime = 0;
  int plusFoodGold = 0;
  int plusFoodHP = 0;

  // One visit.
  std::vector<int> _makeArr;
  int _idx = -1;
  int _totalF = 0;
  int _curF = 0;
  int _earnGold = 0;
  int _lipStep = 0;
  bool _feverFlag = false;
  int _feverCnt = 0;
  double _feverTime = 0;
  bool _touchOn = false;
  int _serving = 0;  // counts the foods served, so a late step of an earlier food does nothing
  int _finished = 0;
  int _bubble = -1;

  std::shared_ptr<rt::Image> _feverBg, _table, _bubbleBg;
  std::shared_ptr<FeverStarAni> _star;
  std::shared_ptr<FeverTxtAni> _feverTxt;
  std::shared_ptr<CharAni> _char;
  std::shared_ptr<ProgressFObj> _gaugeF;
  std::shared_ptr<ProgressEObj> _gaugeE;
  std::shared_ptr<CustomNumObj> _bubbleNum;
  std::shared_ptr<TouchFoodObj> _food;
  std::shared_ptr<rt::Quad> _touchArea;
  std::shared_ptr<rt::Button> _backBtn, _rankBtn, _rankVBtn;
  std::shared_ptr<rt::Sprite> _markLayer, _effects;
  std::vector<std::shared_ptr<CustomNumObj>> _marks;
  std::shared_ptr<rt::ParticleSystem> _mouthPs, _tapPs;
  std::shared_ptr<PopUpgrade> _popUpgrade;
};

}  // namespace game
