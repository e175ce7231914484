// zelu: the desktop host of the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program name.
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::parseOptions(args);
  // Tested before help, so an error wins when both are set: usage goes to stderr with status 2,
  // not to stdout with 0.
  if (!parsed.error.empty()) {
    std::cerr << "zelu: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::usage();
    return 0;
  }
  app::Host host(parsed.options);
  return host.run();
}
