#pragma once
// A finger that replays the host's script commands on the virtual clock, so a step is played by the
// very gesture lines the headless sessions use; and a cooking controller on the stage to play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "game/Main.h"
#include "game/cook/CookObj.h"
#include "runtime/app/App.h"
#include "runtime/display/DisplayObject.h"
#include "tests/game/cookani/CookAniFixture.h"
#include "tests/support/game/Finger.h"

namespace game::testing {

/// One finger on the stage and the host's script commands replayed on the virtual clock: every touch
/// event takes one frame of 1/60 s, as in the headless host.
class ScriptFinger : public Finger {
 public:
  explicit ScriptFinger(rt::App& app) : Finger(app) {}

  /// Replays script lines as the headless host does: wait, tap, down, move, up and drag; comments,
  /// empty lines and shots are skipped. A line it cannot read fails the test.
  void play(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      std::istringstream in(line);
      std::string cmd;
      if (!(in >> cmd) || cmd[0] == '#' || cmd == "shot") continue;
      float a = 0, b = 0, c = 0, d = 0, s = 0;
      if (cmd == "wait" && in >> s) {
        frames(static_cast<int>(std::ceil(s * 60 - 1e-6)));
      } else if (cmd == "tap" && in >> a >> b) {
        tap(a, b);
      } else if (cmd == "down" && in >> a >> b) {
        down(a, b);
      } else if (cmd == "move" && in >> a >> b) {
        moveTo(a, b);
      } else if (cmd == "up" && in >> a >> b) {
        up(a, b);
      } else if (cmd == "drag" && in >> a >> b >> c >> d >> s) {
        drag(a, b, c, d, static_cast<int>(std::max(1L, std::lround(s * 60))));
      } else {
        ADD_FAILURE() << "script line " << number << ": " << line;
        return;
      }
    }
  }
  /// A fragment under tests/e2e/scripts/cook/.
  static std::string fragment(const std::string& name) {
    std::ifstream in(std::string(ZELU_SOURCE_DIR) + "/tests/e2e/scripts/cook/" + name);
    if (!in) ADD_FAILURE() << "no script fragment " << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

class StepFixture : public CookAniFixture {
 protected:
  StepFixture() : finger(*app) {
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
  void tapOn(const rt::DisplayObject& obj) { finger.tapOn(obj); }
  void playScript(const std::string& text) { finger.play(text); }
  static std::string fragment(const std::string& name) { return ScriptFinger::fragment(name); }
  static rt::Point centreOf(const rt::DisplayObject& obj) { return Finger::centreOf(obj); }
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
