#pragma once
// The headless host's scripts: one command a line, replayed on the virtual clock.
//
//   wait SECONDS | tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 SECONDS
//   key back | key enter | text STRING | deactivate | activate | shot FILE.png | # comment
//
// Coordinates are stage coordinates (480 x 800). Blank lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind { Wait, Tap, Down, Move, Up, Drag, Key, Text, Deactivate, Activate, Shot };
  Kind kind = Kind::Wait;
  int line = 0;          // 1-based line in the script file
  float x = 0, y = 0;    // tap, down, move, up, drag start
  float x2 = 0, y2 = 0;  // drag end
  double seconds = 0;    // wait, drag
  std::string text;      // key name ("back", "enter"), typed text, shot file
};

struct ScriptError {
  int line = 0;
  std::string message;
  /// "script.txt:3: ..." as the host prints it.
  std::string describe(std::string_view file) const;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first bad line; commands holds what came before it
};

/// Parses a whole script. Stops at the first malformed line or unknown command.
ParsedScript parseScript(std::string_view source);

}  // namespace app
