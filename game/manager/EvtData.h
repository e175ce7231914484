#pragma once
// One event waiting in the hub's mailbox. The only type is "king": `dat` is the new contest winner.

#include <string>

#include "game/objects/board/BoardData.h"

namespace game {

struct EvtData {
  std::string type;
  BoardData dat;
};

}  // namespace game
