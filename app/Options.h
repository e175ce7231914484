#pragma once
// Command-line settings of the desktop host.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool trace = false;
  std::optional<double> seconds;  // headless: how long to run when no script ends the run
  double netTimeout = 30;         // seconds before the network reports a request that gets no answer
  std::string script;             // headless script file
  std::string shot;               // PNG of the last frame
  std::string storage;            // application storage folder (default: the user's data folder)
  std::string sdcard;             // shared storage folder standing in for /sdcard
  std::string portal;             // base address of the portal server
  std::string contest;            // base address of the contest server
  std::string locale;             // e.g. "ko_KR", "ja_JP", "en_US" (default: the system's)
  std::string catalogue;          // asset catalogue folder (default: next to the executable)
  std::optional<std::uint64_t> seed;
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is valid
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

/// The usage text printed by --help and after a bad command line.
const char* usage();

}  // namespace app
