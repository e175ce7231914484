#pragma once
// A finger that plays the host's script commands through the host's own reader and runner (app/Script,
// app/ScriptRunner), so a step is played by the very gesture lines the headless sessions use and
// every press, move and release takes the frames it takes there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "runtime/app/App.h"
#include "runtime/display/TouchProcessor.h"
#include "tests/e2e/Fragments.h"

namespace game::testing {

/// One finger on the stage of the harness's run, driven by script commands as the headless host
/// drives its own: the host's frame rules, the run's frames, keys and text; only the touches are the
/// finger's, since there is no window to press.
class ScriptFinger {
 public:
  explicit ScriptFinger(app::Services& services) : _services(services) {}

  void down(float px, float py) { run(command(app::ScriptCommand::Kind::Down, px, py)); }
  void moveTo(float px, float py) { run(command(app::ScriptCommand::Kind::Move, px, py)); }
  void moveBy(float dx, float dy) { moveTo(fx + dx, fy + dy); }
  void up() { up(fx, fy); }
  void up(float px, float py) { run(command(app::ScriptCommand::Kind::Up, px, py)); }
  void tap(float px, float py) { run(command(app::ScriptCommand::Kind::Tap, px, py)); }
  /// A press at (x0, y0), a move a frame for `seconds`, and the release at (x1, y1).
  void drag(float x0, float y0, float x1, float y1, double seconds) {
    app::ScriptCommand c = command(app::ScriptCommand::Kind::Drag, x0, y0);
    c.x2 = x1, c.y2 = y1;
    c.seconds = seconds;
    run(c);
  }

  /// Plays script lines as the headless host does; shots are skipped (the cases look at the tree). A
  /// line the host would refuse, or a command that fails, fails the test.
  void play(const std::string& text) {
    const app::ParsedScript parsed = app::parseScript(text);
    if (parsed.error) {
      ADD_FAILURE() << parsed.error->describe("script");
      return;
    }
    run(parsed.commands);
  }
  /// A fragment under tests/e2e/scripts/cook/, as the headless sessions are given it.
  static std::string fragment(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(ZELU_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "cook" / name;
    if (!std::filesystem::exists(file)) ADD_FAILURE() << "no script fragment " << name;
    return e2e::expanded(e2e::slurp(file));
  }

  float fx = 0, fy = 0;

 private:
  static app::ScriptCommand command(app::ScriptCommand::Kind kind, float x, float y) {
    app::ScriptCommand c;
    c.kind = kind;
    c.x = x, c.y = y;
    return c;
  }
  void run(const app::ScriptCommand& c) { run(std::vector<app::ScriptCommand>{c}); }
  void run(const std::vector<app::ScriptCommand>& commands) {
    app::ScriptTarget target = _services.scriptTarget();
    rt::App& app = _services.app();
    target.down = [this, &app](float x, float y) {
      fx = x, fy = y;
      app.touches().touchBegan(1, x, y);
    };
    target.move = [this, &app](float x, float y) {
      fx = x, fy = y;
      app.touches().touchMoved(1, x, y);
    };
    target.up = [this, &app](float x, float y) {
      fx = x, fy = y;
      app.touches().touchEnded(1, x, y);
    };
    target.shot = [](const std::string&) { return std::string(); };
    const app::ScriptOutcome outcome = app::runScript(commands, target);
    if (!outcome.ok) ADD_FAILURE() << "script line " << outcome.line << ": " << outcome.message;
  }

  app::Services& _services;
};

}  // namespace game::testing
