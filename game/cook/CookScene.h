#pragma once
// The convention of every scene of the cooking (customer, menus, each step): built once by the
// controller with the controller, hidden until init(arg) arms it; destroy() hides it and cancels
// every timed call it scheduled through later(). A step runs a queue of named acts (setActs, then
// nextAct) and ends with the controller's clearScene once the queue is empty; the menu and customer
// scenes call nextScene themselves.

#include <functional>
#include <string>

#include "game/cook/ActQueue.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/Sprite.h"

namespace game {

class CookObj;

class CookScene : public rt::Sprite, public ActQueue {
 public:
  /// The scene's build() runs the first time it is added to a parent (the controller), or at the
  /// first ensureBuilt if that comes first.
  explicit CookScene(CookObj& cookObj) : _cookObj(cookObj) {
    visible = false;
    buildOnce(BuildOn::ADDED);
  }
  ~CookScene() override;

  /// Shows the scene and starts it with the scene table's argument.
  virtual void init(int arg) = 0;
  /// Hides the scene and cancels what it scheduled.
  virtual void destroy();
  /// The results of the scene's ingredient objects and drags (code 0 hit / progress, 1 miss / done).
  virtual void act(int /*code*/, double /*value*/) {}

  /// The scene's name in the trace.
  virtual std::string sceneName() const = 0;

 protected:
  /// Takes the next act into `_nowAct` and runs it (onAct); with none left, empties `_nowAct` and
  /// calls the controller's clearScene clearDelay() seconds later.
  void nextAct();
  /// nextAct `seconds` from now, unless the scene is destroyed first.
  rt::JuggleId nextActLater(double seconds = 0.5);
  /// What the act just taken (`_nowAct`) does. Called only by nextAct.
  virtual void onAct() {}
  /// Seconds from the end of the queue to clearScene.
  virtual double clearDelay() const { return 1.0; }

  /// Calls `fn` `seconds` from now unless the scene is destroyed first.
  rt::JuggleId later(double seconds, std::function<void()> fn);
  /// Tweens `target` on behalf of this scene (cancelled with it).
  rt::JuggleId tweenOf(rt::EventDispatcher& target, double seconds,
                       std::initializer_list<std::pair<std::string_view, float>> props,
                       rt::TweenOptions options = {});
  void cancel(rt::JuggleId& id);

  CookObj& _cookObj;
};

class ActCut;

/// The cutting step (scene 3) in the scene convention: shows the step's prompt in the bubble and
/// hands the dish to the cutting step, which calls the controller's clearScene when it is done.
class CutStep : public CookScene {
 public:
  explicit CutStep(CookObj& cookObj);
  void init(int dish) override;
  void destroy() override;
  std::string sceneName() const override { return "ActCut"; }
  const std::shared_ptr<ActCut>& actCut() const { return _cut; }

 private:
  std::shared_ptr<ActCut> _cut;
};

}  // namespace game
