#pragma once
// The help popup's nine topics in the three languages, in the order the popup lists them: each a
// title and a text whose lines are already broken to fit the body's width.

#include <array>
#include <string_view>

namespace game {

struct HelpTopic {
  std::string_view title;
  std::string_view text;
};
using HelpTable = std::array<HelpTopic, 9>;

extern const HelpTable helpTextK;
extern const HelpTable helpTextJ;
extern const HelpTable helpTextE;

}  // namespace game
