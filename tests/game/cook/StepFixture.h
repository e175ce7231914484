#pragma once
// A cooking controller on the stage to play, with the script finger: a step is played by the very
// gesture lines the headless sessions use.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/Main.h"
#include "game/cook/CookObj.h"
#include "runtime/display/DisplayObject.h"
#include "tests/game/cook/ScriptFinger.h"
#include "tests/game/cookani/CookAniFixture.h"

namespace game::testing {

class StepFixture : public CookAniFixture {
 protected:
  StepFixture() : finger(*wiring) {
    Main::LANG = "en";
    freshCook();
  }

  /// A new controller, shown as its init shows it, in place of the last one: a cleared step would
  /// otherwise go on to the next scene of the cake.
  void freshCook() {
    if (cook) {
      cook->destroy();
      cook->removeFromParent();
    }
    cook = staged(std::make_shared<CookObj>());
    cook->visible = true;
  }

  template <class T>
  T& step(int number) {
    auto* s = dynamic_cast<T*>(cook->scene(number));
    if (!s) throw std::runtime_error("scene " + std::to_string(number) + " is not the step asked for");
    return *s;
  }
  double now() const { return app->juggler().elapsedTime(); }

  void down(float px, float py) { finger.down(px, py); }
  void moveTo(float px, float py) { finger.moveTo(px, py); }
  void moveBy(float dx, float dy) { finger.moveBy(dx, dy); }
  void up() { finger.up(); }
  void tap(float px, float py) { finger.tap(px, py); }
  void tapOn(const rt::DisplayObject& obj) {
    const rt::Point c = centreOf(obj);
    tap(c.x, c.y);
  }
  void playScript(const std::string& text) { finger.play(text); }
  static std::string fragment(const std::string& name) { return ScriptFinger::fragment(name); }
  static rt::Point centreOf(const rt::DisplayObject& obj) {
    const rt::Rect b = obj.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  /// Runs frames until `done` holds; false after `limit` seconds.
  bool runUntil(const std::function<bool()>& done, double limit = 10) {
    const double end = now() + limit;
    while (!done()) {
      if (now() > end) return false;
      frames(1);
    }
    return true;
  }
  /// `turns` circles of `radius` px from the finger's place, `perTurn` moves each, turning so that
  /// the move angle keeps rising (but at its wrap from 180 to -180 degrees).
  void circle(int turns, float radius = 12, int perTurn = 16) {
    const float cx = finger.fx - radius, cy = finger.fy;
    for (int i = 1; i <= turns * perTurn; ++i) {
      const double a = 2 * 3.14159265358979323846 * i / perTurn;
      moveTo(cx + radius * static_cast<float>(std::cos(a)), cy + radius * static_cast<float>(std::sin(a)));
    }
  }

  ScriptFinger finger;
  std::shared_ptr<CookObj> cook;
};

}  // namespace game::testing
