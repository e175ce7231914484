/*
 * Parses script text into a list of commands, line by line, checking names, argument counts and
 * ranges so that the runner can replay them without checking again. A line is trimmed, split into
 * words and matched: text, key and shot have their own branches, and the purely numeric commands
 * share one table. The first bad line ends the parse with its number and reason. The words are
 * views into the source, and only what a command keeps is copied out of it.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

std::string_view trim(std::string_view s) {
  // The carriage return is trimmed too, so a file with Windows line ends parses the same.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Runs of blanks count as one separator, so no empty word comes out. The views are valid only
// while the text behind s lives.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Accepts a word only when all of it is a finite number: "12px", "+5" and "inf" are refused.
// from_chars ignores the locale, so the decimal sign is always a point.
bool number(std::string_view w, double& out) {
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

struct Shape {
  const char* name;
  ScriptCommand::Kind kind;
  int numbers;  // numeric arguments expected
  const char* usage;
};

// No row may ask for more than five numbers, the size of the array parseScript reads them into.
constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, "wait SECONDS"},
    {"tap", ScriptCommand::Kind::Tap, 2, "tap X Y"},
    {"down", ScriptCommand::Kind::Down, 2, "down X Y"},
    {"move", ScriptCommand::Kind::Move, 2, "move X Y"},
    {"up", ScriptCommand::Kind::Up, 2, "up X Y"},
    {"drag", ScriptCommand::Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"deactivate", ScriptCommand::Kind::Deactivate, 0, "deactivate"},
    {"activate", ScriptCommand::Kind::Activate, 0, "activate"},
};

}  // namespace

std::string ScriptError::describe(std::string_view file) const {
  std::ostringstream o;
  o << file << ":" << line << ": " << message;
  return o.str();
}

ParsedScript parseScript(std::string_view source) {
  ParsedScript result;
  int lineNo = 0;
  size_t pos = 0;
  // The bound includes size() so that the text after the last newline, even when empty, gets its
  // turn. With no newline left, pos becomes size() + 1 and ends the loop.
  while (pos <= source.size()) {
    size_t nl = source.find('\n', pos);
    std::string_view raw =
        source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
    ++lineNo;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    // Returns the result with the commands parsed so far beside the error.
    auto fail = [&](std::string msg) {
      result.error = ScriptError{lineNo, std::move(msg)};
      return result;
    };
    // The line is trimmed and not empty here, so there is at least one word and w[0] exists.
    std::vector<std::string_view> w = words(line);
    std::string_view cmd = w[0];
    ScriptCommand c;
    c.line = lineNo;

    if (cmd == "text") {
      // Everything after the command word, spaces included, is typed.
      std::string_view rest = trim(line.substr(4));
      // Taken from the line and not from the words, to keep inner spaces: "text a  b" types both
      // blanks between a and b.
      if (rest.empty()) return fail("text needs something to type: text STRING");
      c.kind = ScriptCommand::Kind::Text;
      c.text = std::string(rest);
    } else if (cmd == "key") {
      if (w.size() != 2 || (w[1] != "back" && w[1] != "enter"))
        return fail("expected 'key back' or 'key enter'");
      c.kind = ScriptCommand::Kind::Key;
      c.text = std::string(w[1]);
    } else if (cmd == "shot") {
      // A file name with a space in it splits into two words and is refused here.
      if (w.size() != 2) return fail("expected 'shot FILE.png'");
      std::string_view file = w[1];
      if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
        return fail("shot writes PNG files: the name must end in .png");
      c.kind = ScriptCommand::Kind::Shot;
      c.text = std::string(file);
    } else {
      const Shape* shape = nullptr;
      for (const Shape& s : kShapes)
        if (cmd == s.name) shape = &s;
      if (!shape) return fail("unknown command '" + std::string(cmd) + "'");
      // The command word is not counted: "tap 10" has one argument where two are expected.
      if (static_cast<int>(w.size()) - 1 != shape->numbers)
        return fail(std::string("expected '") + shape->usage + "'");
      double v[5] = {};
      for (int i = 0; i < shape->numbers; ++i)
        if (!number(w[i + 1], v[i]))
          return fail("'" + std::string(w[i + 1]) + "' is not a number in '" + shape->usage + "'");
      c.kind = shape->kind;
      switch (shape->kind) {
        case ScriptCommand::Kind::Wait:
          if (v[0] < 0) return fail("wait needs a time of 0 seconds or more");
          c.seconds = v[0];
          break;
        case ScriptCommand::Kind::Drag:
          if (v[4] < 0) return fail("drag needs a time of 0 seconds or more");
          c.x = float(v[0]), c.y = float(v[1]), c.x2 = float(v[2]), c.y2 = float(v[3]), c.seconds = v[4];
          break;
        // Commands without numbers come through here as well, and v is zeroed, so their x and y
        // stay 0.
        default:
          c.x = float(v[0]), c.y = float(v[1]);
      }
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace app
