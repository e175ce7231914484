#pragma once
// A drawn cooking controller (so the session's bar exists), a recorder of the reports an ingredient
// sends to its step with the clock time of each, and a finger that moves by whole events, one frame
// each, in stage coordinates.

#include <memory>
#include <string>
#include <vector>

#include "game/cook/CookObj.h"
#include "game/cook/ani/SuccessAni.h"
#include "game/cook/material/MaterialCallBack.h"
#include "runtime/display/DisplayObject.h"
#include "tests/game/cookani/CookAniFixture.h"
#include "tests/support/game/Finger.h"

namespace game::testing {

struct Report {
  double t;  // juggler seconds when it arrived
  int code;
  double value;
};

class MaterialFixture : public CookAniFixture {
 protected:
  MaterialFixture() {
    cook = staged(std::make_shared<CookObj>());
    bar = CookObj::progressObj;
  }

  MaterialCallBack recorder() {
    return [this](int code, double value) { reports.push_back({now(), code, value}); };
  }
  double now() const { return app->juggler().elapsedTime(); }
  /// The ingredient burst of the controller has played this many times.
  size_t bursts() { return plays("SOUND_MAT_SUCCESS"); }

  /// The finger, in stage coordinates; each call runs one frame.
  void press(float x, float y) { finger.down(x, y); }
  void move(float dx, float dy) { finger.moveBy(dx, dy); }
  void release() { finger.up(); }
  /// Runs frames until `done` holds (at most `limit`); the number run.
  template <class F>
  int framesUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  static double degrees(float radians) { return radians * 180.0 / 3.14159265358979323846; }

  std::shared_ptr<CookObj> cook;
  std::shared_ptr<ProgressObj> bar;
  std::vector<Report> reports;
  Finger finger{*app};
};

}  // namespace game::testing
