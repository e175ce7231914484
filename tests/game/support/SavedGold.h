#pragma once
// What the save file holds right now, read without touching the player state in memory.

#include <utility>

#include "game/manager/DataMgr.h"
#include "game/manager/PlayerSaveObj.h"
#include "game/manager/SaveMgr.h"
#include "runtime/storage/AmfObject.h"

namespace game::testing {

/// The gold and the experience in the save file, or {-1, -1} when there is none.
inline std::pair<int, int> savedGoldAndExp() {
  SaveMgr::Values v{rt::amf3::AmfValue(rt::amf3::AmfObject{})};
  if (!SaveMgr::getInstance().loadLocalFile(DataMgr::SAVE_FILE, v)) return {-1, -1};
  auto s = PlayerSaveObj::fromAmf(v[0]);
  return s ? std::pair{s->gold, s->exp} : std::pair{-1, -1};
}

}  // namespace game::testing
