/*
 * Turns the argument list into an Options value in one pass from left to right: bare switches, two
 * flags that take seconds, a seed, and a table of flags that take text. The first bad argument
 * ends the pass with its reason in error, and the options read before it stay in the result.
 * Nothing is printed and no file is opened here, so the caller has to look at error before it uses
 * the options.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

const char* usage() {
  return "usage: zelu [--headless] [--seconds S] [--script FILE] [--shot FILE.png] [--trace]\n"
         "            [--storage DIR] [--sdcard DIR] [--portal URL] [--contest URL]\n"
         "            [--locale NAME] [--seed N] [--catalogue DIR] [--net-timeout S]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  struct Text {
    const char* flag;
    std::string Options::*field;
  };
  // Ties a flag to the member it fills, so another text option needs a row here and no new branch.
  static const Text texts[] = {
      {"--script", &Options::script}, {"--shot", &Options::shot},           {"--storage", &Options::storage},
      {"--sdcard", &Options::sdcard}, {"--portal", &Options::portal},       {"--contest", &Options::contest},
      {"--locale", &Options::locale}, {"--catalogue", &Options::catalogue},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as a flag. An empty argument
    // counts as missing, but a dashed one is taken: "--script --trace" names a script "--trace".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--seconds" || a == "--net-timeout") {
      std::string v;
      if (!value(v)) return r;
      double s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      const bool timeout = a == "--net-timeout";
      // The whole word must be read: "5s" stops at the s and is refused. from_chars also accepts
      // "inf" and "nan", hence isfinite. Zero is a valid --seconds but not a valid time-out.
      if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s < 0 ||
          (timeout && s <= 0)) {
        r.error = a + " needs a number of seconds, not '" + v + "'";
        return r;
      }
      if (timeout)
        o.netTimeout = s;
      else
        o.seconds = s;
    } else if (a == "--seed") {
      std::string v;
      if (!value(v)) return r;
      std::uint64_t s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      // Reading into an unsigned type refuses "-1", and a number past 64 bits fails as out of
      // range.
      if (ec != std::errc() || p != v.data() + v.size()) {
        r.error = "--seed needs a whole number, not '" + v + "'";
        return r;
      }
      o.seed = s;
    } else {
      const Text* t = nullptr;
      for (const Text& x : texts)
        if (a == x.flag) t = &x;
      if (!t) {
        r.error = "unknown option '" + a + "'";
        return r;
      }
      if (!value(o.*(t->field))) return r;
    }
  }
  // Five characters leave at least one before the ending: "a.png" passes, ".png" does not, nor
  // does "a.PNG".
  if (!o.shot.empty() && (o.shot.size() < 5 || o.shot.substr(o.shot.size() - 4) != ".png")) {
    r.error = "--shot writes a PNG file: the name must end in .png";
  }
  return r;
}

}  // namespace app
