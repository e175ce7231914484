#pragma once
// The cooking-session controller: the container that holds the cooking screen's shared tools and
// lends them to the step scenes. This is the part the ingredients, utensils and cutters lean on: the
// one progress bar of the session (class-wide), the success effects, the step sounds kept one per
// name, and the tap hint. The scene machine (customers, menus, recipes, step scenes) comes with the
// cooking screen; until then clearScene() ends at the step-done effect and says so in the trace.
//
// The tools are built when the controller is first added to a parent, bottom to top: the progress bar
// (placed at (-1, 297), untouchable), the tap hint, the success effects and, on top of all, the black
// scene-change cover; then the controller hides itself. Every call is safe from a listener.

#include <memory>
#include <string>
#include <vector>

#include "game/objects/cookCommon/ProgressObj.h"
#include "runtime/display/Sprite.h"
#include "runtime/sound/SoundChannel.h"

namespace rt {
class Event;
}

namespace game {

class Game;
class ChangeAni;
class GuideAni;
class SuccessAni;

class CookObj : public rt::Sprite, public ProgressObj::Session {
 public:
  static constexpr int CLEAR_MAT = 0;
  static constexpr int CLEAR_SCENE = 1;
  static constexpr int CLEAR_FOOD = 2;
  static constexpr float BAR_X = -1, BAR_Y = 297;

  /// The session's one progress bar, made when a controller is first added to a parent and kept for
  /// the whole run; every ingredient and cutter advances it. Null before that; forgotten by
  /// Instances::resetAll().
  static std::shared_ptr<ProgressObj> progressObj;
  /// progressObj for a user that advances it: null, with a trace line, before any controller was
  /// drawn.
  static ProgressObj* bar();

  /// `game`: the root of the running game (not owned, may be null in a test).
  explicit CookObj(Game* game = nullptr);
  ~CookObj() override;

  /// Plays the success effect `kind` (CLEAR_MAT, CLEAR_SCENE or CLEAR_FOOD).
  void showClear(int kind) override;
  /// A step is done: stops every step sound and plays the step-done effect.
  void clearScene();

  /// Plays `sound` `loops` times unless it is the sound this method started last (then nothing
  /// happens). The channel is kept; one that plays out forgets the sound and stops the last kept
  /// channel, as stopSound() does.
  void playSound(const std::string& sound, int loops = 1);
  /// Forgets the last sound; stops the last kept channel, or every kept channel when `all`. The
  /// kept list stays as it is.
  void stopSound(bool all = false);

  /// Moves the tap hint to (hintX, hintY), turns it by `turn` degrees and starts it (again).
  void showTouchGuide(float hintX, float hintY, float turn = 0, bool flag = true);
  /// Hides the tap hint and takes it off the clock.
  void hideTouchGuide();

  Game* game() const { return _game; }
  /// The sound playSound started last; empty when forgotten.
  const std::string& lastSound() const { return _lastSound; }
  /// Null until built.
  const std::shared_ptr<GuideAni>& touchGuide() const { return _touchGuide; }
  const std::shared_ptr<SuccessAni>& successAni() const { return _successAni; }
  const std::shared_ptr<ChangeAni>& changeAni() const { return _changeAni; }

 private:
  void onAdded(rt::Event& e);

  Game* _game;
  bool _built = false;
  std::string _lastSound;
  std::vector<rt::SoundChannel> _channels;  // an entry is empty while sound is off
  std::shared_ptr<GuideAni> _touchGuide;
  std::shared_ptr<SuccessAni> _successAni;
  std::shared_ptr<ChangeAni> _changeAni;
};

}  // namespace game
