#pragma once
// One event waiting in the hub's mailbox. The only type is "king": `dat` is the new contest winner,
// kept as the winner row of the game info (idx, id, nick, filename, vote, regdt).

#include <string>

#include <nlohmann/json.hpp>

namespace game {

struct EvtData {
  std::string type;
  nlohmann::json dat;
};

}  // namespace game
