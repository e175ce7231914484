/*
 * Replays commands in order by calling the target's hooks, running a frame after each input so
 * that the game handles it before the next one arrives. Time passes only through the frame hook,
 * so the same script takes the same number of frames at any real speed.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>

namespace app {

ScriptOutcome runScript(const std::vector<ScriptCommand>& commands, const ScriptTarget& t) {
  constexpr double fps = 60;
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& c : commands) {
    // Asked between commands and between the frames of a wait. A tap or drag that has begun runs
    // through to its release. Stopping this way still counts as success.
    if (t.finished && t.finished()) break;
    switch (c.kind) {
      case Kind::Wait: {
        // A hair under a whole frame still counts as that frame: "wait 0.5" is 30 frames, not 31.
        long frames = static_cast<long>(std::ceil(c.seconds * fps - 1e-6));
        for (long i = 0; i < frames && !(t.finished && t.finished()); ++i) t.frame();
        break;
      }
      case Kind::Tap:
        t.down(c.x, c.y);
        t.frame();
        t.up(c.x, c.y);
        t.frame();
        break;
      case Kind::Down:
        t.down(c.x, c.y);
        t.frame();
        break;
      case Kind::Move:
        t.move(c.x, c.y);
        t.frame();
        break;
      case Kind::Up:
        t.up(c.x, c.y);
        t.frame();
        break;
      case Kind::Drag: {
        // 0.1 seconds gives 6 steps, with f going from 1/6 to 1. Zero seconds still gives one
        // step, which also keeps the division below from dividing by zero.
        long steps = std::max(1L, std::lround(c.seconds * fps));
        t.down(c.x, c.y);
        t.frame();
        for (long i = 1; i <= steps; ++i) {
          float f = static_cast<float>(i) / static_cast<float>(steps);
          t.move(c.x + (c.x2 - c.x) * f, c.y + (c.y2 - c.y) * f);
          t.frame();
        }
        t.up(c.x2, c.y2);
        t.frame();
        break;
      }
      case Kind::Key:
        t.key(c.text);
        t.frame();
        break;
      case Kind::Text:
        t.type(c.text);
        t.frame();
        break;
      case Kind::Deactivate:
        t.deactivate();
        t.frame();
        break;
      case Kind::Activate:
        t.activate();
        t.frame();
        break;
      case Kind::Shot:
        // A shot runs no frame, so it shows the state the previous command left. A failure ends
        // the script with this command's line.
        if (std::string why = t.shot(c.text); !why.empty()) return {false, c.line, why};
        break;
    }
  }
  return {};
}

}  // namespace app
