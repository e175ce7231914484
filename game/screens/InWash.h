#pragma once
// The washing screen: the dirty dishes the cooking left slide into the sink one by one; the player
// scrubs each with the pad, foam shows where the pad passes, and when the bar of 60 spots is full the
// water runs, the dish pays 100 gold and 5 hearts and comes out clean. After the last dish the heroine
// cheers and the screen goes back to the hub by itself; the back button leaves earlier and the dishes
// not washed stay for the next visit. With no dirty dish at all the screen goes back at once and
// pays nothing.
//
// Every timed step is a delayed call or tween owned by the screen, so leaving cancels all of them.

#include <array>
#include <memory>
#include <vector>

#include "game/screens/Screen.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/particles/ParticleSystem.h"

namespace rt {
class Event;
class TouchEvent;
}  // namespace rt

namespace game {

class CharAni;
class ProgressObj;

class InWash : public Screen {
 public:
  static constexpr int T_BAR = 60;
  static constexpr int WASH_GOLD = 100;
  static constexpr int WASH_HEART = 5;
  static constexpr int FOAM_COUNT = 63;
  static constexpr int RIM_COUNT = 22;
  static constexpr double REVEAL_RADIUS = 80;
  struct Point {
    float x, y;
  };
  /// The foam points before the 50 shift: 22 along the rim clockwise from the top, 41 inside.
  static const std::array<Point, FOAM_COUNT> FOAM_POINTS;

  explicit InWash(Game& game);
  ~InWash() override;

  void initialize() override;
  void disposeTemporarily() override;

  int dishCount() const { return _dishNum; }
  int moveCount() const { return _moveCnt; }
  /// Whether the pad answers touches now.
  bool padLive() const { return _padLive; }
  /// Null while the screen is not shown.
  const std::shared_ptr<ProgressObj>& bar() const { return _bar; }
  const std::shared_ptr<rt::Image>& pad() const { return _pad; }
  const std::shared_ptr<rt::MovieClip>& dish() const { return _dish; }
  const std::shared_ptr<rt::Image>& arrow() const { return _arrow; }
  const std::shared_ptr<rt::Button>& backBtn() const { return _backBtn; }
  const std::vector<std::shared_ptr<rt::Image>>& foams() const { return _foams; }
  /// How many washings started this visit.
  int washesStarted() const { return _washes; }

  /// Reveals the foam around (x, y) of the screen, as one pad move does.
  void revealAround(float x, float y);

 private:
  void build();
  void showDish(bool sound);
  void padIn();
  void padOut();
  void startWash();
  void onPad(rt::TouchEvent& e);
  void onBack(rt::Event& e);
  std::shared_ptr<rt::ParticleSystem> makeEffect(const char* config, const char* picture, float atX,
                                                 float atY);

  bool _hardware;
  int _dishNum = 0;
  int _moveCnt = 0;
  int _washes = 0;
  bool _padLive = false;
  bool _firstDish = true;
  std::shared_ptr<CharAni> _char;
  std::shared_ptr<ProgressObj> _bar;
  std::shared_ptr<rt::Image> _sink, _faucet, _pad, _arrow;
  std::shared_ptr<rt::MovieClip> _dish;
  std::vector<std::shared_ptr<rt::Image>> _foams;
  std::shared_ptr<rt::Sprite> _effects;
  std::shared_ptr<rt::ParticleSystem> _water1, _water2, _sparkle;
  std::shared_ptr<rt::Button> _backBtn;
};

}  // namespace game
