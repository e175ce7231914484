#pragma once
// For the assembling and decorating steps: a cooking controller on the stage, one step started
// through its scene number, and gestures on the virtual clock played by the script finger (each
// press, move and release takes the frames the host gives it): taps, drags in small moves, and
// waiting for the controller's step-done effect.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/Main.h"
#include "game/cook/CookObj.h"
#include "game/cook/ani/GuideAni.h"
#include "tests/game/cook/ScriptFinger.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {

class CakeStepFixture : public CookAniFixture {
 protected:
  CakeStepFixture() : finger(*wiring) {
    Main::LANG = "en";
    cook = staged(std::make_shared<CookObj>());
    cook->visible = true;
  }

  double now() const { return app->juggler().elapsedTime(); }

  /// Starts scene `number` for `cake` without the cover; the serving stays on the list, so the
  /// step's clear plays the step-done effect.
  template <class T>
  T& start(int number, int cake = 0) {
    cook->visible = true;
    if (cake >= 0) cook->mMat(cake);
    cook->addRecipe(-1, {CookObj::SCENE_SERVE});
    cook->moveScene(number, false);
    return dynamic_cast<T&>(*cook->scene(number));
  }

  /// The controller's hint of `kind` (GuideAni::DRAG, TOUCH or PRESS).
  GuideAni* guide(const char* kind) {
    for (const auto& child : cook->children())
      if (auto* g = dynamic_cast<GuideAni*>(child.get()); g && g->kind() == kind) return g;
    return nullptr;
  }
  bool dragGuideShown() {
    GuideAni* g = guide(GuideAni::DRAG);
    return g && g->visible;
  }

  /// Ends the step under way as leaving the screen does, so the next case starts clean.
  void leave() { cook->destroy(); }

  /// Clears of a step so far (the step-done effect's sound).
  size_t clears() { return plays("SOUND_SCENE_CHANGE"); }

  /// Runs frame by frame until `done` holds (at most `limit` seconds); whether it did.
  bool runUntil(const std::function<bool()>& done, double limit = 10) {
    const double end = now() + limit;
    while (now() < end) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  /// Seconds until the next step clear, or -1 after `limit` seconds.
  double secondsToClear(double limit = 10) {
    const double t0 = now();
    const size_t before = clears();
    return runUntil([&] { return clears() > before; }, limit) ? now() - t0 : -1;
  }

  void down(float x, float y) { finger.down(x, y); }
  void moveTo(float x, float y) { finger.moveTo(x, y); }
  void up(float x, float y) { finger.up(x, y); }
  void tap(float x, float y) { finger.tap(x, y); }
  /// A drag in ten moves from (x0, y0) to (x1, y1), released there.
  void drag(float x0, float y0, float x1, float y1) { finger.drag(x0, y0, x1, y1, 10 / 60.0); }

  ScriptFinger finger;
  std::shared_ptr<CookObj> cook;
};

}  // namespace game::testing
