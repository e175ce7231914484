#pragma once
// Replays a parsed script against the running game, one frame of 1/60 s at a time.

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace app {

/// What a script drives. The host fills it in; tests give stand-ins.
struct ScriptTarget {
  std::function<void()> frame;                           // runs one frame of the virtual clock
  std::function<void(float x, float y)> down, move, up;  // one finger, stage coordinates
  std::function<void(const std::string& key)> key;       // "back" or "enter"
  std::function<void(const std::string& text)> type;     // into the focused text input
  std::function<void()> deactivate, activate;
  std::function<std::string(const std::string& file)> shot;  // "" on success, else the reason
  std::function<bool()> finished;                            // the game asked to quit
};

struct ScriptOutcome {
  bool ok = true;
  int line = 0;         // the command that failed
  std::string message;  // why
};

/// Frames a command takes: a wait of S seconds runs ceil(S * 60) frames (at least none); a tap is a
/// press and a release on consecutive frames; a drag of S seconds moves in max(1, round(S * 60))
/// steps between its press and its release.
ScriptOutcome runScript(const std::vector<ScriptCommand>& commands, const ScriptTarget& target);

}  // namespace app
