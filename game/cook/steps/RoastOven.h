#pragma once
// The oven (scene 7) and the freezer (scene 8): one mechanism in two looks. The player closes the
// door with an upward swipe, winds the timer dial by turning a finger on it to exactly 225 degrees,
// watches it run down, and opens the door with a downward swipe. The oven bakes the poured dough
// (roast entry 0) or six pieces of sweet potato (entry 1) and steams as it opens; the freezer's ice
// cream stays as it is. Every sound is played straight through SoundMgr, so the controller's
// stopSound leaves them alone.

#include <array>
#include <memory>
#include <string>

#include "game/cook/CookScene.h"
#include "game/cook/steps/ActBowl.h"

namespace rt {
class Image;
class MovieClip;
class TouchEvent;
}  // namespace rt

namespace game {

class FogAni;

class RoastOven : public CookScene {
 public:
  static constexpr int BAR_TOTAL = 3;
  static constexpr double DIAL_SET = 225;    // degrees
  static constexpr double DIAL_STEP = 5;     // degrees an advancing move adds
  static constexpr double RUN_STEP = 0.8;    // degrees a run-down step takes
  static constexpr double RUN_DELAY = 0.01;  // s between run-down steps: one a frame at most
  static constexpr float SWIPE_DY = 2;       // px a door swipe must exceed in one move
  static constexpr int DOOR_CLOSED = 7, DOOR_RUNNING = 8;
  static constexpr float DIAL_X = 330, DIAL_Y = 330, HAND_X = 72, HAND_Y = 72;
  static constexpr float TURN_X = 95, TURN_Y = 13;
  static constexpr float ARROW_X = 240, ARROW_Y = 500;
  static constexpr float STEAM_X = 230, STEAM_Y = 350;
  static constexpr double NEXT_DELAY = 0.5;
  static constexpr int POTATOES = 6;

  /// What the two appliances do not share.
  struct Look {
    const char* name;  // the scene's name in the trace
    const char* ko;
    const char* en;
    const char* ja;
    const char* body;
    float bodyY;
    const char* door;
    float doorY;
    const char* dial;
    const char* hand;
    bool bakes;  // the contents turn baked and the steam rises as the door opens
  };
  static const Look OVEN, FREEZER;

  /// The oven.
  explicit RoastOven(CookObj& cookObj) : RoastOven(cookObj, OVEN) {}

  /// The oven: the roast entry (0 the dough mould, 1 the sweet potatoes); the freezer: unused.
  void init(int entry) override;
  void destroy() override;
  std::string sceneName() const override { return _look.name; }
  static std::string bubbleText(const Look& look, const std::string& lang);

  const Look& look() const { return _look; }
  double dialAngle() const { return _dial; }
  int runSteps() const { return _runSteps; }
  const TurnCounter& turn() const { return _turn; }
  int entry() const { return _entry; }
  /// Null until the scene is first added to a parent.
  const std::shared_ptr<rt::MovieClip>& door() const { return _door; }
  const std::shared_ptr<rt::Sprite>& dialGroup() const { return _dialGroup; }
  const std::shared_ptr<rt::Image>& hand() const { return _hand; }
  const std::shared_ptr<rt::Image>& turnArrow() const { return _turnArrow; }
  const std::shared_ptr<rt::Image>& dirArrow() const { return _dirArrow; }
  const std::shared_ptr<rt::Sprite>& mouldGroup() const { return _mould; }
  const std::shared_ptr<rt::MovieClip>& dough() const { return _dough; }
  const std::shared_ptr<rt::Sprite>& boardGroup() const { return _board; }
  const std::shared_ptr<rt::MovieClip>& potato(int i) const { return _potatoes[static_cast<size_t>(i)]; }
  const std::shared_ptr<FogAni>& steam() const { return _steam; }

 protected:
  RoastOven(CookObj& cookObj, const Look& look);

 private:
  void build() override;
  void buildOvenContents();
  void buildFreezerContents();
  void onAct() override;
  void armDoor(float arrowTurn);
  void armDial();
  void onDoorTouch(rt::TouchEvent& e);
  void onDialTouch(rt::TouchEvent& e);
  void setTimer();
  void runDown();
  void turnHand();

  const Look& _look;
  int _entry = 0;
  double _dial = 0;
  int _runSteps = 0;
  TurnCounter _turn{3};
  std::shared_ptr<rt::Image> _body;
  std::shared_ptr<rt::Sprite> _mould, _board;
  std::shared_ptr<rt::MovieClip> _back, _dough, _front;
  std::array<std::shared_ptr<rt::MovieClip>, POTATOES> _potatoes;
  std::shared_ptr<rt::MovieClip> _door;
  std::shared_ptr<rt::Sprite> _dialGroup;
  std::shared_ptr<rt::Image> _dialFace, _hand, _turnArrow, _dirArrow;
  std::shared_ptr<FogAni> _steam;
};

/// The freezer: the oven's mechanism with the cooler's look and its ice-cream mould.
class FreezeCooler : public RoastOven {
 public:
  explicit FreezeCooler(CookObj& cookObj) : RoastOven(cookObj, FREEZER) {}
};

}  // namespace game
